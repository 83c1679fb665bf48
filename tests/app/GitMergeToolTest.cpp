// Tolvane as git's merge tool, run through git itself with the README's batch recipe: a merge
// it can resolve is written and marked resolved, in the line ends its files have; one with a
// conflict fails and git keeps its own conflicted file.
#include <gtest/gtest.h>

#include "support/RunProgram.h"
#include "support/TempDir.h"

namespace tolvane::testing {
namespace {

class GitMergeTool : public ::testing::Test {
protected:
    void SetUp() override {
        if (RunProgram("git", {"--version"}).exitCode != 0) GTEST_SKIP() << "git missing";
        Git({"init", "-q", "."});
        Git({"config", "user.email", "dev@example.invalid"});
        Git({"config", "user.name", "dev"});
        // The recipe, as the README gives it.
        Git({"config", "mergetool.tolvane-batch.cmd",
             std::string(TOLVANE_BINARY) + R"( -n "$BASE" "$LOCAL" "$REMOTE" -o "$MERGED")"});
        Git({"config", "mergetool.tolvane-batch.trustExitCode", "true"});
        Git({"config", "mergetool.keepBackup", "false"});
    }

    ProgramResult Git(const std::vector<std::string>& args) {
        return RunProgram("git", args,
                          {"GIT_CONFIG_NOSYSTEM=1", "HOME=" + repo.Root().string(),
                           "TOLVANE_INI=" + repo.Path(".ini"), "DISPLAY", "WAYLAND_DISPLAY"},
                          repo.Root().string());
    }

    void Commit(const std::string& message,
                const std::vector<std::pair<std::string, std::vector<std::string>>>& files) {
        for (const auto& [name, lines] : files)
            repo.WriteLines(name, lines);
        Git({"add", "."});
        ASSERT_EQ(Git({"commit", "-q", "-m", message}).exitCode, 0);
    }

    TempDir repo;
};

TEST_F(GitMergeTool, ResolvesWhatItCanAndLeavesConflictsToTheUser) {
    Commit("base", {{"adjacent.txt", {"a", "b", "c", "d"}}, {"conflict.txt", {"x", "y", "z"}}});
    Git({"checkout", "-q", "-b", "theirs"});
    Commit("theirs",
           {{"adjacent.txt", {"a", "b", "C", "d"}}, {"conflict.txt", {"x", "THEIRS", "z"}}});
    Git({"checkout", "-q", "-b", "mine", "HEAD~1"});
    Commit("mine", {{"adjacent.txt", {"a", "B", "c", "d"}}, {"conflict.txt", {"x", "MINE", "z"}}});
    // git itself stops at both files: their changes touch.
    ASSERT_NE(Git({"merge", "theirs"}).exitCode, 0);

    const ProgramResult adjacent =
        Git({"mergetool", "--tool=tolvane-batch", "--no-prompt", "adjacent.txt"});
    EXPECT_EQ(adjacent.exitCode, 0) << adjacent.err;
    EXPECT_EQ(ReadFile(repo.Path("adjacent.txt")), "a\nB\nC\nd\n");

    const ProgramResult conflict =
        Git({"mergetool", "--tool=tolvane-batch", "--no-prompt", "conflict.txt"});
    EXPECT_NE(conflict.exitCode, 0);
    EXPECT_NE(ReadFile(repo.Path("conflict.txt")).find("<<<<<<<"), std::string::npos)
        << "git keeps its conflicted file for the user";

    const std::string status = Git({"status", "--porcelain"}).out;
    EXPECT_NE(status.find("M  adjacent.txt"), std::string::npos) << status;
    EXPECT_NE(status.find("UU conflict.txt"), std::string::npos) << status;
}

TEST_F(GitMergeTool, CrLfFilesStayCrLf) {
    Git({"config", "core.autocrlf", "false"});
    auto commit = [&](const std::string& text) {
        repo.Write("file.txt", text);
        Git({"add", "file.txt"});
        ASSERT_EQ(Git({"commit", "-q", "-m", "change"}).exitCode, 0);
    };
    commit("a\r\nb\r\nc\r\nd\r\n");
    Git({"checkout", "-q", "-b", "theirs"});
    commit("a\r\nb\r\nC\r\nd\r\n");
    Git({"checkout", "-q", "-b", "mine", "HEAD~1"});
    commit("a\r\nB\r\nc\r\nd\r\n");
    ASSERT_NE(Git({"merge", "theirs"}).exitCode, 0) << "adjacent changes stop git itself";

    const ProgramResult tool = Git({"mergetool", "--tool=tolvane-batch", "--no-prompt"});
    EXPECT_EQ(tool.exitCode, 0) << tool.err;
    EXPECT_EQ(ReadFile(repo.Path("file.txt")), "a\r\nB\r\nC\r\nd\r\n");
}

}  // namespace
}  // namespace tolvane::testing
