#include <gtest/gtest.h>

#include "DocumentFixture.h"
#include "document/ResultLine.h"

namespace tolvane::testing {
namespace {

using ResultLines = DocumentTest;

TEST_F(ResultLines, TwoWayAttributesAndCounts) {
    Diff({"keep", "old1", "old2", "old3", "keep2", "gone", "keep3"},
         {"keep", "new1", "new2", "keep2", "keep3", "added"});
    EXPECT_EQ(StoredLines(doc.resultLines), (std::vector<StoredLine>{{0x01, "keep"},
                                                                     {0x43, "old1"},
                                                                     {0x43, "old2"},
                                                                     {0x43, "old3"},
                                                                     {0x02, "new1"},
                                                                     {0x02, "new2"},
                                                                     {0x01, "keep2"},
                                                                     {0x44, "gone"},
                                                                     {0x01, "keep3"},
                                                                     {0x05, "added"}}));
    EXPECT_EQ(doc.differenceCount, 3);
    EXPECT_EQ(doc.lineCount, 10);
    EXPECT_EQ(doc.conflictCount, -1);
    EXPECT_EQ(doc.predecessorName, "N/A");
}

TEST_F(ResultLines, IdenticalAndEmptyFiles) {
    Diff({"a", "b"}, {"a", "b"});
    EXPECT_EQ(doc.differenceCount, 0);
    EXPECT_EQ(doc.lineCount, 2);
    Diff({}, {});
    EXPECT_EQ(doc.lineCount, 0);
    EXPECT_TRUE(doc.resultLines.Empty());
}

TEST_F(ResultLines, CountingRule) {
    struct Append {
        std::uint8_t attribute;
        int differencesAfter;
    };
    // A difference is a run of one attribute value other than plain common lines; ChangeTo
    // lines never start one.
    const std::vector<Append> appends = {
        {0x01, 0}, {0x54, 1}, {0x54, 1}, {0x15, 2}, {0x01, 2}, {0x53, 3}, {0x12, 3},
        {0x53, 4}, {0x0A, 4}, {0x1D, 5}, {0x1D, 5}, {0x06, 6}, {0x01, 6},
    };
    TextStore store;
    for (const Append& a : appends) {
        doc.AppendResultLine(a.attribute, "x", store);
        EXPECT_EQ(doc.differenceCount, a.differencesAfter) << int(a.attribute);
    }
    EXPECT_EQ(doc.lineCount, static_cast<int>(appends.size()));
}

TEST_F(ResultLines, ConflictMarkIsAddedWhileInConflict) {
    TextStore store;
    doc.inConflict = true;
    doc.AppendResultLine(0x15, "mine", store);
    doc.inConflict = false;
    doc.AppendResultLine(0x0D, "theirs", store);
    EXPECT_EQ(StoredLines(store), (std::vector<StoredLine>{{0x35, "mine"}, {0x0D, "theirs"}}));
}

TEST_F(ResultLines, FileLinesLikeMarkersOrConsumedLinesStayText) {
    Diff({"#ifdef __TOLVANE__", "\x01starts with 0x01", "#endif /* not __TOLVANE__ */"},
         {"#ifdef __TOLVANE__", "\x01starts with 0x01", "#else /* __TOLVANE__ */"});
    EXPECT_EQ(StoredLines(doc.resultLines),
              (std::vector<StoredLine>{{0x01, "#ifdef __TOLVANE__"},
                                       {0x01, "\x01starts with 0x01"},
                                       {0x43, "#endif /* not __TOLVANE__ */"},
                                       {0x02, "#else /* __TOLVANE__ */"}}));
}

TEST_F(ResultLines, PlainOutputOfAnUntouchedComparisonIsTheSecondFile) {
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
    EXPECT_EQ(std::make_pair(first, last), std::make_pair(1, 3));
    doc.BlockAround(0, true, first, last);
    EXPECT_EQ(std::make_pair(first, last), std::make_pair(0, 0));
    doc.BlockAround(9, true, first, last);
    EXPECT_EQ(std::make_pair(first, last), std::make_pair(-1, -1));
    // Hidden exclusions: display line 1 is now the included first deleted line.
    doc.BlockAround(1, false, first, last);
    EXPECT_EQ(std::make_pair(first, last), std::make_pair(1, 1));
}

TEST_F(ResultLines, DisplayLinesFollowTheStoredLinesWhateverChangedThem) {
    Diff({"a", "b"}, {"a", "c"});
    ASSERT_EQ(doc.DisplayLineCount(true), 3);
    EXPECT_EQ(doc.DisplayText(2, true), "c");
    // Lines written behind the document's back: a debug build stops at once; otherwise they
    // are seen all the same, never through pointers into text that may have moved.
    doc.resultLines = TextStore();
    doc.resultLines.AppendText("\x01replaced\n\x05more\n");
#ifndef NDEBUG
    EXPECT_DEATH(doc.DisplayLineCount(true), "without LinesChanged");
#else
    EXPECT_EQ(doc.DisplayLineCount(true), 2);
    EXPECT_EQ(doc.DisplayText(0, true), "replaced");
    EXPECT_EQ(doc.DisplayLineCount(false), 2);
#endif
}

TEST_F(ResultLines, ToggleExclusionCountsDisplayLines) {
    Diff({"gone1", "gone2", "a", "b", "c", "d"}, {"a", "b", "c", "d"});
    host.hints.clear();
    doc.SetModifiedFlag(false);
    // Exclusions hidden: display lines 2 and 3 are the third and fourth visible lines.
    doc.ToggleExclusion(2, 3, false);
    std::vector<std::uint8_t> attributes;
    for (const StoredLine& line : StoredLines(doc.resultLines))
        attributes.push_back(line.attribute);
    EXPECT_EQ(attributes, (std::vector<std::uint8_t>{0x44, 0x44, 0x01, 0x01, 0x41, 0x41}));
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(host.hints, std::vector<ViewHint>{HINT_RELAYOUT});
    doc.ToggleExclusion(0, 100, true);  // past the end is ignored
    attributes.clear();
    for (const StoredLine& line : StoredLines(doc.resultLines))
        attributes.push_back(line.attribute);
    EXPECT_EQ(attributes, (std::vector<std::uint8_t>{0x04, 0x04, 0x41, 0x41, 0x01, 0x01}));
}

TEST_F(ResultLines, EditSelectionJoinsDrawnLinesWithCrLf) {
    Diff({"a", "old", "b"}, {"a", "new", "b"});
    doc.EditSelection(1, 2, true);
    doc.EditSelection(1, 2, false);
    EXPECT_EQ(host.blockEdits, (std::vector<std::string>{"old\r\nnew\r\n", "new\r\nb\r\n"}));
    EXPECT_EQ(doc.lineCount, 4);
}

TEST_F(ResultLines, ReplaceSelection) {
    struct Case {
        const char* name;
        int first, last;
        std::string text;
        bool showExclusions;
        std::vector<StoredLine> expected;
    };
    // Result: a(01) old(43) new(02) b(01)
    const std::vector<Case> cases = {
        {"three typed lines, middle empty",
         1,
         2,
         "one\r\n\r\nthree\r\n",
         true,
         {{0x01, "a"}, {0x06, "one"}, {0x06, ""}, {0x06, "three"}, {0x01, "b"}}},
        {"lone CR and LF end lines too",
         3,
         3,
         "x\ry\nz",
         true,
         {{0x01, "a"}, {0x43, "old"}, {0x02, "new"}, {0x06, "x"}, {0x06, "y"}, {0x06, "z"}}},
        {"empty text removes the lines", 0, 1, "", true, {{0x02, "new"}, {0x01, "b"}}},
        {"hidden lines inside the range go with it", 0, 1, "t", false, {{0x06, "t"}, {0x01, "b"}}},
        {"hidden line before the range goes with it",
         1,
         1,
         "t",
         false,
         {{0x01, "a"}, {0x06, "t"}, {0x01, "b"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Diff({"a", "old", "b"}, {"a", "new", "b"});
        host.hints.clear();
        doc.SetModifiedFlag(false);
        doc.ReplaceSelection(c.first, c.last, c.text, c.showExclusions);
        EXPECT_EQ(StoredLines(doc.resultLines), c.expected);
        EXPECT_EQ(doc.lineCount, static_cast<int>(c.expected.size()));
        EXPECT_EQ(host.resultsBar.lines, std::to_string(c.expected.size()));
        EXPECT_EQ(doc.differenceCount, 1);
        EXPECT_TRUE(doc.IsModified());
        EXPECT_EQ(host.hints, std::vector<ViewHint>{HINT_RELAYOUT});
    }
}

}  // namespace
}  // namespace tolvane::testing
