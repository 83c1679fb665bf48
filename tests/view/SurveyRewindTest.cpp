// A survey taken again from the first row a change touched knows what a survey from the start
// knows: the runs of differences and conflicts, each row's line in each file, the widest row.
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
        again.Start(doc, change.showExclusions, 8);
        while (!again.Advance(1000)) {
        }
        change.make();
        ASSERT_TRUE(again.SameRows(doc, change.showExclusions, 8));
        const std::size_t stored = doc.FirstChangedSince(again.ChangeCount());
        ASSERT_GT(stored, 0u);
        again.Rewind(doc.DisplayLineOfStored(stored, change.showExclusions));
        while (!again.Advance(1000)) {
        }
        ResultSurvey fresh;
        fresh.Start(doc, change.showExclusions, 8);
        while (!fresh.Advance(1000)) {
        }
        EXPECT_TRUE(SameRuns(again.Differences(), fresh.Differences()));
        EXPECT_TRUE(SameRuns(again.Conflicts(), fresh.Conflicts()));
        ASSERT_FALSE(again.WidestRows().empty());
        EXPECT_EQ(again.WidestRows().front(), fresh.WidestRows().front());
        for (int row = 0; row < doc.DisplayLineCount(change.showExclusions); row += 97)
            ASSERT_EQ(again.LinesAt(row), fresh.LinesAt(row)) << row;
    }
}

}  // namespace
}  // namespace tolvane::testing
