// Three folders in batch: the listing of what each side changed, the count of conflicting
// entries, and with -o the merged tree and the count of its conflicts.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "folder/FolderTree.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"

namespace tolvane::testing {
namespace {

// Every entry under root: a folder's path ends in "/", a file's maps to its bytes.
std::map<std::string, std::string> ReadTree(const std::filesystem::path& root) {
    std::map<std::string, std::string> tree;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        // Paths are taken relative to root, so trees written under different folders compare equal
        // when their contents do.
        const std::string path = std::filesystem::relative(entry.path(), root).string();
        // The "/" keeps an empty folder visible in the result and tells a folder z from a file z,
        // as "z/" and "z" are different keys.
        if (entry.is_directory())
            tree[path + "/"] = "";
        else
            tree[path] = ReadFile(entry.path().string());
    }
    return tree;
}

// gtest builds a new fixture for each test, so each one works in a TempDir of its own. A test
// writes its input folders with Tree, hands the returned paths to Run, and judges the program by
// its output, its exit code and the files it leaves.
class FolderMergeBatch : public ::testing::Test {
protected:
    // The settings file is written empty for each run, so that the result does not hang on the
    // settings of whoever runs the tests.
    ProgramResult Run(const std::vector<std::string>& args) {
        return RunProgram(TOLVANE_BINARY, args,
                          {"TOLVANE_INI=" + dir.Write("TOLVANE.INI", ""), "DISPLAY",
                           "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"});
    }
    // The name may hold slashes, as in "nothing changed/base", since WriteTree makes the folders
    // above. An empty node list still makes the folder itself, which the cases with a side of {}
    // rely on.
    std::string Tree(const std::string& name, const std::vector<TreeNode>& nodes) {
        WriteTree(dir.Root() / name, nodes);
        return dir.Path(name);
    }

