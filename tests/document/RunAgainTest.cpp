// Running a result's comparison or merge again: Reload, the recent comparisons and their list.
#include <gtest/gtest.h>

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
    ASSERT_TRUE(doc.RunDiff(false, false, false, true, a, b));
    EXPECT_EQ(doc.LastRun(), (RunRecord{{false, false, true}, {a, b}}));
    EXPECT_EQ(doc.differenceCount, 1);
    dir.WriteLines("b", {"x", "y"});
    ASSERT_TRUE(doc.Reload());
    EXPECT_EQ(doc.differenceCount, 0) << "the second file as it is now, still ignoring case";
    EXPECT_TRUE(host.questions.empty());

    // A modified result is offered for saving first; Cancel keeps it.
    const std::string base = dir.WriteLines("base", {"a"});
    const std::string first = dir.WriteLines("first", {"b"});
    ASSERT_TRUE(doc.RunMerge(false, false, false, false, base, first, base));
    EXPECT_EQ(doc.LastRun().names, (std::vector<std::string>{base, first, base}));
    host.answers = {Answer::Cancel};
    EXPECT_FALSE(doc.Reload());
    EXPECT_EQ(host.questions.size(), 1u);
    host.answers = {Answer::No};
    EXPECT_TRUE(doc.Reload());

    // A file that is gone: the run fails with its message and the result stays.
    std::filesystem::remove(first);
    host.answers = {Answer::No};
    EXPECT_FALSE(doc.Reload());
    EXPECT_EQ(host.messages.back(), "Merge failed");
    EXPECT_EQ(doc.lineCount, 2);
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
        host.messages.clear();
        EXPECT_EQ(doc.RunAgain(c.run), c.outcome);
        EXPECT_EQ(host.messages, c.message.empty() ? std::vector<std::string>{}
                                                   : std::vector<std::string>{c.message});
    }
    EXPECT_EQ(doc.LastRun(), (RunRecord{{}, {a, b}}));
}

TEST(RecentComparisons, NewestFirstEachOnceAtMostEight) {
    auto run = [](int n) {
        const std::string number = std::to_string(n);
        return RunRecord{{}, {std::string("a").append(number), std::string("b").append(number)}};
    };
    RecentComparisons recent;
    for (int n = 0; n < 10; ++n)
        recent.Add(run(n));
    ASSERT_EQ(recent.Entries().size(), 8u);
    EXPECT_EQ(recent.Entries().front(), run(9));
    EXPECT_EQ(recent.Entries().back(), run(2));
    // The same files again: to the front, with the new switches.
    RunRecord again = run(5);
    again.switches.ignoreCase = true;
    recent.Add(again);
    EXPECT_EQ(recent.Entries().size(), 8u);
    EXPECT_EQ(recent.Entries().front(), again);
    EXPECT_TRUE(recent.Remove(run(5)));
    EXPECT_FALSE(recent.Remove(run(5)));
    EXPECT_EQ(recent.Entries().size(), 7u);
    // As stored: repeated files keep their newest entry.
    const RecentComparisons stored({run(1), run(2), run(1), run(3)});
    EXPECT_EQ(stored.Entries(), (std::vector<RunRecord>{run(1), run(2), run(3)}));
}

}  // namespace
}  // namespace tolvane::testing
