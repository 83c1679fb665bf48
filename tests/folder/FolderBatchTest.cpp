// Folder comparison run as a script runs it: the listing on standard output, the reasons on
// standard error and the exit code, over a table of small trees; then the listing beside GNU
// diff's on two real trees.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <sstream>

#include "folder/FolderTree.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"

namespace tolvane::testing {
namespace {

// Gives each test its own temporary directory and runs the real program on trees written there, so
// the checks cover what a script would see: output, messages and exit code.
class FolderBatch : public ::testing::Test {
protected:
    // The settings file is written on every call, so a run without settings gets an empty file and
    // not what an earlier case in the same test left behind. A prefix is a command that starts the
    // program, used to change its user, limits or output.
    ProgramResult Run(const std::vector<std::string>& args, const std::string& settings = "",
                      const std::vector<std::string>& prefix = {}) {
        return RunProgram(TOLVANE_BINARY, args,
                          {"TOLVANE_INI=" + dir.Write("TOLVANE.INI", settings), "DISPLAY",
                           "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"},
                          "", prefix);
    }
    std::string Tree(const std::string& name, const std::vector<TreeNode>& nodes) {
        WriteTree(dir.Root() / name, nodes);
        return dir.Path(name);
    }

    TempDir dir;
};

// "x\n" as UTF-16LE behind its byte-order mark.
const std::string kUtf16X = std::string("\xFF\xFEx\0\n\0", 6);

TEST_F(FolderBatch, ListsEachEntryThatIsNotTheSameInWalkOrder) {
    struct Case {
        const char* name;
        std::vector<TreeNode> first;
        std::vector<TreeNode> second;
        std::vector<std::string> options;
        std::string listing;
        std::string settings = "";
    };
    // In the listing, "c" marks changed content, "-" and "+" an entry on the first or second side
    // only, "t" a file facing a folder, and "!" an entry that could not be read. A folder on one
    // side only ends in a slash and its contents are not listed.
    const std::vector<Case> cases = {
        {"identical trees, empty folders alike",
         {File("src/a.c", "x\n"), Folder("empty")},
         {File("src/a.c", "x\n"), Folder("empty")},
         {},
         ""},
        // "a b" sorts before "a/x" as a path, but a folder's entries come right after it.
        {"every status, names in byte order",
         {File("B", "1\n"), File("a/x", "1\n"), File("a/y", "1\n"), File("a b", "1\n"),
          File("c", "1\n"), File("d/k", "1\n"), File("t", "q\n")},
         {File("B", "2\n"), File("a/x", "1\n"), File("a/z", "1\n"), File("a b", "2\n"),
          File("e", "1\n"), Folder("t")},
         {},
         "c B\n- a/y\n+ a/z\nc a b\n- c\n- d/\n+ e\nt t\n"},
        {"a folder on one side is one line, empty or not",
         {Folder("only"), File("full/deep/x", "1\n"), Folder("both")},
         {Folder("both"), Folder("other")},
         {},
         "- full/\n- only/\n+ other/\n"},
        {"links are followed, to files and to folders",
         {Link("l", "target"), File("target", "x\n"), Link("lf", "real"), File("real/f", "1\n")},
         {File("l", "x\n"), File("target", "x\n"), File("lf/f", "1\n"), File("real/f", "1\n")},
         {},
         ""},
        {"line ends, marks and encodings are no difference",
         {File("crlf", "a\r\nb\r\n"), File("bom", "\xEF\xBB\xBFx\n"), File("noend", "x"),
          File("utf16", kUtf16X)},
         {File("crlf", "a\nb\n"), File("bom", "x\n"), File("noend", "x\n"), File("utf16", "x\n")},
         {},
         ""},
        {"a case-only change without -c",
         {File("c", "Abc\n"), File("w", " a\n")},
         {File("c", "abc\n"), File("w", "a\n")},
         {},
         "c c\nc w\n"},
        {"a case-only change with -c, outer blanks with -w",
         {File("c", "Abc\n"), File("w", " a\n")},
         {File("c", "abc\n"), File("w", "a\n")},
         {"-c", "-w"},
         ""},
        {"a line-end-only change with -c",
         {File("crlf", "Abc\r\n")},
         {File("crlf", "abc\n")},
         {"-c"},
         ""},
        {"files with a NUL compare byte for byte",
         {File("bin", std::string("a\0\r\n", 4)), File("same", std::string("a\0b", 3))},
         {File("bin", std::string("a\0\n", 3)), File("same", std::string("a\0b", 3))},
         {},
         "c bin\n"},
        {"odd UTF-16 compares byte for byte",
         {File("odd",
               "\xFF\xFE"
               "a"),
          File("odd2",
               "\xFF\xFE"
               "a")},
         {File("odd",
               "\xFF\xFE"
               "a"),
          File("odd2",
               "\xFF\xFE"
               "b")},
         {},
         "c odd2\n"},
        {"names with blanks and bytes that are not UTF-8",
         {File("a name", "1\n"), File("\xFF\xFE.txt", "1\n")},
         {File("a name", "2\n"), File("\xFF\xFE.txt", "2\n")},
         {},
         "c a name\nc \xFF\xFE.txt\n"},
        {"exclusions match names wherever they stand",
         {File("k.c", "1\n"), File("k.o", "1\n"), File("sub/m.o", "1\n"), File("build/x", "1\n")},
         {File("k.c", "1\n"), File("sub/n.o", "1\n")},
         {"--exclude=*.o", "--exclude", "build"},
         ""},
        {"version control folders are left out",
         {File(".git/config", "1\n"), File(".hg/x", "1\n"), File("CVS/Root", "1\n"),
          File("_darcs/x", "1\n"), File(".svn/x", "1\n"), File(".bzr/x", "1\n"), File("k", "1\n")},
         {File("k", "1\n")},
         {},
         ""},
        {"the settings can keep version control folders",
         {File(".git/config", "1\n"), File(".hg/x", "1\n")},
         {},
         {},
         "- .git/\n",
         "[Folders]\nLeftOut=.hg\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one temporary directory, so the case name keeps their trees apart; it
        // may hold blanks and commas.
        const std::string first = Tree(std::string(c.name) + "/1", c.first);
        const std::string second = Tree(std::string(c.name) + "/2", c.second);
        std::vector<std::string> args = {"-n"};
        args.insert(args.end(), c.options.begin(), c.options.end());
        args.push_back(first);
        args.push_back(second);
        const ProgramResult r = Run(args, c.settings);
        EXPECT_EQ(r.out, c.listing);
        EXPECT_EQ(r.err, "");
        // With no failure the exit code is the number of listed entries: the eight lines of the
        // case with every status give 8, and an empty listing gives 0.
        EXPECT_EQ(r.exitCode, std::count(c.listing.begin(), c.listing.end(), '\n'));
    }
}

TEST_F(FolderBatch, ExclusionFileGivesOnePatternALine) {
    // The trailing blanks, the tab and the carriage return must be dropped from the patterns, and
    // the empty line must be passed over. If "*.o  " kept its blanks it would not match k.o, and
    // the listing would gain "- k.o".
    const std::string patterns = dir.Write("patterns", "*.o  \n\nbuild\t\r\n");
    const std::string first = Tree("1", {File("k.o", "1\n"), File("build/x", "1\n")});
    const std::string second = Tree("2", {File("k", "1\n")});
    const ProgramResult r = Run({"-n", "--exclude-from=" + patterns, first, second});
    EXPECT_EQ(r.out, "+ k\n");
    EXPECT_EQ(r.exitCode, 1);
}

TEST_F(FolderBatch, UnreadableEntriesAreListedAndFailTheRun) {
    // Three ways for a link to fail: its target does not exist, it names itself, or it leads back
    // to a folder above it, which would make the walk endless. The file ok differs as well, to
    // show that the walk goes on after an entry it cannot read.
    const std::string first =
        Tree("1", {Link("dangling", "nowhere"), File("sub/f", "1\n"), Link("sub/up", ".."),
                   Link("self", "self"), File("ok", "1\n")});
    const std::string second =
        Tree("2", {File("dangling", "1\n"), File("sub/f", "1\n"), Link("sub/up", ".."),
                   File("self", "1\n"), File("ok", "2\n")});
    const ProgramResult r = Run({"-n", first, second});
    EXPECT_EQ(r.out, "! dangling\nc ok\n! self\n! sub/up\n");
    EXPECT_NE(r.err.find("tolvane: Unable to read " + first + "/dangling (a link to nothing)"),
              std::string::npos)
        << r.err;
    EXPECT_NE(r.err.find(first + "/self (Too many levels of symbolic links)"), std::string::npos);
    EXPECT_NE(r.err.find(first + "/sub/up (it leads back to a folder that holds it)"),
              std::string::npos);
    // A failure outweighs the count: four lines are listed, yet the code is 127 and not 4.
    EXPECT_EQ(r.exitCode, 127);
}

// Root reads every file, so the unreadable cases run as nobody.
TEST_F(FolderBatch, FilesAndFoldersWithoutPermission) {
    std::vector<std::string> prefix;
    // The permission bits set below do not hold root back, so under root the program is started
    // with user and group 65534 and without further groups. Without setpriv there is no way to do
    // that here, and the test is skipped.
    if (::geteuid() == 0) {
        if (::system("command -v setpriv >/dev/null 2>&1") != 0) GTEST_SKIP() << "no setpriv";
        prefix = {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"};
        // The other user has to be able to pass through the temporary directory to reach the
        // trees.
        std::filesystem::permissions(dir.Root(), std::filesystem::perms::all);
    }
    // The trees are written first and locked afterwards. The file alone is locked too but has no
    // partner, so it must appear as a plain one-sided entry without a message.
    const std::string first = Tree("1", {File("locked", "1\n"), File("shut/x", "1\n"),
                                         File("alone", "1\n"), File("ok", "1\n")});
    const std::string second =
        Tree("2", {File("locked", "2\n"), File("shut/x", "1\n"), File("ok", "2\n")});
    ::chmod((first + "/locked").c_str(), 0);
    ::chmod((first + "/alone").c_str(), 0);
    ::chmod((second + "/shut").c_str(), 0);
    const ProgramResult r = Run({"-n", first, second}, "", prefix);
    // A file on one side only is never read.
    EXPECT_EQ(r.out, "- alone\n! locked\nc ok\n! shut\n");
    EXPECT_NE(r.err.find("Unable to open file " + first + "/locked (Permission denied)"),
              std::string::npos)
        << r.err;
    EXPECT_NE(r.err.find("Unable to read folder " + second + "/shut (Permission denied)"),
              std::string::npos);
    EXPECT_EQ(r.exitCode, 127);

    // Here the folder that cannot be read is one of the two named on the command line. Nothing can
    // be compared then, so the listing stays empty and a single message is the whole output.
    const ProgramResult shut = Run({"-n", second + "/shut", first + "/shut"}, "", prefix);
    EXPECT_EQ(shut.out, "");
    EXPECT_EQ(shut.err, "tolvane: Unable to read folder " + second + "/shut (Permission denied)\n");
    EXPECT_EQ(shut.exitCode, 127);
}

TEST_F(FolderBatch, NamesThatCannotBeCompared) {
    const std::string first = Tree("1", {File("f", "1\n")});
    const std::string second = Tree("2", {File("f", "1\n")});
    const std::string file = dir.Write("file", "1\n");
    struct Case {
        const char* name;
        std::vector<std::string> args;
        std::string message;
    };
    // The first two cases give the same message for both orders of the arguments: the folder is
    // named first, wherever it stood.
    const std::vector<Case> cases = {
        {"a folder beside a file",
         {"-n", first, file},
         "Unable to compare folder " + first + " with file " + file +
             ": name folders only, or files only"},
        {"a file beside a folder",
         {"-n", file, first},
         "Unable to compare folder " + first + " with file " + file +
             ": name folders only, or files only"},
        {"an output of two folders",
         {"-n", first, second, "-o", dir.Path("out")},
         "Only a merge of three folders writes an output folder"},
        {"a missing exclusion file",
         {"-n", "--exclude-from", dir.Path("none"), first, second},
         "Unable to read file " + dir.Path("none") + " (No such file or directory)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ProgramResult r = Run(c.args);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, "tolvane: " + c.message + "\n");
        EXPECT_EQ(r.exitCode, 127);
    }
}

TEST_F(FolderBatch, AListingThatCannotBeWrittenFailsTheRun) {
    const std::string first = Tree("1", {File("f", "1\n")});
    const std::string second = Tree("2", {File("f", "2\n")});
    // The shell receives the program's path as $0 and its arguments as $@, and exec puts the
    // program in the shell's place, so the exit code is its own. Writes to /dev/full fail for lack
    // of space.
    const ProgramResult r =
        Run({"-n", first, second}, "", {"sh", "-c", "exec \"$0\" \"$@\" >/dev/full"});
    EXPECT_EQ(r.err, "tolvane: Unable to write to standard output (No space left on device)\n");
    EXPECT_EQ(r.exitCode, 127);
}

// Disk images and archives: binary files that differ near their start are told apart there,
// not read whole. Sparse files far larger than the data limit the run is held to.
TEST_F(FolderBatch, LargeBinaryFilesThatDifferEarlyAreNotReadWhole) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the sanitizers need more memory than the limit allows";
#endif
    // The shift is done in the wide type because 8 << 30, or 8589934592 bytes, does not fit a
    // 32-bit int.
    constexpr auto kHuge = std::uintmax_t{8} << 30;
    const std::string first = Tree("1", {File("same size", "A"), File("other size", "A")});
    const std::string second = Tree("2", {File("same size", "B"), File("other size", "B")});
    // Growing a file keeps its first byte, A or B, and the rest reads as NUL bytes, which makes it
    // binary. The pair "same size" can be told apart by content alone, while "other size" also
    // differs by one byte in length.
    std::filesystem::resize_file(first + "/same size", kHuge);
    std::filesystem::resize_file(second + "/same size", kHuge);
    std::filesystem::resize_file(first + "/other size", kHuge);
    std::filesystem::resize_file(second + "/other size", kHuge + 1);
    // The limit is counted in units of 1024 bytes, so about 410 million bytes of data are allowed,
    // far less than one of the files. The program inherits it through exec.
    const ProgramResult r =
        Run({"-n", first, second}, "", {"bash", "-c", "ulimit -d 400000 && exec \"$0\" \"$@\""});
    EXPECT_EQ(r.out, "c other size\nc same size\n");
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.exitCode, 2);
}

// The listing stays complete with 130 lines, but the exit code stops at 126. That keeps a large
// count apart from 127, the code for a failed run, and from wrapping around in the eight bits a
// shell sees.
TEST_F(FolderBatch, CountsAreCapped) {
    std::vector<TreeNode> first;
    for (int i = 0; i < 130; ++i)
        first.push_back(File(std::to_string(i), "1\n"));
    const ProgramResult r = Run({"-n", Tree("1", first), Tree("2", {})});
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 130);
    EXPECT_EQ(r.exitCode, 126);
}

// GNU diff's brief lines ("Files 1/x and 2/x differ", "Only in 1/d: x", "File 1/x is a
// regular file while file 2/x is a directory") in the listing's form, for trees named 1 and 2.
std::vector<std::string> DiffBriefAsListing(const std::string& brief, const std::string& root) {
    std::vector<std::string> lines;
    std::istringstream in(brief);
    std::string line;
    auto relative = [](const std::string& path) {
        // Drops the "1/" or "2/" in front. For the top folder the path is a bare "1"; the minimum
        // then gives an empty string where a start of 2 would make substr throw.
        return path.substr(std::min<std::size_t>(2, path.size()));
    };
    while (std::getline(in, line)) {
        if (line.rfind("Files ", 0) == 0) {
            // In "Files 1/a.c and 2/a.c differ" the word " and " is found at 11, so 5 characters
            // from position 6 give "1/a.c" and the line becomes "c a.c".
            lines.push_back("c " + relative(line.substr(6, line.find(" and ") - 6)));
        } else if (line.rfind("Only in ", 0) == 0) {
            // "Only in 1/d: x" splits into folder "1/d" and name x, giving "- d/x". "Only in 2: x"
            // has no folder left after the side is cut off, so no slash is put in and the result
            // is "+ x".
            const std::size_t colon = line.find(": ");
            const std::string folder = line.substr(8, colon - 8);
            const std::string side = folder.substr(0, 1);
            std::string path = relative(folder);
            path += path.empty() ? "" : "/";
            path += line.substr(colon + 2);
            // diff does not say whether the lone entry is a folder, but the listing marks one with
            // a slash, so the disk is asked.
            const bool isFolder = std::filesystem::is_directory(root + "/" + side + "/" + path);
            lines.push_back((side == "1" ? "- " : "+ ") + path + (isFolder ? "/" : ""));
        } else if (line.rfind("File ", 0) == 0) {
            lines.push_back("t " + relative(line.substr(5, line.find(" is a") - 5)));
        } else {
            // Reports the line and goes on; a fatal assertion cannot be used in a function that
            // returns a value.
            ADD_FAILURE() << "unknown line of diff: " << line;
        }
    }
    std::sort(lines.begin(), lines.end());
    return lines;
}

TEST_F(FolderBatch, ListsWhatGnuDiffReportsOnTwoRealTrees) {
    const std::filesystem::path source =
        std::filesystem::path(TOLVANE_TEST_DATA).parent_path().parent_path();
    const std::filesystem::path first = dir.Root() / "1";
    const std::filesystem::path second = dir.Root() / "2";
    std::filesystem::create_directories(first);
    std::filesystem::create_directories(second);
    for (const char* part : {"engine", "document", "app", "folder", "tests"}) {
        std::filesystem::copy(source / part, first / part,
                              std::filesystem::copy_options::recursive);
        std::filesystem::copy(source / part, second / part,
                              std::filesystem::copy_options::recursive);
    }
    // A known share of the second tree's files is changed, deleted or replaced by a folder,
    // and files and folders are added.
    std::vector<std::filesystem::path> files;
    // The paths are gathered before anything is changed, since adding or removing entries during
    // the iteration may or may not show up in it. Sorting then makes the choice by index the same
    // on every run, as directory order is unspecified.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(second)) {
        if (entry.is_regular_file()) files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    ASSERT_GT(files.size(), 100u);
    // One file may meet several rules. File 0 is appended to, removed and given a .new neighbour,
    // which should yield a "-" and a "+" line. Appending has to come before removal, since opening
    // for append would create the file again. File 5 meets none of the three divisors, so it still
    // exists when a folder takes its place.
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (i % 7 == 0) std::ofstream(files[i], std::ios::app) << "// changed\n";
        if (i % 11 == 0) std::filesystem::remove(files[i]);
        if (i % 13 == 0) std::ofstream(files[i].string() + ".new") << "new\n";
        if (i == 5) {
            std::filesystem::remove(files[i]);
            std::filesystem::create_directory(files[i]);
        }
    }
    // Two folders that exist only in the second tree, one holding just an empty folder and one
    // full of files; each should give a single line.
    std::filesystem::create_directories(second / "engine/added/deep");
    std::filesystem::remove_all(first / "tests/support");

