// Merges that git's own merge-file resolves without conflict come out of Tolvane byte for byte
// the same, line ends and missing final newlines included.
#include <gtest/gtest.h>

#include "support/RunProgram.h"
#include "support/TempDir.h"

namespace tolvane::testing {
namespace {

// Passed to the Tolvane run only; the git runs here do without it.
const std::vector<std::string> kQuiet = {"TOLVANE_INI=/nonexistent/tolvane.ini", "DISPLAY",
                                         "WAYLAND_DISPLAY", "QT_QPA_PLATFORM",
                                         "GIT_CONFIG_NOSYSTEM=1"};

// Runs git instead of searching for it, so a git that is found but cannot run counts as missing
// too.
bool HaveGit() {
    return RunProgram("git", {"--version"}).exitCode == 0;
}

TEST(GitMergeFile, ConflictFreeMergesAreTheSameBytes) {
    if (!HaveGit()) GTEST_SKIP() << "git missing";
    struct Case {
        const char* name;
        std::string base;
        std::string ours;
        std::string theirs;
    };
    // The two sides change separate places, so git can join them. In the first row ours turns b
    // into B and theirs drops the last newline, which gives "a\nB\nc\nd".
    const std::vector<Case> cases = {
        {"a change and a dropped final newline elsewhere", "a\nb\nc\nd\n", "a\nB\nc\nd\n",
         "a\nb\nc\nd"},
        {"a final newline added on one side", "a\nb\nc", "A\nb\nc", "a\nb\nc\n"},
        {"lines appended after a last line without newline", "a\nb\nc", "a\nb\nc\nd\n", "A\nb\nc"},
        {"CR LF throughout", "a\r\nb\r\nc\r\nd\r\n", "a\r\nB\r\nc\r\nd\r\n",
         "a\r\nb\r\nc\r\nD\r\ne\r\n"},
        {"CR LF without final newline", "a\r\nb\r\nc", "x\r\na\r\nb\r\nc", "a\r\nb\r\nC"},
        {"mixed ends kept per line", "a\nb\r\nc\nd\r\n", "a\nb\r\nC\nd\r\n", "A\nb\r\nc\nd\r\n"},
        {"Ctrl-Z in a line", "a\nb\x1A\nc\n", "a\nb\x1A\nC\n", "\x1A\na\nb\x1A\nc\n"},
        {"one side unchanged", "a\r\nb\nc", "a\r\nb\nc", "a\nb\r\nc\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new directory for each case, so an "out" left by an earlier one cannot be compared by
        // mistake.
        TempDir dir;
        const std::string base = dir.Write("base", c.base);
        const std::string ours = dir.Write("ours", c.ours);
        const std::string theirs = dir.Write("theirs", c.theirs);
        // -p prints the result instead of writing it over ours, which Tolvane still has to read.
        // git wants ours first and the base second; Tolvane takes the base first.
        const ProgramResult git = RunProgram("git", {"merge-file", "-p", ours, base, theirs});
        // merge-file exits with the number of conflicts, so 0 means a clean merge.
        ASSERT_EQ(git.exitCode, 0) << "git found a conflict: not a case for this test";
        const ProgramResult ours_ =
            RunProgram(TOLVANE_BINARY, {"-n", base, ours, theirs, "-o", dir.Path("out")}, kQuiet);
        EXPECT_EQ(ours_.exitCode, 0) << ours_.err;
        EXPECT_EQ(ReadFile(dir.Path("out")), git.out);
    }
}

}  // namespace
}  // namespace tolvane::testing
