/*
 * Checks the stored lines of a result, the counts kept beside them, and the operations that work
 * on a selection. Most tests build the result with Diff; two append lines directly to reach
 * attributes that a comparison does not produce. Selections are given in display lines, counted
 * from 0 and inclusive, and the last argument says whether excluded lines are shown. With those
 * lines hidden, the same number can mean a different stored line, so the selection tests use both
 * settings.
 */
#include <gtest/gtest.h>

#include "DocumentFixture.h"
#include "document/ResultLine.h"
#include "support/ResultAttributes.h"

namespace tolvane::testing {
namespace {

using namespace attrparts;

using ResultLines = DocumentTest;

TEST_F(ResultLines, TwoWayAttributesAndCounts) {
    // The changed block has three old lines and two new ones. They are not paired up: all the old
    // lines are stored first, then all the new ones.
    Diff({"keep", "old1", "old2", "old3", "keep2", "gone", "keep3"},
         {"keep", "new1", "new2", "keep2", "keep3", "added"});
    EXPECT_EQ(StoredLines(doc.ResultLines()),
              (std::vector<StoredLine>{{diffattr::kCommon, "keep"},
                                       {diffattr::kChangeFrom, "old1"},
                                       {diffattr::kChangeFrom, "old2"},
                                       {diffattr::kChangeFrom, "old3"},
                                       {diffattr::kChangeTo, "new1"},
                                       {diffattr::kChangeTo, "new2"},
                                       {diffattr::kCommon, "keep2"},
                                       {diffattr::kDeleted, "gone"},
                                       {diffattr::kCommon, "keep3"},
                                       {diffattr::kAdded, "added"}}));
    // The five changed lines count as one difference, the deletion and the addition as one each.
    EXPECT_EQ(doc.DifferenceCount(), 3);
    EXPECT_EQ(doc.LineCount(), 10);
    EXPECT_EQ(doc.ConflictCount(), -1);
    EXPECT_EQ(doc.predecessorName, "N/A");
}

TEST_F(ResultLines, IdenticalAndEmptyFiles) {
    Diff({"a", "b"}, {"a", "b"});
    EXPECT_EQ(doc.DifferenceCount(), 0);
    EXPECT_EQ(doc.LineCount(), 2);
    // Compares again on the same doc, so the two lines of the first result must be gone.
    Diff({}, {});
    EXPECT_EQ(doc.LineCount(), 0);
    EXPECT_TRUE(doc.ResultLines().Empty());
}

TEST_F(ResultLines, CountingRule) {
    struct Append {
        std::uint8_t attribute;
        // The count expected right after this line is appended. It depends on the line before: a
        // second equal deletion stays at 1, but ChangeFrom after ChangeTo raises 3 to 4, because
        // the previous attribute differs.
        int differencesAfter;
    };
    // A difference is a run of one attribute value other than plain common lines; ChangeTo
    // lines never start one.
    const std::vector<Append> appends = {
        {Attribute(Common), 0},
        {Attribute(Deleted, First, kExcluded), 1},
        {Attribute(Deleted, First, kExcluded), 1},
        {Attribute(Added, First), 2},
        {Attribute(Common), 2},
        {Attribute(ChangeFrom, First, kExcluded), 3},
        {Attribute(ChangeTo, First), 3},
        {Attribute(ChangeFrom, First, kExcluded), 4},
        {Attribute(ChangeTo, Second), 4},
        {Attribute(Added, Both), 5},
        {Attribute(Added, Both), 5},
        {Attribute(Edited), 6},
        {Attribute(Common), 6},
    };
    for (const Append& a : appends) {
        doc.AppendResultLine(a.attribute, "x");
        EXPECT_EQ(doc.DifferenceCount(), a.differencesAfter) << DescribeAttribute(a.attribute);
    }
    EXPECT_EQ(doc.LineCount(), static_cast<int>(appends.size()));
}

TEST_F(ResultLines, ConflictMarkIsAddedWhileInConflict) {
    TextStore store;
    ResultCounts counts;
    // While this is set, Append adds kConflict to the attribute it is given. Clearing it affects
    // later lines alone: "mine" keeps its mark and "theirs" gets none.
    counts.inConflict = true;
    counts.Append(Attribute(Added, First), "mine", LineEnd::LF, store);
    counts.inConflict = false;
    counts.Append(Attribute(Added, Second), "theirs", LineEnd::LF, store);
    EXPECT_EQ(StoredLines(store),
              (std::vector<StoredLine>{{Attribute(Added, First, kConflict), "mine"},
                                       {Attribute(Added, Second), "theirs"}}));
}

TEST_F(ResultLines, FileLinesLikeMarkersOrConsumedLinesStayText) {
    // Here the escape needs no split literal, because the s after it is not a hex digit.
    Diff({"#ifdef __TOLVANE__", "\x01starts with 0x01", "#endif /* not __TOLVANE__ */"},
         {"#ifdef __TOLVANE__", "\x01starts with 0x01", "#else /* __TOLVANE__ */"});
    EXPECT_EQ(StoredLines(doc.ResultLines()),
              (std::vector<StoredLine>{{diffattr::kCommon, "#ifdef __TOLVANE__"},
                                       {diffattr::kCommon, "\x01starts with 0x01"},
                                       {diffattr::kChangeFrom, "#endif /* not __TOLVANE__ */"},
                                       {diffattr::kChangeTo, "#else /* __TOLVANE__ */"}}));
}

TEST_F(ResultLines, PlainOutputOfAnUntouchedComparisonIsTheSecondFile) {
    // The files share repeated lines in a different order, so they can be matched in more than one
    // way. Whichever is chosen, leaving out the excluded old lines must give the second file
    // exactly.
    const Lines a = {"x", "y", "z", "y", "x", "", "tail"};
    const Lines b = {"y", "x", "x", "", "new", "tail", "more"};
    Diff(a, b);
    EXPECT_EQ(Saved(OutputMode::Plain), JoinLines(b));
}

TEST_F(ResultLines, BlockAroundIgnoresExclusionAndConflictMarks) {
    Diff({"c", "d1", "d2", "d3", "c2"}, {"c", "c2"});
    doc.ToggleExclusion(1, 1, true);  // include the first deleted line
    int first = -1, last = -1;
    doc.BlockAround(2, true, first, last);
    // The block covers d1 to d3, although d1 is now included and the other two are still excluded.
    EXPECT_EQ(std::make_pair(first, last), std::make_pair(1, 3));
    doc.BlockAround(0, true, first, last);
    EXPECT_EQ(std::make_pair(first, last), std::make_pair(0, 0));
    doc.BlockAround(9, true, first, last);
    // A line past the end has no block, which is reported as -1 for both ends.
    EXPECT_EQ(std::make_pair(first, last), std::make_pair(-1, -1));
    // Hidden exclusions: display line 1 is now the included first deleted line.
    doc.BlockAround(1, false, first, last);
    // d2 and d3 are hidden now, so the block shrinks from three lines to d1 alone.
    EXPECT_EQ(std::make_pair(first, last), std::make_pair(1, 1));
}

TEST_F(ResultLines, ToggleExclusionCountsDisplayLines) {
    Diff({"gone1", "gone2", "a", "b", "c", "d"}, {"a", "b", "c", "d"});
    // The comparison has left its own hints and may have set the flag; both are reset so that the
    // checks below see the effect of the toggle alone.
    host.hints.clear();
    doc.SetModifiedFlag(false);
    // Exclusions hidden: display lines 2 and 3 are the third and fourth visible lines.
    doc.ToggleExclusion(2, 3, false);
    const std::uint8_t excludedCommon = Attribute(Common, None, kExcluded);
    EXPECT_EQ(StoredLines(doc.ResultLines()), (std::vector<StoredLine>{{diffattr::kDeleted, "gone1"},
                                                                     {diffattr::kDeleted, "gone2"},
                                                                     {diffattr::kCommon, "a"},
                                                                     {diffattr::kCommon, "b"},
                                                                     {excludedCommon, "c"},
                                                                     {excludedCommon, "d"}}));
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(host.hints, std::vector<ViewHint>{HINT_RELAYOUT});
    // Flips all six lines, each from its own state: the two deleted lines become included, a and b
    // excluded, and c and d, excluded a moment ago, return to common.
    doc.ToggleExclusion(0, 100, true);  // past the end is ignored
    EXPECT_EQ(StoredLines(doc.ResultLines()), (std::vector<StoredLine>{{Attribute(Deleted), "gone1"},
                                                                     {Attribute(Deleted), "gone2"},
                                                                     {excludedCommon, "a"},
                                                                     {excludedCommon, "b"},
                                                                     {diffattr::kCommon, "c"},
                                                                     {diffattr::kCommon, "d"}}));
}

TEST_F(ResultLines, EditSelectionJoinsDrawnLinesWithCrLf) {
    Diff({"a", "old", "b"}, {"a", "new", "b"});
    doc.EditSelection(1, 2, true);
    doc.EditSelection(1, 2, false);
    EXPECT_EQ(host.blockEdits, (std::vector<std::string>{"old\r\nnew\r\n", "new\r\nb\r\n"}));
    EXPECT_EQ(doc.LineCount(), 4);
}

TEST_F(ResultLines, ReplaceSelection) {
    struct Case {
        const char* name;
        int first, last;
        std::string text;
        bool showExclusions;
        std::vector<StoredLine> expected;
    };
    // Result: a common, old changed from, new changed to, b common.
    const std::vector<Case> cases = {
        {"three typed lines, middle empty",
         1,
         2,
         "one\r\n\r\nthree\r\n",
         true,
         {{diffattr::kCommon, "a"},
          {kEditedAttribute, "one"},
          {kEditedAttribute, ""},
          {kEditedAttribute, "three"},
          {diffattr::kCommon, "b"}}},
        {"lone CR and LF end lines too",
         3,
         3,
         "x\ry\nz",
         true,
         {{diffattr::kCommon, "a"},
          {diffattr::kChangeFrom, "old"},
          {diffattr::kChangeTo, "new"},
          {kEditedAttribute, "x"},
          {kEditedAttribute, "y"},
          {kEditedAttribute, "z"}}},
        {"empty text removes the lines",
         0,
         1,
         "",
         true,
         {{diffattr::kChangeTo, "new"}, {diffattr::kCommon, "b"}}},
        {"hidden lines inside the range go with it",
         0,
         1,
         "t",
         false,
         {{kEditedAttribute, "t"}, {diffattr::kCommon, "b"}}},
        {"hidden line before the range goes with it",
         1,
         1,
         "t",
         false,
         {{diffattr::kCommon, "a"}, {kEditedAttribute, "t"}, {diffattr::kCommon, "b"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a new comparison, because the replacement before it has altered
        // the stored lines.
        Diff({"a", "old", "b"}, {"a", "new", "b"});
        host.hints.clear();
        doc.SetModifiedFlag(false);
        doc.ReplaceSelection(c.first, c.last, c.text, c.showExclusions);
        EXPECT_EQ(StoredLines(doc.ResultLines()), c.expected);
        EXPECT_EQ(doc.LineCount(), static_cast<int>(c.expected.size()));
        EXPECT_EQ(host.resultsBar.lines, std::to_string(c.expected.size()));
        // Replacing lines does not recount the differences. The comparison's 1 stays even in the
        // second row, where the change and the edited run would count as 2 if appended one by one.
        EXPECT_EQ(doc.DifferenceCount(), 1);
        EXPECT_TRUE(doc.IsModified());
        EXPECT_EQ(host.hints, std::vector<ViewHint>{HINT_RELAYOUT});
    }
}

}  // namespace
}  // namespace tolvane::testing