    // Both programs run inside the temporary directory with the bare names 1 and 2, because the
    // conversion of diff's lines relies on paths that start with one digit.
    const ProgramResult r =
        RunProgram(TOLVANE_BINARY, {"-n", "1", "2"},
                   {"TOLVANE_INI=" + dir.Write("TOLVANE.INI", "")}, dir.Root().string());
    const ProgramResult brief = RunProgram("diff", {"-rq", "1", "2"}, {}, dir.Root().string());
    // diff exits with 1 when it found differences and with 2 on trouble, so its output is used
    // only after a clean comparison.
    ASSERT_EQ(brief.exitCode, 1) << brief.err;
    std::vector<std::string> ours;
    std::istringstream in(r.out);
    for (std::string line; std::getline(in, line);)
        ours.push_back(line);
    EXPECT_EQ(r.exitCode, std::min<int>(126, static_cast<int>(ours.size())));
    // The two programs order entries differently, so only the sets of lines are compared here;
    // walk order is checked by the table of small trees.
    std::sort(ours.begin(), ours.end());
    EXPECT_EQ(ours, DiffBriefAsListing(brief.out, dir.Root().string()));
    // Guards against agreement on next to nothing, as when the copies or the changes failed to
    // take effect.
    EXPECT_GT(ours.size(), 50u);
}

}  // namespace
}  // namespace tolvane::testing
