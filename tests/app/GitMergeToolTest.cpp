// Tolvane as git's merge tool, run through git itself with the README's batch recipe: a merge
// it can resolve is written and marked resolved, in the line ends its files have; one with a
// conflict fails and git keeps its own conflicted file. The files are not C files, so the merges
// are git's own and the merge tool has conflicts to settle.
#include <gtest/gtest.h>

#include "support/GitRepo.h"

namespace tolvane::testing {
namespace {

class GitMergeTool : public ::testing::Test {
protected:
    void SetUp() override {
        if (!HaveGit()) GTEST_SKIP() << "git missing";
        git.ApplyReadmeRecipes();
        git.Git({"config", "mergetool.keepBackup", "false"});
    }

    GitRepo git;
};

TEST_F(GitMergeTool, ResolvesWhatItCanAndLeavesConflictsToTheUser) {
    git.Commit("base", {{"adjacent.txt", "a\nb\nc\nd\n"}, {"conflict.txt", "x\ny\nz\n"}});
    git.Git({"checkout", "-q", "-b", "theirs"});
    git.Commit("theirs", {{"adjacent.txt", "a\nb\nC\nd\n"}, {"conflict.txt", "x\nTHEIRS\nz\n"}});
    git.Git({"checkout", "-q", "-b", "mine", "HEAD~1"});
    git.Commit("mine", {{"adjacent.txt", "a\nB\nc\nd\n"}, {"conflict.txt", "x\nMINE\nz\n"}});
    // git itself stops at both files: their changes touch.
    ASSERT_NE(git.Git({"merge", "theirs"}).exitCode, 0);

    const ProgramResult adjacent =
        git.Git({"mergetool", "--tool=tolvane-batch", "--no-prompt", "adjacent.txt"});
    EXPECT_EQ(adjacent.exitCode, 0) << adjacent.err;
    EXPECT_EQ(git.Read("adjacent.txt"), "a\nB\nC\nd\n");

    const ProgramResult conflict =
        git.Git({"mergetool", "--tool=tolvane-batch", "--no-prompt", "conflict.txt"});
    EXPECT_NE(conflict.exitCode, 0);
    EXPECT_NE(git.Read("conflict.txt").find("<<<<<<<"), std::string::npos)
        << "git keeps its conflicted file for the user";

    const std::string status = git.Git({"status", "--porcelain"}).out;
    EXPECT_NE(status.find("M  adjacent.txt"), std::string::npos) << status;
    EXPECT_NE(status.find("UU conflict.txt"), std::string::npos) << status;
}

TEST_F(GitMergeTool, CrLfFilesStayCrLf) {
    git.Commit("base", {{"file.txt", "a\r\nb\r\nc\r\nd\r\n"}});
    git.Git({"checkout", "-q", "-b", "theirs"});
    git.Commit("theirs", {{"file.txt", "a\r\nb\r\nC\r\nd\r\n"}});
    git.Git({"checkout", "-q", "-b", "mine", "HEAD~1"});
    git.Commit("mine", {{"file.txt", "a\r\nB\r\nc\r\nd\r\n"}});
    ASSERT_NE(git.Git({"merge", "theirs"}).exitCode, 0) << "adjacent changes stop git itself";

    const ProgramResult tool = git.Git({"mergetool", "--tool=tolvane-batch", "--no-prompt"});
    EXPECT_EQ(tool.exitCode, 0) << tool.err;
    EXPECT_EQ(git.Read("file.txt"), "a\r\nB\r\nC\r\nd\r\n");
}

}  // namespace
}  // namespace tolvane::testing
