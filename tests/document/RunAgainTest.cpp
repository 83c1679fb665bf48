// Running a result's comparison or merge again: Reload, the recent comparisons and their list.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "DocumentFixture.h"
#include "document/RecentComparisons.h"

namespace tolvane::testing {
namespace {

using RunAgain = DocumentTest;

TEST_F(RunAgain, ReloadRunsTheSameFilesWithTheSameSwitches) {
    EXPECT_FALSE(doc.Reload()) << "nothing to reload before a result";
    const std::string a = dir.WriteLines("a", {"x", "Y"});
    const std::string b = dir.WriteLines("b", {"x", "y", "z"});
    // The last switch ignores case, so "Y" matches "y" and the added "z" is the one difference.
    ASSERT_TRUE(doc.RunDiff(false, false, false, true, a, b));
    EXPECT_EQ(doc.LastRun(), (RunRecord{{false, false, true}, {a, b}}));
    EXPECT_EQ(doc.DifferenceCount(), 1);
    // Without "z" the files differ only in case. Zero differences after Reload therefore needs
    // both a fresh read of the file and the switch of the first run.
    dir.WriteLines("b", {"x", "y"});
    ASSERT_TRUE(doc.Reload());
    EXPECT_EQ(doc.DifferenceCount(), 0) << "the second file as it is now, still ignoring case";
    EXPECT_TRUE(host.questions.empty());

    // A modified result is offered for saving first; Cancel keeps it.
    const std::string base = dir.WriteLines("base", {"a"});
    const std::string first = dir.WriteLines("first", {"b"});
    // The second file is the base itself, so the merge takes the first file's change without a
    // conflict. Unlike the comparison above, this leaves a modified result, and Reload has to ask.
    ASSERT_TRUE(doc.RunMerge(false, false, false, false, base, first, base));
    EXPECT_EQ(doc.LastRun().names, (std::vector<std::string>{base, first, base}));
    host.answers = {Answer::Cancel};
    EXPECT_FALSE(doc.Reload());
    EXPECT_EQ(host.questions.size(), 1u);
    host.answers = {Answer::No};
    EXPECT_TRUE(doc.Reload());

    // A file that is gone: the run fails with its message and the result stays.
    std::filesystem::remove(first);
    // The reload just before made a modified merge again, so the question comes up once more and
    // needs its own answer.
    host.answers = {Answer::No};
    EXPECT_FALSE(doc.Reload());
    EXPECT_EQ(host.messages.back(), "Merge failed");
    // These are the lines of the last merge that succeeded, where "b" replaced "a"; the failed run
    // did not clear them.
    EXPECT_EQ(doc.LineCount(), 2);
}

TEST_F(RunAgain, AMissingNameIsReportedAndNothingRuns) {
    const std::string a = dir.WriteLines("a", {"x"});
    const std::string b = dir.WriteLines("b", {"y"});
    struct Case {
        const char* name;
        RunRecord run;
        CTolvaneDoc::RunAgainOutcome outcome;
        std::string message;
    };
    // The number of names decides the kind of run: two are a comparison, three a merge with the
    // predecessor first. The same missing file is thus called "First" in one case and
    // "Predecessor" in another.
    const std::vector<Case> cases = {
        {"a comparison", {{}, {a, b}}, CTolvaneDoc::RunAgainOutcome::Ran, ""},
        {"its first file gone",
         {{}, {dir.Path("gone"), b}},
         CTolvaneDoc::RunAgainOutcome::Missing,
         "First file name (" + dir.Path("gone") + ") does not exist"},
        {"a merge's predecessor gone",
         {{}, {dir.Path("gone"), a, b}},
         CTolvaneDoc::RunAgainOutcome::Missing,
         "Predecessor file name (" + dir.Path("gone") + ") does not exist"},
        {"a merge's second file gone",
         {{}, {a, a, dir.Path("gone")}},
         CTolvaneDoc::RunAgainOutcome::Missing,
         "Second file name (" + dir.Path("gone") + ") does not exist"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The host is shared by the cases, so messages of the case before have to go.
        host.messages.clear();
        EXPECT_EQ(doc.RunAgain(c.run), c.outcome);
        EXPECT_EQ(host.messages, c.message.empty() ? std::vector<std::string>{}
                                                   : std::vector<std::string>{c.message});
    }
    // Only the first case ran. The record still names its files, so a run refused for a missing
    // file does not replace what Reload would repeat.
    EXPECT_EQ(doc.LastRun(), (RunRecord{{}, {a, b}}));
}

// A temporary folder that holds none of the names below.
constexpr const char* kElsewhere = "/nonexistent/tmp";

TEST(RecentComparisons, NewestFirstEachOnceAtMostEight) {
    auto run = [](int n) {
        const std::string number = std::to_string(n);
        return RunRecord{{}, {std::string("a").append(number), std::string("b").append(number)}};
    };
    RecentComparisons recent(kElsewhere);
    // Ten runs, 0 to 9, go into a list of eight: 9 ends at the front, 2 at the back, and 0 and 1
    // fall out.
    for (int n = 0; n < 10; ++n)
        recent.Add(run(n));
    ASSERT_EQ(recent.Entries().size(), 8u);
    EXPECT_EQ(recent.Entries().front(), run(9));
    EXPECT_EQ(recent.Entries().back(), run(2));
    // The same files again: to the front, with the new switches.
    RunRecord again = run(5);
    // The record now differs from the stored run 5 in a switch but not in its files. The list
    // stays at eight because entries are matched by their files.
    again.switches.ignoreCase = true;
    recent.Add(again);
    EXPECT_EQ(recent.Entries().size(), 8u);
    EXPECT_EQ(recent.Entries().front(), again);
    // The entry stored has ignoreCase set and the one passed does not; it is found all the same,
    // by its files. The second call finds nothing and says so.
    EXPECT_TRUE(recent.Remove(run(5)));
    EXPECT_FALSE(recent.Remove(run(5)));
    EXPECT_EQ(recent.Entries().size(), 7u);
    // As stored: repeated files keep their newest entry.
    const RecentComparisons stored({run(1), run(2), run(1), run(3)}, kElsewhere);
    // The stored list is already newest first and is taken in that order, unlike a series of Add
    // calls. The first of the two run(1) entries is the newer one and stays.
    EXPECT_EQ(stored.Entries(), (std::vector<RunRecord>{run(1), run(2), run(3)}));
}

TEST(RecentComparisons, RunsWhoseFilesAllLieInTheTemporaryFolderAreLeftOut) {
    TempDir dir;
    const std::string temporary = dir.Path("tmp");
    // Of the paths named in the cases, the files inside this folder are not created, nor is the
    // "right" folder. The check has to work for files that are already gone, as those of a
    // finished difftool are.
    std::filesystem::create_directories(temporary + "/git-difftool.x1/left");
    std::filesystem::create_directory_symlink(temporary, dir.Path("link"));
    // This file lies beside "tmp" in the test's own folder, so it counts as outside the temporary
    // folder given to the list.
    const std::string outside = dir.WriteLines("mine.c", {"x"});
    struct Case {
        const char* name;
        std::string folder;  // the temporary folder as $TMPDIR gives it
        std::vector<std::string> names;
        bool kept;
    };
    // A run is left out when all its files lie in the folder; one file outside keeps it. The
    // sibling "tmpx" shows that a common prefix of characters is not enough, and "tmp/../a" that
    // the path is resolved before it is judged.
    const std::vector<Case> cases = {
        {"both in it", temporary, {temporary + "/a", temporary + "/b"}, false},
        {"deeper, as git's difftool leaves them",
         temporary,
         {temporary + "/git-difftool.x1/left/a.c", temporary + "/git-difftool.x1/right/a.c"},
         false},
        {"a merge with one file outside",
         temporary,
         {temporary + "/b", outside, temporary + "/o"},
         true},
        {"the folder with a final slash",
         temporary + "/",
         {temporary + "/a", temporary + "/b"},
         false},
        {"the folder through a link",
         dir.Path("link"),
         {temporary + "/a", temporary + "/b"},
         false},
        {"names through a link", temporary, {dir.Path("link/a"), dir.Path("link/b")}, false},
        {"a sibling that begins with its name",
         temporary,
         {temporary + "x/a", temporary + "x/b"},
         true},
        {"out of it by ..", temporary, {temporary + "/../a", temporary + "/../b"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecentComparisons recent(c.folder);
        recent.Add(RunRecord{{}, c.names});
        // The same rule has to hold on both ways in, adding a run and reading a stored list, so
        // each case goes through both.
        EXPECT_EQ(recent.Entries().size(), c.kept ? 1u : 0u);
        EXPECT_EQ(RecentComparisons({RunRecord{{}, c.names}}, c.folder).Entries().size(),
                  c.kept ? 1u : 0u)
            << "as stored";
    }
}

TEST(RecentComparisons, TheTemporaryFolderIsTmpdirElseTmp) {
    const char* saved = std::getenv("TMPDIR");
    // Copied at once, because the setenv calls below may invalidate what getenv returned. After
    // that the saved pointer serves only to tell an unset variable from an empty one.
    const std::string restore = saved ? saved : "";
    // An empty value is treated like an unset one: both give "/tmp".
    for (const auto& [value, folder] : std::vector<std::pair<const char*, std::string>>{
             {"/var/tmp/mine", "/var/tmp/mine"}, {"", "/tmp"}, {nullptr, "/tmp"}}) {
        if (value)
            ::setenv("TMPDIR", value, 1);
        else
            ::unsetenv("TMPDIR");
        // An expectation that fails does not leave the test, so the variable is put back below in
        // any case.
        EXPECT_EQ(RecentComparisons::TemporaryFolder(), folder) << (value ? value : "unset");
    }
    if (saved)
        ::setenv("TMPDIR", restore.c_str(), 1);
    else
        ::unsetenv("TMPDIR");
}

}  // namespace
}  // namespace tolvane::testing
