// How the result pane draws rows in each drawing mode, read back from the screen's pixels.
#include <gtest/gtest.h>

#include "ViewFixture.h"

namespace tolvane::testing {
namespace {

using ViewPaint = ViewTest;

// The first layout takes the colours of a settings file that names none, and a result's layout
// the display font's metrics: row height with the external leading, average character width.
TEST_F(ViewPaint, LayoutTakesTheColoursAndTheFontMetrics) {
    EXPECT_EQ(doc->colors, DefaultColors(false));
    Diff({"a"}, {"b"});
    const QFontMetrics metrics(View().Font());
    EXPECT_EQ(View().CharWidth(), kCw);
    EXPECT_EQ(View().LineHeight(), metrics.height() + std::max(0, metrics.leading()));
}

// A merge with every attribute of a merge result, conflicting and not.
const std::vector<std::string> kBase = {"c0", "b1", "b2", "c3", "b4", "c5", "c6", "b7", "c8"};
const std::vector<std::string> kMine = {"c0", "F1", "F2", "c3", "F4", "c5", "c6", "X7", "c8"};
const std::vector<std::string> kTheirs = {"c0", "S1", "b2", "c3", "b4",
                                          "c5", "S5", "c6", "X7", "c8"};
const std::vector<Row> kMergeRows = {
    Common("c0"),
    {"b1", LineKind::Deleted, Origin::Both, true, true},
    {"S1", LineKind::Added, Origin::Second, true, false},
    {"b2", LineKind::ChangeFrom, Origin::First, true, true},
    {"F1", LineKind::ChangeTo, Origin::First, true, false},
    {"F2", LineKind::ChangeTo, Origin::First, true, false},
    Common("c3"),
    {"b4", LineKind::ChangeFrom, Origin::First, false, true},
    {"F4", LineKind::ChangeTo, Origin::First, false, false},
    Common("c5"),
    {"S5", LineKind::Added, Origin::Second, false, false},
    Common("c6"),
    {"b7", LineKind::ChangeFrom, Origin::Both, false, true},
    {"X7", LineKind::ChangeTo, Origin::Both, false, false},
    Common("c8"),
};

class ViewModes : public ViewTest {
protected:
    // Switches through every mode with its command; each time the check marks follow, the
    // selection stays, and every row and the end rule look as the mode draws them.
    void ExpectEveryMode(const std::vector<Row>& rows, int selected) {
        ASSERT_EQ(View().DisplayLineCount(), static_cast<int>(rows.size()));
        for (const ModeLayout& m : kModes) {
            Trigger(m.command);
            for (const ModeLayout& other : kModes)
                EXPECT_EQ(Checked(other.command), &other == &m) << m.name << " then " << other.name;
            EXPECT_TRUE(Checked(cmd::kShowExclusions));
            EXPECT_EQ(View().SelectionFirst(), selected);
            EXPECT_EQ(View().SelectionLast(), selected);
            ExpectRows(Shown(), m, rows, selected);
        }
    }
};

// A two-way result has no origins: in Color By Origin no bands and no origin symbols.
TEST_F(ViewModes, TwoWayResult) {
    Diff(kFirst, kSecond);
    ExpectEveryMode(kTwoWayRows, -1);
    Click(6);  // the selected band replaces the Added band and runs to the right edge
    ExpectEveryMode(kTwoWayRows, 6);
}

// The nine colours are the document's, taken as they are at each paint.
TEST_F(ViewModes, ColoursComeFromTheDocument) {
    Diff(kFirst, kSecond);
    Click(6);
    for (int slot = 0; slot < kColorSlotCount; ++slot)
        doc->colors.values[slot] = PackColor(20 + 25 * slot, 200 - 20 * slot, 90 + 15 * slot);
    ExpectEveryMode(kTwoWayRows, 6);
}

TEST_F(ViewModes, MergeWithConflicts) {
    Merge(kBase, kMine, kTheirs);
    ExpectEveryMode(kMergeRows, -1);
    Click(12);
    ExpectEveryMode(kMergeRows, 12);
}

TEST_F(ViewModes, EditedLines) {
    Diff({"same0", "old", "same1"}, {"same0", "new", "same1"});
    Click(0);
    View().ReplaceSelection("Typed \r\n");  // as Save Edits hands the edit buffer back
    ExpectEveryMode({{"Typed ", LineKind::Edited},
                     {"old", LineKind::ChangeFrom, Origin::None, false, true},
                     {"new", LineKind::ChangeTo},
                     Common("same1")},
                    -1);
}

TEST_F(ViewModes, EmptyDeletedLineShowsOnlyRuleAndSymbols) {
    Diff({"a", "", "b"}, {"a", "b"});
    const std::vector<Row> rows = {
        Common("a"), {"", LineKind::Deleted, Origin::None, false, true}, Common("b")};
    ExpectEveryMode(rows, -1);
    // The band of an empty line has no width; selected, it runs from the text origin all the same.
    const QImage shown = Shown();
    EXPECT_EQ(Px(shown, 30, RowTop(1) + 1), Colour(ColorSlot::Background));
    Click(1);
    ExpectEveryMode(rows, 1);
}

// Tab stops stand at every multiple of tab spacing × 8 measured from the text origin, in every
// mode: a leading tab puts the first character at x0 + 8 × spacing, and the band covers the
// expanded text.
TEST_F(ViewModes, TabsExpandFromTheTextOrigin) {
    struct Case {
        std::string text;
        char after;  // the character after the last tab
        int stops8;  // the tab stop it stands at with tab spacing 8
        int stops4;  // and with tab spacing 4
    };
    const std::vector<Case> cases = {{"\tH", 'H', 1, 1},
                                     {"ab\tcd", 'c', 1, 1},
                                     {"abcdefghi\tX", 'X', 2, 3},
                                     {"a\t\tb ", 'b', 2, 2}};
    std::vector<std::string> second = {"top"};
    std::vector<Row> rows = {Common("top")};
    for (const Case& c : cases) {
        second.push_back(c.text);
        rows.push_back({c.text, LineKind::Added});
    }
    Diff({"top"}, second);

    for (int spacing : {8, 4}) {
        SCOPED_TRACE(::testing::Message() << "tab spacing " << spacing);
        doc->SetTabSpacing(spacing);
        ExpectEveryMode(rows, -1);
        for (const ModeLayout& m : kModes) {
            Trigger(m.command);
            const QImage shown = Shown();
            const QRgb band = m.mode == DrawingMode::ColorByType ? Colour(ColorSlot::Added)
                                                                 : Colour(ColorSlot::Background);
            for (std::size_t i = 0; i < cases.size(); ++i) {
                const int stops = spacing == 8 ? cases[i].stops8 : cases[i].stops4;
                const int x = m.x0 + stops * spacing * kCw;
                EXPECT_EQ(CellMismatches(shown, x, RowTop(static_cast<int>(i) + 1), cases[i].after,
                                         Colour(ColorSlot::Text), band),
                          0)
                    << m.name << " \"" << cases[i].text << "\" at x " << x;
            }
        }
    }
}

// Rows of a long result, scrolled to the end: the end rule still stands 3 units below the last
// row; at the top, where the end is out of sight, no rule is drawn.
TEST_F(ViewPaint, EndRuleFollowsTheLastRowWhenScrolled) {
    const std::vector<std::string> lines = Numbered(60);
    Diff(lines, lines);
    ASSERT_GT(VBar().maximum(), 0);
    const QImage top = Shown();
    for (int y = 0; y < top.height(); ++y)
        ASSERT_NE(Px(top, 100, y), kGrey) << "y " << y;

    Key(Qt::Key_End, Qt::ControlModifier);
    ASSERT_EQ(VBar().value(), VBar().maximum());
    const QImage bottom = Shown();
    ExpectRow(bottom, kModes[0], RowTop(59), Common(lines[59]));
    ExpectEndRule(bottom, RowTop(60) + 3);
}

// The drawing modes keep the scroll position and the selection; a new result returns to the
// top-left corner with no selection.
TEST_F(ViewPaint, ModesKeepThePlaceAndANewResultLeavesIt) {
    std::vector<std::string> lines = Numbered(80);
    lines[79] += std::string(300, '=');  // wide enough to scroll sideways
    Diff(lines, lines);
    Key(Qt::Key_PageDown);
    Key(Qt::Key_Right);
    const int row = VBar().value() / Lh() + 3;
    Click(row);
    const int x = HBar().value();
    const int y = VBar().value();
    ASSERT_GT(x, 0);
    ASSERT_GT(y, 0);
    for (const ModeLayout& m : kModes) {
        Trigger(m.command);
        EXPECT_EQ(HBar().value(), x) << m.name;
        EXPECT_EQ(VBar().value(), y) << m.name;
        ExpectSelection(row, row);
    }
    Diff(lines, lines);
    EXPECT_EQ(HBar().value(), 0);
    EXPECT_EQ(VBar().value(), 0);
    ExpectSelection(-1, -1);
    EXPECT_TRUE(Checked(cmd::kPreviewOutput));
}

// Before any result and after an empty one there is nothing to draw and nothing to scroll.
TEST_F(ViewPaint, EmptyResultPaintsNothing) {
    const QRgb erased =
        View().viewport()->palette().color(View().viewport()->backgroundRole()).rgb();
    const auto expectBlank = [&] {
        EXPECT_EQ(View().DisplayLineCount(), 0);
        EXPECT_EQ(VBar().maximum(), 0);
        EXPECT_EQ(HBar().maximum(), 0);
        const QImage shown = Shown();
        int painted = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                if (Px(shown, x, y) != erased) ++painted;
        EXPECT_EQ(painted, 0);
    };
    expectBlank();
    Diff({"a"}, {"b"});
    Diff({}, {});
    expectBlank();
}

}  // namespace
}  // namespace tolvane::testing
