// The result tracker's revision: every change to the lines takes a new one, and the log tells
// from which stored line on the lines may differ since an earlier revision, and whether only
// excluded marks flipped, which leaves the rows as drawn with exclusions as they were.
#include <gtest/gtest.h>

#include <functional>

#include "document/ResultLine.h"
#include "document/ResultTracker.h"
#include "support/StoredLines.h"

namespace tolvane::testing {
namespace {

// Ten lines: common lines around a change (3 old, 2 new) and an addition.
ResultBuild TenLines() {
    ResultBuild build;
    // By position the lines are 0-1 common, 2-4 the old side of the change, 5-6 its new side, 7
    // common, 8 added and 9 common. The cases below name stored lines by these positions. All ten
    // share one text, so only the attributes tell them apart.
    const std::uint8_t attributes[] = {
        diffattr::kCommon,     diffattr::kCommon,   diffattr::kChangeFrom, diffattr::kChangeFrom,
        diffattr::kChangeFrom, diffattr::kChangeTo, diffattr::kChangeTo,   diffattr::kCommon,
        diffattr::kAdded,      diffattr::kCommon};
    for (const std::uint8_t attribute : attributes)
        build.Append(attribute, "line", LineEnd::LF);
    return build;
}

// A flip toggles the mark rather than setting it, so passing the same positions twice puts the
// lines back as they were.
std::vector<AttributeFlip> Excluding(std::vector<std::uint32_t> stored) {
    return FlipRuns(stored, attr::kExcluded);
}

TEST(ResultTracker, EachChangeSaysWhereItBegins) {
    struct Case {
        const char* name;
        std::function<void(ResultTracker&)> change;
        std::size_t firstChanged;
        bool exclusionsOnly;
    };
    // The undo cases capture these by reference and Undo writes through them, so they are declared
    // before the cases and outlive them.
    std::size_t begin = 0;
    std::size_t end = 0;
    const std::vector<Case> cases = {
        {"rebuilt", [](ResultTracker& t) { t.Rebuild(TenLines(), false, true); }, 0, false},
        {"a line appended",
         [](ResultTracker& t) { t.Append(diffattr::kAdded, "more", LineEnd::LF, true); }, 10,
         false},
        {"lines replaced",
         [](ResultTracker& t) {
             t.Replace(4, 2, {{kEditedAttribute, "typed", LineEnd::LF}});
         },
         4, false},
        {"excluded marks flipped",
         [](ResultTracker& t) {
             EXPECT_TRUE(t.Flip(Excluding({6, 7}), {}));
         },
         6, true},
        {"another mark flipped",
         [](ResultTracker& t) {
             EXPECT_TRUE(t.Flip({{3, 1, attr::kConflict}}, {}));
         },
         3, false},
        {"a flip undone",
         [&](ResultTracker& t) {
             t.Flip(Excluding({8}), {});
             EXPECT_TRUE(t.Undo(begin, end));
         },
         8, true},
        {"a replacement undone",
         [&](ResultTracker& t) {
             t.Replace(7, 1, {});
             EXPECT_TRUE(t.Undo(begin, end));
         },
         7, false},
        {"the least line of several changes",
         [](ResultTracker& t) {
             // The replacement begins at 8 and the flip at 2, so the least, 2, is reported. One
             // change that is more than an exclusion flip makes the second answer false for the
             // whole span.
             t.Replace(8, 1, {});
             t.Flip(Excluding({2}), {});
         },
         2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResultTracker tracker;
        tracker.Rebuild(TenLines(), false, true);
        // Taken after the rebuild, so that the setup itself is not among the changes asked about.
        const std::uint64_t before = tracker.Revision();
        c.change(tracker);
        EXPECT_GT(tracker.Revision(), before);
        EXPECT_EQ(tracker.FirstChangedSince(before), c.firstChanged);
        EXPECT_EQ(tracker.OnlyExclusionsFlippedSince(before), c.exclusionsOnly);
        // Since the current revision nothing has changed, so this holds even where the case
        // rebuilt or replaced lines.
        EXPECT_TRUE(tracker.OnlyExclusionsFlippedSince(tracker.Revision()));
        // What the changes left is what the index shows.
        const std::vector<StoredLine> stored = StoredLines(tracker.Lines());
        // With exclusions shown, rows and stored lines match one to one. The loop uses the row as
        // an index into the stored lines, so a difference in size has to stop the test here.
        ASSERT_EQ(tracker.RowCount(true), static_cast<int>(stored.size()));
        EXPECT_EQ(tracker.LineCount(), static_cast<int>(stored.size()));
        for (int row = 0; row < tracker.RowCount(true); ++row)
            EXPECT_EQ(tracker.Row(row, true).attribute,
                      stored[static_cast<std::size_t>(row)].attribute);
    }
}

TEST(ResultTracker, NothingToChangeTakesNoRevision) {
    ResultTracker tracker;
    tracker.Rebuild(TenLines(), false, true);
    const std::uint64_t before = tracker.Revision();
    EXPECT_FALSE(tracker.Flip({}, {}));
    // No line is removed and none is put in, so this counts as no change and leaves nothing to
    // undo either.
    tracker.Replace(3, 0, {});
    std::size_t begin = 0;
    std::size_t end = 0;
    EXPECT_FALSE(tracker.Undo(begin, end));
    EXPECT_EQ(tracker.Revision(), before);
    EXPECT_FALSE(tracker.CanUndo());
}

TEST(ResultTracker, ARevisionOutOfTheLogIsNotKnownAnyMore) {
    ResultTracker tracker;
    tracker.Rebuild(TenLines(), false, true);
    const std::uint64_t before = tracker.Revision();
    // After the loop this holds the revision just before the last flip, with exactly one change
    // after it.
    std::uint64_t recent = before;
    for (int n = 0; n < 100; ++n) {
        recent = tracker.Revision();
        tracker.Flip(Excluding({9}), {});
    }
    EXPECT_EQ(tracker.FirstChangedSince(before), 0u);
    EXPECT_FALSE(tracker.OnlyExclusionsFlippedSince(before));
    EXPECT_EQ(tracker.FirstChangedSince(recent), 9u);
    EXPECT_TRUE(tracker.OnlyExclusionsFlippedSince(recent));
}

TEST(ResultTracker, CountsFollowTheBuildAndTheReplacements) {
    ResultTracker tracker;
    EXPECT_FALSE(tracker.HasResult());
    ResultBuild merge;
    merge.Append(diffattr::kCommon, "a", LineEnd::LF);
    merge.BeginConflict();
    merge.Append(MakeAttribute(LineKind::Added, Origin::First), "mine", LineEnd::LF);
    merge.Append(MakeAttribute(LineKind::Added, Origin::Second), "theirs", LineEnd::LF);
    merge.EndConflict();
    tracker.Rebuild(std::move(merge), true, false);
    EXPECT_TRUE(tracker.HasResult());
    EXPECT_EQ(tracker.LineCount(), 3);
    EXPECT_EQ(tracker.ConflictCount(), 1);
    EXPECT_EQ(tracker.Unresolved(), 1);
    tracker.Replace(1, 2, {{kEditedAttribute, "settled", LineEnd::LF}});
    EXPECT_EQ(tracker.LineCount(), 2);
    EXPECT_EQ(tracker.Unresolved(), 0);
    std::size_t begin = 0;
    std::size_t end = 0;
    ASSERT_TRUE(tracker.Undo(begin, end));
    // The undo reports the lines it put back as a half-open range: two lines from 1, so the end is
    // 3. The unresolved count returns with them.
    EXPECT_EQ(begin, 1u);
    EXPECT_EQ(end, 3u);
    EXPECT_EQ(tracker.Unresolved(), 1);
    // A comparison holds no conflict count.
    tracker.Rebuild(TenLines(), false, true);
    EXPECT_EQ(tracker.ConflictCount(), -1);
    // The change of three old and two new lines is one difference, the added line the other.
    EXPECT_EQ(tracker.DifferenceCount(), 2);
    EXPECT_FALSE(tracker.CanUndo());
}

}  // namespace
}  // namespace tolvane::testing
