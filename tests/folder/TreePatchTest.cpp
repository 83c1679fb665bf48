// The patch of two folders (-ou with two folders): GNU patch and git apply, each run in a copy of
// the first tree, make it the second, but for what no patch carries; what cannot be read leaves
// no patch.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <map>

#include "folder/FolderTree.h"
#include "support/PatchTools.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"

namespace tolvane::testing {
namespace {

const std::vector<std::string> kEnv = {"TOLVANE_INI=/nonexistent/tolvane.ini", "DISPLAY",
                                       "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"};

// Every file under root, by its path there, with its bytes and whether it may be run.
std::map<std::string, std::string> Files(const std::filesystem::path& root) {
    std::map<std::string, std::string> files;
    for (const auto& item : std::filesystem::recursive_directory_iterator(root)) {
        if (!item.is_regular_file()) continue;
        const bool runs = (item.status().permissions() & std::filesystem::perms::owner_exec) !=
                          std::filesystem::perms::none;
        files[std::filesystem::relative(item.path(), root).string()] =
            (runs ? "(x) " : "") + ReadFile(item.path().string());
    }
    return files;
}

void MakeRunnable(const std::filesystem::path& file) {
    std::filesystem::permissions(file, std::filesystem::perms::owner_exec,
                                 std::filesystem::perm_options::add);
}

TEST(TreePatch, BothToolsMakeTheFirstTreeTheSecond) {
    if (!HavePatchTools()) GTEST_SKIP() << "patch or git missing";
    TempDir dir;
    const std::string mark = "\xEF\xBB\xBF";
    WriteTree(
        dir.Root() / "a",
        {File("same", "kept\n"), File("changed", "1\n2\n3\n"), File("ends", "one\r\ntwo\r\n"),
         File("mark", mark + "m\n"), File("gone", "g\n"), File("gone empty", ""),
         File("old/deep/x", "x\n"), File("old/y", "y"), File("binary", std::string("a\0b", 3)),
         File("was file", "f\n"), File("was folder/in", "i\n"), File("src/keep.c", "k\n"),
         File("src/edit.c", "int a;\r\nint b;\r\n"),
         // The comparison follows links; the patch leaves them and what lies behind them.
         Link("src-link", "src"), Link("same-link", "same")});
    WriteTree(dir.Root() / "b",
              {File("same", "kept\n"), File("changed", "1\nTWO\n3"), File("ends", "one\ntwo\n"),
               File("mark", "m\n"), File("new", "n\r\n"), File("new empty", ""),
               File("added/deep/z", "z\n"), File("tool", "#!/bin/sh\n"),
               // An empty file's part has no hunk; a binary line follows it.
               File("fresh/empty", ""), File("fresh/nul", std::string("\0", 1)),
               File("binary", std::string("a\0c", 3)), File("new binary", std::string("\0", 1)),
               File("was file/in", "i\n"), File("was folder", "f\n"), File("src/keep.c", "k\n"),
               File("src/edit.c", "int a;\r\nint c;\r\n"), Link("src-link", "src"),
               Link("same-link", "same"), Folder("new folder")});
    MakeRunnable(dir.Root() / "b" / "tool");
    // No patch carries a FIFO, nor a file against one; a FIFO is never opened.
    for (const char* fifo :
         {"a/fifo", "a/both fifos", "b/both fifos", "a/fifo to file", "b/file to fifo"})
        ASSERT_EQ(::mkfifo(dir.Path(fifo).c_str(), 0600), 0) << fifo;
    dir.Write("b/fifo to file", "f\n");
    dir.Write("a/file to fifo", "g\n");
    const ProgramResult r =
        RunProgram(TOLVANE_BINARY, {"-n", "-ou", "patch", "a", "b"}, kEnv, dir.Root());
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out, "") << "the patch takes the listing's place";
    // changed, gone, gone empty, old/, binary, was file, was folder, src/edit.c, new, new
    // empty, added/, tool, fresh/, new binary, src-link/edit.c through the link, new folder/
    // and the four FIFOs: the listing's lines.
    EXPECT_EQ(r.exitCode, 20);
    const std::string patch = ReadFile(dir.Path("patch"));
    for (const char* line :
         {"Binary files a/binary and b/binary differ\n",
          "Binary files /dev/null and b/new binary differ\n",
          "File a/was file is a regular file while file b/was file is a directory\n",
          "diff --git a/tool b/tool\nnew file mode 100755\n"}) {
        EXPECT_NE(patch.find(line), std::string::npos) << line;
    }

