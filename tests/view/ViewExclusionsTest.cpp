// Show Exclusions and Include/Exclude: which rows the pane draws, how they are numbered, and what
// toggling the excluded mark shows.
#include <gtest/gtest.h>

#include <sstream>

#include "ViewFixture.h"
#include "document/OutputMode.h"

namespace tolvane::testing {
namespace {

using ViewExclusions = ViewTest;

std::vector<Row> Without(const std::vector<Row>& rows, bool (*drop)(const Row&)) {
    std::vector<Row> kept;
    for (const Row& row : rows)
        if (!drop(row)) kept.push_back(row);
    return kept;
}
bool IsExcludedRow(const Row& row) {
    return row.excluded;
}

std::vector<Row> Flipped(std::vector<Row> rows, int first, int last) {
    for (int i = first; i <= last; ++i)
        rows[i].excluded = !rows[i].excluded;
    return rows;
}

std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// Hidden excluded lines leave no gap: the included rows close up in every mode, the end rule
// follows the last of them, and showing them again brings every row back.
TEST_F(ViewExclusions, HiddenLinesLeaveNoGap) {
    Diff(kFirst, kSecond);
    Trigger(cmd::kShowExclusions);
    EXPECT_FALSE(Checked(cmd::kShowExclusions));
    EXPECT_FALSE(View().ShowsExclusions());
    const std::vector<Row> included = Without(kTwoWayRows, IsExcludedRow);
    ASSERT_EQ(View().DisplayLineCount(), static_cast<int>(included.size()));
    for (const ModeLayout& m : kModes) {
        Trigger(m.command);
        EXPECT_FALSE(Checked(cmd::kShowExclusions)) << m.name;
        ExpectRows(Shown(), m, included);
    }
    Trigger(cmd::kShowExclusions);
    EXPECT_TRUE(Checked(cmd::kShowExclusions));
    ExpectRows(Shown(), kModes[3], kTwoWayRows);
}

// The scroll height counts every stored line and one blank row, whether or not the excluded
// ones are drawn.
TEST_F(ViewExclusions, ScrollHeightCountsHiddenLines) {
    const std::vector<std::string> lines = Numbered(90);
    Diff(lines, std::vector<std::string>(lines.begin(), lines.begin() + 20));
    for (bool shown : {true, false}) {
        SCOPED_TRACE(shown ? "shown" : "hidden");
        QApplication::processEvents();
        EXPECT_EQ(View().DisplayLineCount(), shown ? 90 : 20);
        EXPECT_EQ(VBar().maximum() + Height(), Lh() * 91);
        Trigger(cmd::kShowExclusions);
    }
}

// In Preview Output with exclusions hidden the pane shows exactly the lines that plain output
// writes: the same picture as a result made of those lines alone.
TEST_F(ViewExclusions, PreviewWithHiddenExclusionsShowsThePlainOutput) {
    Diff(kFirst, kSecond);
    Click(1);  // the old version of the change goes into the output
    Trigger(cmd::kIncludeExclude);
    Click(6);  // the added line leaves it
    Trigger(cmd::kIncludeExclude);
    Trigger(cmd::kPreviewOutput);
    Trigger(cmd::kShowExclusions);
    const QImage preview = Shown();

    ASSERT_TRUE(doc->WriteOutput(dir.Path("plain"), OutputMode::Plain, ""));
    const std::vector<std::string> plain = SplitLines(ReadFile(dir.Path("plain")));
    ASSERT_EQ(plain,
              (std::vector<std::string>{"same0", " From ", "  To", "same1", "same2", "same3"}));
    std::vector<Row> rows;
    for (const std::string& line : plain)
        rows.push_back(Common(line));
    ExpectRows(preview, Layout(DrawingMode::PreviewOutput), rows);

    Diff(plain, plain);
    EXPECT_TRUE(Shown() == preview) << "differs from the plain output's own lines";
}

// Show Exclusions renumbers the rows, so it clears the selection and returns to the top-left;
// both ways.
TEST_F(ViewExclusions, ToggleClearsSelectionAndScrollsToTop) {
    std::vector<std::string> first = Numbered(80);
    first[79] += std::string(300, '=');  // wide enough to scroll sideways
    std::vector<std::string> second = first;
    second.erase(second.begin() + 5, second.begin() + 15);
    Diff(first, second);
    for (bool hiding : {true, false}) {
        SCOPED_TRACE(hiding ? "hiding" : "showing");
        Click(3);
        Key(Qt::Key_PageDown);
        Key(Qt::Key_Right);
        ASSERT_GT(VBar().value(), 0);
        ASSERT_GT(HBar().value(), 0);
        Trigger(cmd::kShowExclusions);
        EXPECT_EQ(Checked(cmd::kShowExclusions), !hiding);
        EXPECT_EQ(VBar().value(), 0);
        EXPECT_EQ(HBar().value(), 0);
        ExpectSelection(-1, -1);
        ExpectRow(Shown(), kModes[0], 0, Common(first[0]));
    }
}

// Include/Exclude applied twice to the same selection restores every line's mark; in between,
// the selected rows change only their text colour and stay selected.
TEST_F(ViewExclusions, IncludeExcludeTwiceRestoresEveryMark) {
    Diff(kFirst, kSecond);
    const QImage unselected = Shown();
    Trigger(cmd::kIncludeExclude);  // no selection: nothing happens
    EXPECT_TRUE(Shown() == unselected);
    EXPECT_FALSE(doc->IsModified());
    Press(1);
    MoveTo(6);
    Release(6);
    const QImage before = Shown();
    ExpectRows(before, kModes[0], kTwoWayRows, 1, 6);

    Trigger(cmd::kIncludeExclude);
    ExpectSelection(1, 6);
    ExpectRows(Shown(), kModes[0], Flipped(kTwoWayRows, 1, 6), 1, 6);
    Click(7);  // unselected, the flipped rows show their colours with the flipped text colour
    ExpectRows(Shown(), kModes[0], Flipped(kTwoWayRows, 1, 6), 7);
    Press(6);
    MoveTo(1);
    Release(1);

    Trigger(cmd::kIncludeExclude);
    ExpectSelection(1, 6);
    EXPECT_TRUE(Shown() == before);
}

// With exclusions hidden, the commands act on the rows as drawn: a double click selects a block
// that hidden lines split in the store, and Include/Exclude excludes exactly the selected rows,
// which disappear with the selection.
TEST_F(ViewExclusions, HiddenLinesCommandsActOnRowsAsDrawn) {
    Diff({"c0", "f1", "c1", "f2", "c2", "c3"}, {"c0", "t1", "c1", "t2", "c2", "c3"});
    std::vector<Row> stored = {Common("c0"),
                               {"f1", LineKind::ChangeFrom, Origin::None, false, true},
                               {"t1", LineKind::ChangeTo},
                               Common("c1"),
                               {"f2", LineKind::ChangeFrom, Origin::None, false, true},
                               {"t2", LineKind::ChangeTo},
                               Common("c2"),
                               Common("c3")};
    DoubleClick(2);  // shown, the two changed lines are separate blocks
    ExpectSelection(2, 2);
    Click(3);
    Trigger(cmd::kIncludeExclude);
    stored[3].excluded = true;

    Trigger(cmd::kShowExclusions);
    ExpectRows(Shown(), kModes[0], Without(stored, IsExcludedRow));
    DoubleClick(1);  // hidden, they are one run of drawn rows
    ExpectSelection(1, 2);

    Trigger(cmd::kIncludeExclude);
    stored[2].excluded = stored[5].excluded = true;
    ExpectSelection(-1, -1);
    ExpectRows(Shown(), kModes[0], {Common("c0"), Common("c2"), Common("c3")});

    Trigger(cmd::kShowExclusions);
    ExpectRows(Shown(), kModes[0], stored);
}

// Every line excluded and hidden: no row, only the end rule at the top; a press selects nothing
// and Next Diff finds nothing to go to.
TEST_F(ViewExclusions, EveryLineHidden) {
    Diff({"gone1", "gone2"}, {});
    Trigger(cmd::kShowExclusions);
    EXPECT_EQ(View().DisplayLineCount(), 0);
    const QImage shown = Shown();
    ExpectEndRule(shown, 3);
    for (int y = 5; y < shown.height(); ++y)
        ASSERT_EQ(Px(shown, 30, y), Colour(ColorSlot::Background)) << y;
    Click(0);
    ExpectSelection(-1, -1);
    QSignalSpy beeps(&View(), &CTolvaneView::Beeped);
    Trigger(cmd::kNextDiff);
    EXPECT_EQ(beeps.count(), 1);
}

}  // namespace
}  // namespace tolvane::testing
