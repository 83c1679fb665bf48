// Tolvane as git's merge driver, set up by the README's recipe in a real repository: git merge,
// rebase and cherry-pick merge with it. A file it merges cleanly is merged (including changes
// git itself would call a conflict); one with a conflict stops git, which reports it and keeps
// Tolvane's markers in the file until the user resolves it.
#include <gtest/gtest.h>

#include "support/GitRepo.h"

namespace tolvane::testing {
namespace {

class GitMergeDriver : public ::testing::Test {
protected:
    void SetUp() override {
        if (!HaveGit()) GTEST_SKIP() << "git missing";
        git.ApplyReadmeRecipes();
        git.Commit("base", {{"clean.c", Ends("a\nb\nc\nd\n")}, {"conflict.c", Ends("x\ny\nz\n")}});
        git.Git({"checkout", "-q", "-b", "theirs"});
    }

    // The text with LF or CR LF ends, as the test runs.
    std::string Ends(const std::string& text) const {
        if (!crlf) return text;
        std::string out;
        for (const char c : text)
            out += c == '\n' ? std::string("\r\n") : std::string(1, c);
        return out;
    }
    // Theirs changes line 3 of the clean file and, with a conflict, line 2 of the other; main
    // changes line 2 of the clean file (touching theirs: git alone would stop there) and, with a
    // conflict, line 2 of the other its own way.
    void Diverge(bool conflict) {
        git.Commit("theirs", {{"clean.c", Ends("a\nb\nC\nd\n")},
                              {"conflict.c", Ends(conflict ? "x\nTHEIRS\nz\n" : "x\ny\nz\n")}});
        git.Git({"checkout", "-q", "main"});
        git.Commit("mine", {{"clean.c", Ends("a\nB\nc\nd\n")},
                            {"conflict.c", Ends(conflict ? "x\nMINE\nz\n" : "x\ny\nz\n")}});
    }
    void ExpectMergedFiles(bool conflict, const std::string& reported) {
        EXPECT_EQ(git.Read("clean.c"), Ends("a\nB\nC\nd\n"));
        if (!conflict) return;
        EXPECT_NE(reported.find("CONFLICT (content): Merge conflict in conflict.c"),
                  std::string::npos)
            << reported;
        EXPECT_EQ(git.Read("conflict.c"),
                  Ends("x\n<<<<<<< ours\nMINE\n=======\nTHEIRS\n>>>>>>> theirs\nz\n"));
        const std::string status = git.Git({"status", "--porcelain"}).out;
        EXPECT_NE(status.find("UU conflict.c"), std::string::npos) << status;
        EXPECT_NE(status.find("M  clean.c"), std::string::npos) << status;
    }

    bool crlf = false;
    GitRepo git;
};

class GitMergeDriverEnds : public GitMergeDriver, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        crlf = GetParam();
        GitMergeDriver::SetUp();
    }
};

TEST_P(GitMergeDriverEnds, MergeStopsAtAConflictAndCommitsWhatIsClean) {
    Diverge(true);
    const ProgramResult merge = git.Git({"merge", "theirs"});
    EXPECT_NE(merge.exitCode, 0);
    ExpectMergedFiles(true, merge.out + merge.err);

    // Resolved by hand, the merge is committed.
    git.repo.Write("conflict.c", Ends("x\nBOTH\nz\n"));
    ASSERT_EQ(git.Git({"add", "conflict.c"}).exitCode, 0);
    ASSERT_EQ(git.Git({"commit", "-q", "--no-edit"}).exitCode, 0);
    EXPECT_EQ(git.Git({"show", "HEAD:conflict.c"}).out, Ends("x\nBOTH\nz\n"));
    EXPECT_EQ(git.Git({"show", "HEAD:clean.c"}).out, Ends("a\nB\nC\nd\n"));
}

TEST_P(GitMergeDriverEnds, ACleanMergeIsCommitted) {
    Diverge(false);
    const ProgramResult merge = git.Git({"merge", "--no-edit", "theirs"});
    EXPECT_EQ(merge.exitCode, 0) << merge.out << merge.err;
    EXPECT_EQ(git.Git({"show", "HEAD:clean.c"}).out, Ends("a\nB\nC\nd\n"));
    EXPECT_EQ(git.Git({"rev-list", "--count", "HEAD^@"}).out, "3\n") << "a merge commit";
}

INSTANTIATE_TEST_SUITE_P(LineEnds, GitMergeDriverEnds, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "CrLf" : "Lf"; });

TEST_F(GitMergeDriver, RebaseStopsAtAConflictAndGoesOnOnceResolved) {
    Diverge(true);
    git.Git({"checkout", "-q", "theirs"});
    const ProgramResult rebase = git.Git({"rebase", "main"});
    EXPECT_NE(rebase.exitCode, 0);
    // Replaying theirs onto main: "ours" is main's side.
    EXPECT_EQ(git.Read("clean.c"), "a\nB\nC\nd\n");
    EXPECT_EQ(git.Read("conflict.c"),
              "x\n<<<<<<< ours\nMINE\n=======\nTHEIRS\n>>>>>>> theirs\nz\n");
    git.repo.Write("conflict.c", "x\nTHEIRS\nz\n");
    git.Git({"add", "conflict.c"});
    EXPECT_EQ(git.Git({"rebase", "--continue"}).exitCode, 0);
    EXPECT_EQ(git.Git({"log", "--format=%s", "-2"}).out, "theirs\nmine\n");
}

TEST_F(GitMergeDriver, ACleanRebaseAndCherryPickComplete) {
    Diverge(false);
    git.Git({"checkout", "-q", "-b", "picked", "main"});
    const ProgramResult pick = git.Git({"cherry-pick", "theirs"});
    EXPECT_EQ(pick.exitCode, 0) << pick.out << pick.err;
    EXPECT_EQ(git.Read("clean.c"), "a\nB\nC\nd\n");

    git.Git({"checkout", "-q", "theirs"});
    const ProgramResult rebase = git.Git({"rebase", "main"});
    EXPECT_EQ(rebase.exitCode, 0) << rebase.out << rebase.err;
    EXPECT_EQ(git.Git({"show", "HEAD:clean.c"}).out, "a\nB\nC\nd\n");
}

TEST_F(GitMergeDriver, CherryPickStopsAtAConflict) {
    Diverge(true);
    const ProgramResult pick = git.Git({"cherry-pick", "theirs"});
    EXPECT_NE(pick.exitCode, 0);
    ExpectMergedFiles(true, pick.out + pick.err);
}

}  // namespace
}  // namespace tolvane::testing