    // Neither tool can apply a binary file or a change of kind.
    std::map<std::string, std::string> expected = Files(dir.Root() / "b");
    for (const char* left : {"binary", "new binary", "fresh/nul", "was file/in", "was folder"})
        expected.erase(left);
    expected["binary"] = std::string("a\0b", 3);
    expected["was file"] = "f\n";
    expected["was folder/in"] = "i\n";
    expected.erase("fifo to file");
    expected["file to fifo"] = "g\n";
    for (const std::string& tool : PatchTools()) {
        SCOPED_TRACE(tool);
        const std::filesystem::path work = dir.Root() / ("work-" + tool);
        ASSERT_EQ(RunProgram("cp", {"-a", dir.Path("a"), work.string()}).exitCode, 0);
        const std::vector<std::string> args =
            tool == "git" ? std::vector<std::string>{"apply", "-p1", dir.Path("patch")}
                          : std::vector<std::string>{"-p1", "--batch", "-i", dir.Path("patch")};
        const ProgramResult applied = RunProgram(tool, args, {"GIT_CONFIG_NOSYSTEM=1"}, work);
        EXPECT_EQ(applied.exitCode, 0) << applied.out << applied.err;
        EXPECT_EQ(Files(work), expected);
        EXPECT_FALSE(std::filesystem::exists(work / "old")) << "an emptied folder goes too";
        EXPECT_TRUE(std::filesystem::is_fifo(work / "fifo to file"));
    }
}

TEST(TreePatch, IdenticalTreesGiveAnEmptyPatch) {
    TempDir dir;
    for (const char* side : {"a", "b"})
        WriteTree(dir.Root() / side, {File("x", "1\n"), Folder("empty")});
    const ProgramResult r =
        RunProgram(TOLVANE_BINARY, {"-n", "--patch=patch", "a", "b"}, kEnv, dir.Root());
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(ReadFile(dir.Path("patch")), "");
}

TEST(TreePatch, WhatFailsLeavesNoPatch) {
    TempDir dir;
    WriteTree(dir.Root() / "a", {File("x", "1\n"), Link("dangling", "nowhere")});
    WriteTree(dir.Root() / "b", {File("x", "2\n"), File("dangling", "d\n")});
    dir.Write("patch", "before\n");
    const ProgramResult unreadable =
        RunProgram(TOLVANE_BINARY, {"-n", "-ou", "patch", "a", "b"}, kEnv, dir.Root());
    EXPECT_EQ(unreadable.exitCode, 127);
    EXPECT_NE(unreadable.err.find("a/dangling"), std::string::npos) << unreadable.err;
    EXPECT_EQ(ReadFile(dir.Path("patch")), "before\n") << "the file that stood there stays";

    std::filesystem::remove(dir.Root() / "a" / "dangling");
    const ProgramResult full =
        RunProgram(TOLVANE_BINARY, {"-n", "-ou", "/dev/full", "a", "b"}, kEnv, dir.Root());
    EXPECT_EQ(full.exitCode, 127);
    EXPECT_NE(full.err.find("No space left on device"), std::string::npos) << full.err;
    EXPECT_EQ(full.err.find('\n'), full.err.size() - 1) << "told once: " << full.err;
}

}  // namespace
}  // namespace tolvane::testing