    TempDir dir;
};

const std::string kLines = "1\n2\n3\n4\n5\n6\n";

// A listing line starts with two signs. The first says whose change it is: < the first side's, >
// the second's, = the same on both, * in conflict. The second says what happened: + added, -
// deleted, c changed, t turned into another type. So "<+ k/new" is a file that only the first side
// added.
TEST_F(FolderMergeBatch, ListsEachChangeAndWritesTheMergedTree) {
    struct Case {
        const char* name;
        std::vector<TreeNode> base, first, second;
        // A folder's line also stands for what shares its fate: under ">- d/" the untouched d/a
        // and d/c get no line, while d/b, changed by the other side, and d/new, added by it, do.
        std::string listing;
        int exitCode;  // without -o: the conflicting entries
        // The whole tree expected, in ReadTree's form. Where text conflicts, the first side's
        // lines are followed by the second's; a changed file outlives its deletion; a file with a
        // NUL keeps the first side's bytes.
        std::map<std::string, std::string> merged;
        // The two counts can differ. In "changes in different ways" five entries conflict, so the
        // listing alone exits with 5. Once written, clean merges without a conflict, while f, x, y
        // and z count one each, which gives 4.
        int mergedExitCode;  // with -o: the conflicts of the files and the entries
    };
    // Strings with a NUL are given their length, since a std::string made from the bare literal
    // would end before the NUL.
    const std::vector<Case> cases = {
        {"nothing changed",
         {File("f", "1\n"), Folder("e")},
         {File("f", "1\n"), Folder("e")},
         {File("f", "1\n"), Folder("e")},
         "",
         0,
         {{"f", "1\n"}, {"e/", ""}},
         0},
        {"each side's own changes",
         {File("f", kLines), File("d", "d\n"), File("k/x", "x\n")},
         {File("f", "1\n2\nfirst\n4\n5\n6\n"), File("d", "d\n"), File("k/x", "x\n"),
          File("k/new", "n\n")},
         {File("f", kLines), File("g", "g\n"), File("k/x", "x\n")},
         ">- d\n<c f\n>+ g\n<+ k/new\n",
         0,
         {{"f", "1\n2\nfirst\n4\n5\n6\n"},
          {"g", "g\n"},
          {"k/", ""},
          {"k/x", "x\n"},
          {"k/new", "n\n"}},
         0},
        {"the same changes on both sides",
         {File("f", kLines), File("k", "k\n")},
         {File("f", "1\nboth\n3\n4\n5\n6\n"), File("n/x", "x\n")},
         {File("f", "1\nboth\n3\n4\n5\n6\n"), File("n/x", "x\n")},
         "=c f\n=- k\n=+ n/\n",
         0,
         {{"f", "1\nboth\n3\n4\n5\n6\n"}, {"n/", ""}, {"n/x", "x\n"}},
         0},
        // A file both changed is a conflicting entry, whether or not its merge meets one.
        {"changes in different ways",
         {File("clean", kLines), File("f", kLines), File("y", "y\n"), File("z", "z\n")},
         {File("clean", "first\n2\n3\n4\n5\n6\n"), File("f", "1\n2\nfirst\n4\n5\n6\n"),
          File("x", "first\n"), File("z/inside", "z\n")},
         {File("clean", "1\n2\n3\n4\n5\nsecond\n"), File("f", "1\n2\nsecond\n4\n5\n6\n"),
          File("x", "second\n"), File("y", "changed\n"), File("z", "changed\n")},
         "*c clean\n*c f\n*+ x\n*- y\n*t z\n",
         5,
         {{"clean", "first\n2\n3\n4\n5\nsecond\n"},
          {"f", "1\n2\nfirst\nsecond\n4\n5\n6\n"},
          {"x", "first\nsecond\n"},
          {"y", "changed\n"},
          {"z/", ""},
          {"z/inside", "z\n"}},
         4},
        {"a folder one side deleted while the other changed it",
         {File("d/a", "a\n"), File("d/b", "b\n"), File("d/c", "c\n")},
         {File("d/a", "a\n"), File("d/b", "first\n"), File("d/c", "c\n"), File("d/new", "n\n")},
         {},
         ">- d/\n*- d/b\n<+ d/new\n",
         1,
         {{"d/", ""}, {"d/b", "first\n"}, {"d/new", "n\n"}},
         1},
        {"a folder both added",
         {},
         {File("n/x", "x\n"), File("n/y", "y\n"), File("n/both", "1\n")},
         {File("n/x", "x\n"), File("n/z", "z\n"), File("n/both", "2\n")},
         "=+ n/\n*+ n/both\n<+ n/y\n>+ n/z\n",
         1,
         {{"n/", ""}, {"n/x", "x\n"}, {"n/y", "y\n"}, {"n/z", "z\n"}, {"n/both", "1\n2\n"}},
         1},
        {"files with a NUL merge byte for byte",
         {File("one", std::string("a\0", 2)), File("two", std::string("a\0", 2))},
         {File("one", std::string("b\0", 2)), File("two", std::string("b\0", 2))},
         {File("one", std::string("a\0", 2)), File("two", std::string("c\0", 2))},
         "<c one\n*c two\n",
         1,
         {{"one", std::string("b\0", 2)}, {"two", std::string("b\0", 2)}},
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one TempDir, so the case's name keeps their folders apart.
        const std::string base = Tree(std::string(c.name) + "/base", c.base);
        const std::string first = Tree(std::string(c.name) + "/first", c.first);
        const std::string second = Tree(std::string(c.name) + "/second", c.second);
        const ProgramResult listed = Run({"-n", base, first, second});
        EXPECT_EQ(listed.out, c.listing);
        EXPECT_EQ(listed.err, "");
        EXPECT_EQ(listed.exitCode, c.exitCode);

        // The output folder is not made beforehand, and it lies beside the inputs: inside one of
        // them it would be refused, as OutputFoldersThatCannotBeUsed checks.
        const std::string out = dir.Path(std::string(c.name) + "/out");
        const ProgramResult merged = Run({"-n", base, first, second, "-o", out});
        EXPECT_EQ(merged.out, c.listing);
        EXPECT_EQ(merged.err, "");
        EXPECT_EQ(merged.exitCode, c.mergedExitCode);
        // Comparing whole maps catches a file that should be gone as well as one that is missing
        // or wrong.
        EXPECT_EQ(ReadTree(out), c.merged);
    }
}

// Both sides hold the same l, yet the merge still fails, because the base's l is a link to nothing
// and cannot be read.
TEST_F(FolderMergeBatch, AnEntryThatCannotBeReadFailsTheMerge) {
    const std::string base = Tree("base", {Link("l", "nowhere"), File("f", "1\n")});
    const std::string first = Tree("first", {File("l", "1\n"), File("f", "2\n")});
    const std::string second = Tree("second", {File("l", "1\n"), File("f", "1\n")});
    const ProgramResult r = Run({"-n", base, first, second, "-o", dir.Path("out")});
    EXPECT_EQ(r.out, "<c f\n!! l\n");
    EXPECT_EQ(r.err, "tolvane: Unable to read " + base + "/l (a link to nothing)\n");
    // The failure's code replaces the count of conflicts.
    EXPECT_EQ(r.exitCode, 127);
    // One unreadable entry does not hold back the others: f, changed by the first side alone, is
    // still written.
    EXPECT_EQ(ReadFile(dir.Path("out/f")), "2\n");
}

// -om marks each merged file's conflicts as a merge of three files with -om marks them; a file
// merged cleanly and a file one side changed are written as with -o.
TEST_F(FolderMergeBatch, MarkedOutputMarksEachFilesConflicts) {
    const std::string base = Tree("base", {File("f", kLines), File("clean", kLines)});
    const std::string first =
        Tree("first", {File("f", "1\n2\nfirst\n4\n5\n6\n"), File("clean", "first\n2\n3\n4\n5\n6\n"),
                       File("added", "1\n")});
    const std::string second = Tree(
        "second", {File("f", "1\n2\nsecond\n4\n5\n6\n"), File("clean", "1\n2\n3\n4\n5\nsecond\n")});
    struct Case {
        const char* name;
        std::vector<std::string> options;
        // The expected bytes of the merged f, the only file here with a conflict.
        std::string f;
    };
    const std::vector<Case> cases = {
        {"files named by their paths",
         {},
         "1\n2\n<<<<<<< " + first + "/f\nfirst\n=======\nsecond\n>>>>>>> " + second +
             "/f\n4\n5\n6\n"},
        {"labels and the diff3 style",
         {"--label=base", "--label=ours", "--label=theirs", "--conflict=diff3"},
         "1\n2\n<<<<<<< ours\nfirst\n||||||| base\n3\n=======\nsecond\n>>>>>>> theirs\n4\n5\n6\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case writes to a folder of its own, as an output folder that is not empty is
        // refused.
        const std::string out = dir.Path(std::string("out ") + c.name);
        std::vector<std::string> args = {"-n", base, first, second, "-om", out};
        args.insert(args.end(), c.options.begin(), c.options.end());
        const ProgramResult r = Run(args);
        EXPECT_EQ(r.err, "");
        // Only f adds to the count: clean merges, and added is one side's own change.
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_EQ(ReadTree(out),
                  (std::map<std::string, std::string>{
                      {"f", c.f}, {"clean", "first\n2\n3\n4\n5\nsecond\n"}, {"added", "1\n"}}));
    }
}

TEST_F(FolderMergeBatch, WrittenFilesKeepTheFirstSidesPermissions) {
    const std::string base = Tree("base", {File("merged", kLines)});
    const std::string first =
        Tree("first", {File("merged", "first\n2\n3\n4\n5\n6\n"), File("added", "1\n")});
    const std::string second = Tree("second", {File("merged", "1\n2\n3\n4\n5\nsecond\n")});
    for (const char* name : {"/merged", "/added"})
        std::filesystem::permissions(first + name, std::filesystem::perms(0755));
    // The base is set not to be executable, so the bit on the merged file cannot have come from
    // there.
    std::filesystem::permissions(base + "/merged", std::filesystem::perms(0644));
    const ProgramResult r = Run({"-n", base, first, second, "-o", dir.Path("out")});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    for (const char* name : {"/merged", "/added"}) {
        SCOPED_TRACE(name);
        const auto perms = std::filesystem::status(dir.Path("out") + name).permissions();
        // Only the owner's execute bit is checked, not the full 0755.
        EXPECT_NE(perms & std::filesystem::perms::owner_exec, std::filesystem::perms::none);
    }
}

// Each refusal must come before any work: no listing, one message, exit code 127, and no output
// folder left behind.
TEST_F(FolderMergeBatch, OutputFoldersThatCannotBeUsed) {
    const std::string base = Tree("base", {File("f", "1\n")});
    const std::string first = Tree("first", {File("f", "1\n")});
    // Empty on purpose: as an output folder it would pass for an unused one, and is refused only
    // for being an input.
    const std::string second = Tree("second", {});
    Tree("full", {File("x", "x\n")});
    struct Case {
        const char* name;
        std::vector<std::string> output;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"not empty",
         {"-o", dir.Path("full")},
         "The output folder " + dir.Path("full") + " is not empty"},
        {"inside an input",
         {"-o", first + "/merged"},
         "The output folder " + first + "/merged is inside the folder " + first},
        {"an input, empty",
         {"-o", second},
         "The output folder " + second + " is the input folder " + second},
        {"a file",
         {"-o", base + "/f"},
         "Unable to use output folder " + base + "/f (Not a directory)"},
        {"annotated",
         {"-oa", dir.Path("new")},
         "A merged folder is written as plain text (-o) or with conflict markers (-om) only"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> args = {"-n", base, first, second};
        args.insert(args.end(), c.output.begin(), c.output.end());
        const ProgramResult r = Run(args);
        // The second side lacks f, so a merge that had started would have listed its deletion.
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, "tolvane: " + c.message + "\n");
        EXPECT_EQ(r.exitCode, 127);
    }
    EXPECT_FALSE(std::filesystem::exists(first + "/merged"));
    EXPECT_FALSE(std::filesystem::exists(dir.Path("new")));
}

}  // namespace
}  // namespace tolvane::testing
