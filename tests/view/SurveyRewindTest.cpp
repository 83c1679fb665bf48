// A survey taken again from the first row a change touched knows what a survey from the start
// knows: the runs of differences and conflicts, each row's line in each file, the widest row; and
// a survey is taken for right only while the rows are as it found them.
#include <gtest/gtest.h>

#include "document/CTolvaneDoc.h"
#include "document/ResultLine.h"
#include "support/RecordingHost.h"
#include "support/TempDir.h"
#include "view/ResultSurvey.h"

namespace tolvane::testing {
namespace {

bool SameRuns(const std::vector<ResultSurvey::Run>& a, const std::vector<ResultSurvey::Run>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].first != b[i].first || a[i].last != b[i].last) return false;
    return true;
}

void Finish(ResultSurvey& survey) {
    while (!survey.Advance(1000)) {
    }
}

// A survey of every row of doc from the start.
void Survey(ResultSurvey& survey, CTolvaneDoc& doc, bool showExclusions) {
    survey.Start(doc, showExclusions, 8);
    Finish(survey);
}

TEST(SurveyRewind, KnowsWhatASurveyFromTheStartKnows) {
    TempDir dir;
    RecordingHost host;
    CTolvaneDoc doc(host, DocumentSettings{});
    std::vector<std::string> base, first, second;
    for (int i = 0; i < 6000; ++i) {
        base.push_back("line " + std::to_string(i));
        first.push_back(i % 700 == 5 ? "first " + std::to_string(i) : base.back());
        second.push_back(i % 900 == 5 ? "second " + std::to_string(i) : base.back());
    }
    first[4000] = std::string(300, 'w');  // the widest row, past the change below
    ASSERT_TRUE(doc.RunMerge(true, false, false, false, dir.WriteLines("base", base),
                             dir.WriteLines("first", first), dir.WriteLines("second", second)));
    struct Change {
        const char* name;
        bool showExclusions;
        std::function<void()> make;
    };
    int next = 0, nextLast = 0;
    const std::vector<Change> changes = {
        {"an edit", true, [&] { doc.ReplaceSelection(3000, 3010, "one\r\ntwo\r\n", true); }},
        {"its undo", true, [&] { doc.Undo(true, next, nextLast); }},
        {"a choice with exclusions hidden", false,
         [&] {
             int row = 3000;
             while (KindOf(doc.DisplayAttribute(row, false)) == LineKind::Common)
                 ++row;
             ASSERT_TRUE(doc.ChooseSides(row, false, SideChoice::Neither, next, nextLast));
         }},
        {"an Include/Exclude with exclusions hidden", false,
         [&] { doc.ToggleExclusion(2048, 2050, false); }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        ResultSurvey again;
        Survey(again, doc, change.showExclusions);
        change.make();
        ASSERT_TRUE(again.SameRows(doc, change.showExclusions, 8));
        const std::size_t stored = doc.FirstChangedSince(again.Revision());
        ASSERT_GT(stored, 0u);
        again.Rewind(doc.DisplayLineOfStored(stored, change.showExclusions));
        Finish(again);
        ResultSurvey fresh;
        Survey(fresh, doc, change.showExclusions);
        EXPECT_TRUE(SameRuns(again.Differences(), fresh.Differences()));
        EXPECT_TRUE(SameRuns(again.Conflicts(), fresh.Conflicts()));
        ASSERT_FALSE(again.WidestRows().empty());
        EXPECT_EQ(again.WidestRows().front(), fresh.WidestRows().front());
        for (int row = 0; row < doc.DisplayLineCount(change.showExclusions); row += 97)
            ASSERT_EQ(again.LinesAt(row), fresh.LinesAt(row)) << row;
    }
}

// A survey holds while the rows are as it found them: after changes that only flip excluded
// marks while excluded lines are drawn it is still right, and after any other it is not taken
// for right.
TEST(SurveyRewind, HoldsOnlyWhileTheRowsAreAsItFoundThem) {
    TempDir dir;
    RecordingHost host;
    CTolvaneDoc doc(host, DocumentSettings{});
    ASSERT_TRUE(doc.RunMerge(true, false, false, false,
                             dir.WriteLines("base", {"a", "b", "c", "d", "e"}),
                             dir.WriteLines("first", {"a", "B1", "c", "d", "E1"}),
                             dir.WriteLines("second", {"a", "B2", "c", "d2", "e"})));
    int next = 0, nextLast = 0;
    struct Change {
        const char* name;
        bool showExclusions;
        std::function<void()> make;
        bool holds;
    };
    const std::vector<Change> changes = {
        {"an Include/Exclude, exclusions shown", true, [&] { doc.ToggleExclusion(0, 3, true); },
         true},
        {"a choice, exclusions shown", true,
         [&] { doc.ChooseSides(1, true, SideChoice::Second, next, nextLast); }, true},
        {"its undo", true, [&] { doc.Undo(true, next, nextLast); }, true},
        {"an Include/Exclude, exclusions hidden", false, [&] { doc.ToggleExclusion(0, 0, false); },
         false},
        {"an edit", true, [&] { doc.ReplaceSelection(0, 0, "typed\r\n", true); }, false},
        {"a new result", true,
         [&] {
             doc.RunDiff(true, false, false, false, dir.WriteLines("x", {"a"}),
                         dir.WriteLines("y", {"b"}));
         },
         false},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        ResultSurvey survey;
        Survey(survey, doc, change.showExclusions);
        change.make();
        ASSERT_EQ(survey.Covers(doc, change.showExclusions, 8), change.holds);
        if (!change.holds) continue;
        ResultSurvey fresh;
        Survey(fresh, doc, change.showExclusions);
        EXPECT_TRUE(SameRuns(survey.Differences(), fresh.Differences()));
        EXPECT_TRUE(SameRuns(survey.Conflicts(), fresh.Conflicts()));
        for (int row = 0; row < doc.DisplayLineCount(change.showExclusions); ++row)
            EXPECT_EQ(survey.LinesAt(row), fresh.LinesAt(row)) << row;
    }
}

}  // namespace
}  // namespace tolvane::testing
