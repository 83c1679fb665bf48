// The change inside a line: which bytes of a paired old and new line differ, how the lines of a
// change block pair up, and the darker shade the pane draws them in.
#include <gtest/gtest.h>

#include <functional>

#include "ViewFixture.h"
#include "view/LineChanges.h"
#include "view/ResultPainter.h"

namespace tolvane::testing {
namespace {

std::vector<std::string> Parts(std::string_view line, const std::vector<ByteRange>& ranges) {
    std::vector<std::string> parts;
    for (const ByteRange& r : ranges)
        parts.emplace_back(line.substr(r.from, r.to - r.from));
    return parts;
}

TEST(ChangedParts, WordsThenCharacters) {
    struct Case {
        const char* name;
        const char* oldLine;
        const char* newLine;
        std::vector<std::string> oldParts;
        std::vector<std::string> newParts;
    };
    const std::vector<Case> cases = {
        {"one word for another, narrowed to what differs",
         "int total = count + 1;",
         "int total = amount + 1;",
         {"c"},
         {"am"}},
        {"a word added", "call(a, b);", "call(a, b, c);", {}, {", c"}},
        {"a word removed", "if (x && y)", "if (x)", {" && y"}, {}},
        {"two places", "a = 1; b = 2;", "a = 5; b = 6;", {"1", "2"}, {"5", "6"}},
        {"blanks only", "x =  1", "x = 1", {" "}, {}},
        {"equal lines", "same", "same", {}, {}},
        {"nothing in common", "alpha", "omega", {"alph"}, {"omeg"}},
        {"an empty old line", "", "new text", {}, {"new text"}},
        // The narrowing never cuts a character of several bytes.
        {"multi-byte characters",
         "caf\xc3\xa9 noir",
         "caf\xc3\xa8 noir",
         {"\xc3\xa9"},
         {"\xc3\xa8"}},
        {"bytes that are not UTF-8", "na\xefve", "na\xeeve", {"\xef"}, {"\xee"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ChangedBytes changed = ChangedParts(c.oldLine, c.newLine);
        EXPECT_EQ(Parts(c.oldLine, changed.oldLine), c.oldParts);
        EXPECT_EQ(Parts(c.newLine, changed.newLine), c.newParts);
    }
}

TEST(ChangedParts, AVeryLongLineIsComparedByItsEnds) {
    std::string oldLine;
    for (int i = 0; i < 5000; ++i) {
        oldLine += 'w';
        oldLine += std::to_string(i);
        oldLine += ' ';
    }
    std::string newLine = oldLine;
    newLine.replace(newLine.find("w2500 "), 6, "CHANGED ");
    const ChangedBytes changed = ChangedParts(oldLine, newLine);
    ASSERT_EQ(changed.newLine.size(), 1u);
    EXPECT_EQ(Parts(newLine, changed.newLine), std::vector<std::string>{"CHANGED"});
}

TEST(ChangedParts, AHugeLineIsComparedByItsFirstAndLastCharacters) {
    const std::string oldLine = std::string(100000, 'a') + "old" + std::string(100000, 'z');
    const std::string newLine = std::string(100000, 'a') + "new" + std::string(100000, 'z');
    const ChangedBytes changed = ChangedParts(oldLine, newLine);
    EXPECT_EQ(Parts(oldLine, changed.oldLine), std::vector<std::string>{"old"});
    EXPECT_EQ(Parts(newLine, changed.newLine), std::vector<std::string>{"new"});
}

TEST(PairLines, BySimilarityInOrder) {
    struct Case {
        const char* name;
        std::vector<std::string_view> oldLines;
        std::vector<std::string_view> newLines;
        std::vector<int> pairs;
    };
    const std::vector<Case> cases = {
        {"three old, four new: the inserted line pairs with none",
         {"alpha = 1;", "beta = 2;", "gamma = 3;"},
         {"alpha = 10;", "something else entirely", "beta = 20;", "gamma = 30;"},
         {0, 2, 3}},
        {"one to one", {"print(total)"}, {"print(totals)"}, {0}},
        {"lines too unlike pair with none", {"#include <map>"}, {"return 0;"}, {-1}},
        {"order is kept: a line cannot pair across a better pair",
         {"first line here", "second line here"},
         {"second line here", "first line here, and much more besides"},
         {-1, 0}},
        {"an empty side", {"a"}, {}, {-1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PairLines(c.oldLines, c.newLines), c.pairs);
    }
}

class ViewInlineHighlight : public ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        View().SetInlineHighlight(true);
    }

    // Document x of the byte at `at` of a row's text, from the mode's text origin.
    int TextX(const ModeLayout& m, const std::string& text, std::size_t at) {
        return m.x0 + TextWidth(text.substr(0, at));
    }

    // The pixel just below the top of a row at document x, where glyphs leave the band bare.
    QRgb BandAt(const QImage& image, int x, int row) {
        return Px(image, x - HBar().value(), RowTop(row));
    }
};

// The changed characters stand on a darker shade of the row's band in every drawing mode; the
// rest of the band keeps its colour.
TEST_F(ViewInlineHighlight, ChangedCharactersAreDarkerInEveryMode) {
    const std::string oldLine = "int total = count + 1;";
    const std::string newLine = "int total = amount + 1;";
    Diff({"top", oldLine, "end"}, {"top", newLine, "end"});
    struct Expect {
        int row;
        const std::string& text;
        std::size_t from, to;  // the highlighted bytes
        ColorSlot kindBand;
    };
    const Expect rows[] = {{1, oldLine, 12, 13, ColorSlot::ChangeFrom},
                           {2, newLine, 12, 14, ColorSlot::ChangeTo}};
    for (const ModeLayout& m : kModes) {
        Trigger(m.command);
        const QImage shown = Shown();
        for (const Expect& e : rows) {
            SCOPED_TRACE(::testing::Message() << m.name << " row " << e.row);
            const QRgb band = m.mode == DrawingMode::ColorByType ? Colour(e.kindBand)
                                                                 : Colour(ColorSlot::Background);
            const QRgb shade = HighlightShade(QColor(band)).rgb();
            const int from = TextX(m, e.text, e.from);
            const int to = TextX(m, e.text, e.to);
            for (int x = from; x < to; ++x)
                EXPECT_EQ(BandAt(shown, x, e.row), shade) << "x " << x;
            EXPECT_EQ(BandAt(shown, from - 1, e.row), band);
            EXPECT_EQ(BandAt(shown, to, e.row), band);
            EXPECT_EQ(BandAt(shown, m.x0, e.row), band);
        }
        // A common row has nothing to pair with.
        EXPECT_EQ(BandAt(shown, m.x0 + 1, 0), m.mode == DrawingMode::ColorByType
                                                  ? KindColour(LineKind::Common)
                                                  : Colour(ColorSlot::Background));
    }
}

// A block of three old and four new lines: each old line is shown against the new line like
// it, and the inserted line, like none, has no highlight.
TEST_F(ViewInlineHighlight, ThreeOldLinesPairWithTheirLikesAmongFourNew) {
    const std::vector<std::string> oldLines = {"alpha = 1;", "beta = 2;", "gamma = 3;"};
    const std::vector<std::string> newLines = {"alpha = 10;", "something else entirely",
                                               "beta = 20;", "gamma = 30;"};
    Diff(oldLines, newLines);
    ASSERT_EQ(View().DisplayLineCount(), 7);
    const ModeLayout& m = Layout(DrawingMode::ColorByType);
    const QImage shown = Shown();
    const QRgb newShade = HighlightShade(QColor(Colour(ColorSlot::ChangeTo))).rgb();
    const QRgb newBand = Colour(ColorSlot::ChangeTo);
    // "alpha = 10;" against "alpha = 1;": the 0 is new.
    EXPECT_EQ(BandAt(shown, TextX(m, newLines[0], 9) + 2, 3), newShade);
    EXPECT_EQ(BandAt(shown, TextX(m, newLines[0], 8) + 2, 3), newBand);
    for (int x = m.x0; x < m.x0 + TextWidth(newLines[1]); ++x)
        ASSERT_EQ(BandAt(shown, x, 4), newBand) << "the inserted line, x " << x;
    EXPECT_EQ(BandAt(shown, TextX(m, newLines[2], 8) + 2, 5), newShade);
    EXPECT_EQ(BandAt(shown, TextX(m, newLines[3], 9) + 2, 6), newShade);
    // The old lines lose nothing but gain nothing either: "1" against "10" is no change.
    const QRgb oldBand = Colour(ColorSlot::ChangeFrom);
    for (int row = 0; row < 3; ++row)
        for (int x = m.x0; x < m.x0 + TextWidth(oldLines[row]); ++x)
            ASSERT_EQ(BandAt(shown, x, row), oldBand) << "row " << row << " x " << x;
}

// A selected row keeps its highlight, on a shade of the selected band; with the highlight off
// the rows are drawn as without it.
TEST_F(ViewInlineHighlight, SelectedRowsAndTurningItOff) {
    Diff({"value = old;"}, {"value = new;"});
    const ModeLayout& m = Layout(DrawingMode::ColorByType);
    Click(1);
    const int x = TextX(m, "value = new;", 8) + 2;
    EXPECT_EQ(BandAt(Shown(), x, 1), HighlightShade(QColor(Colour(ColorSlot::Selected))).rgb());
    View().SetInlineHighlight(false);
    EXPECT_EQ(BandAt(Shown(), x, 1), Colour(ColorSlot::Selected));
    ExpectRows(Shown(), m,
               {{"value = old;", LineKind::ChangeFrom, Origin::None, false, true},
                {"value = new;", LineKind::ChangeTo}},
               1);
}

// In a merge, the old and new lines of one file's change pair up as in a comparison.
TEST_F(ViewInlineHighlight, MergeChanges) {
    Merge({"keep", "size = 10;", "keep2"}, {"keep", "size = 12;", "keep2"},
          {"keep", "size = 10;", "keep2"});
    const ModeLayout& m = Layout(DrawingMode::ColorByOrigin);
    Trigger(m.command);
    // Rows: keep, "size = 10;" (ChangeFrom, first), "size = 12;" (ChangeTo, first), keep2; in
    // Color By Origin both bands are the first file's colour.
    const QImage shown = Shown();
    const QRgb band = OriginColour(Origin::First);
    const QRgb shade = HighlightShade(QColor(band)).rgb();
    EXPECT_EQ(BandAt(shown, TextX(m, "size = 10;", 8) + 2, 1), shade);
    EXPECT_EQ(BandAt(shown, TextX(m, "size = 12;", 8) + 2, 2), shade);
    EXPECT_EQ(BandAt(shown, TextX(m, "size = 12;", 7) + 2, 2), band);
}

// The highlight is of the rows as they are: an edit of the new line leaves the old line with
// nothing to pair with, its undo brings the pair back, and an Include/Exclude keeps it.
TEST_F(ViewInlineHighlight, FollowsTheRowsThroughEditsAndUndo) {
    Diff({"top", "value = old;", "end"}, {"top", "value = new;", "end"});
    const ModeLayout& m = Layout(DrawingMode::ColorByType);
    const int x = TextX(m, "value = old;", 8) + 2;
    const QRgb shade = HighlightShade(QColor(Colour(ColorSlot::ChangeFrom))).rgb();
    const QRgb band = Colour(ColorSlot::ChangeFrom);
    struct Step {
        const char* name;
        std::function<void()> take;
        QRgb oldRow;
    };
    const Step steps[] = {
        {"as compared", [] {}, shade},
        {"the new line edited",
         [&] {
             Click(2);
             View().ReplaceSelection("value = new;");
         },
         band},
        {"the edit undone", [&] { Trigger(cmd::kUndo); }, shade},
        {"the edit redone", [&] { Trigger(cmd::kRedo); }, band},
        {"and undone again", [&] { Trigger(cmd::kUndo); }, shade},
        {"the old line included, selected",
         [&] {
             Click(1);
             Trigger(cmd::kIncludeExclude);
         },
         HighlightShade(QColor(Colour(ColorSlot::Selected))).rgb()},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.take();
        EXPECT_EQ(BandAt(Shown(), x, 1), step.oldRow);
    }
}

// The end of a 600-character line, and the change near that end, can be brought on screen.
TEST_F(ViewInlineHighlight, TheChangeNearTheEndOfALongLineComesIntoSight) {
    std::string oldLine(600, 'x');
    oldLine.replace(590, 3, " a ");
    std::string newLine = oldLine;
    newLine[591] = 'b';
    Diff({oldLine}, {newLine});
    const ModeLayout& m = Layout(DrawingMode::ColorByType);
    Key(Qt::Key_End);
    ASSERT_GT(HBar().value(), 0);
    const int end = TextX(m, newLine, newLine.size());
    EXPECT_GE(HBar().value() + Width(), end) << "the pane reaches the end of the line";
    const QImage shown = Shown();
    const QRgb shade = HighlightShade(QColor(Colour(ColorSlot::ChangeTo))).rgb();
    EXPECT_EQ(BandAt(shown, TextX(m, newLine, 591) + 2, 1), shade);
    EXPECT_EQ(BandAt(shown, end - 1, 1), Colour(ColorSlot::ChangeTo)) << "the last character";
    EXPECT_EQ(BandAt(shown, end, 1), Colour(ColorSlot::Background)) << "past the end";
}

}  // namespace
}  // namespace tolvane::testing
