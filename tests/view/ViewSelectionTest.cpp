// Selecting rows with the mouse: presses, drags, Shift+presses from the anchor, double clicks on
// blocks; checked in the selection fields and in the rows the screen shows selected.
#include <gtest/gtest.h>

#include <QStatusBar>
#include <cctype>
#include <ostream>

#include "ViewFixture.h"

namespace tolvane::testing {
namespace {

// Rows 0-3 common, 4-9 one block of deleted lines, 10-11 common.
const std::vector<std::string> kWithBlock = {"c0", "c1", "c2", "c3", "d4",  "d5",
                                             "d6", "d7", "d8", "d9", "c10", "c11"};
const std::vector<std::string> kWithoutBlock = {"c0", "c1", "c2", "c3", "c10", "c11"};
constexpr int kBelowLastRow = 14;

enum class Do {
    Press,
    ShiftPress,
    Move,  // with the button down
    Release,
    Click,
    ShiftClick,
    DoubleClick,
    Hover,           // the pointer moves over the pane with no button down
    ReleaseOutside,  // the button comes up over another widget
    LoseFocus,
    ClearSelection,  // Show Exclusions twice: no selection, the anchor where it was
    IncludeExclude,
};

struct Step {
    Do action;
    int row;
    int first;  // the selection afterwards
    int last;
};

struct Scenario {
    const char* name;
    std::vector<Step> steps;
};

void PrintTo(const Scenario& s, std::ostream* os) {
    *os << s.name;
}

const Scenario kScenarios[] = {
    {"drag down, back to the anchor and above it",
     {{Do::Press, 5, 5, 5},
      {Do::Move, 8, 5, 8},
      {Do::Move, 5, 5, 5},
      {Do::Move, 3, 3, 5},
      {Do::Release, 3, 3, 5},
      {Do::Hover, 9, 3, 5}}},
    {"shift press spans from the anchor",
     {{Do::Click, 2, 2, 2},
      {Do::ShiftClick, 6, 2, 6},
      {Do::ShiftClick, 0, 0, 2},
      {Do::ShiftPress, 9, 2, 9},
      {Do::Move, 7, 2, 7},
      {Do::Release, 7, 2, 7},
      {Do::Hover, 11, 2, 7}}},
    {"shift press without a selection is a plain press and moves the anchor",
     {{Do::Click, 2, 2, 2},
      {Do::ClearSelection, 0, -1, -1},
      {Do::ShiftClick, 6, 6, 6},
      {Do::ShiftClick, 9, 6, 9}}},
    {"a press below the last row selects the last row",
     {{Do::Click, kBelowLastRow, 11, 11},
      {Do::Press, 1, 1, 1},
      {Do::Move, kBelowLastRow, 1, 11},
      {Do::Release, kBelowLastRow, 1, 11},
      {Do::DoubleClick, kBelowLastRow, 10, 11}}},
    {"a double click selects a partly included block; shift press then spans from the anchor",
     {{Do::Click, 6, 6, 6},
      {Do::IncludeExclude, 0, 6, 6},
      {Do::DoubleClick, 7, 4, 9},
      {Do::ShiftClick, 4, 4, 7},
      {Do::ShiftClick, 9, 7, 9},
      {Do::DoubleClick, 2, 0, 3}}},
    {"losing the focus ends a drag",
     {{Do::Press, 5, 5, 5},
      {Do::Move, 7, 5, 7},
      {Do::LoseFocus, 0, 5, 7},
      {Do::Move, 9, 5, 7},
      {Do::Release, 9, 5, 7}}},
    {"the drag goes on after a release outside the pane",
     {{Do::Press, 5, 5, 5},
      {Do::Move, 7, 5, 7},
      {Do::ReleaseOutside, 0, 5, 7},
      {Do::Hover, 2, 2, 5},
      {Do::Release, 9, 5, 9},
      {Do::Hover, 3, 5, 9}}},
};

class ViewSelection : public ViewTest, public ::testing::WithParamInterface<Scenario> {
protected:
    void Run(const Step& step) {
        switch (step.action) {
            case Do::Press:
                Press(step.row);
                break;
            case Do::ShiftPress:
                Press(step.row, Qt::ShiftModifier);
                break;
            case Do::Move:
                MoveTo(step.row);
                break;
            case Do::Release:
                Release(step.row);
                break;
            case Do::Click:
                Click(step.row);
                break;
            case Do::ShiftClick:
                Click(step.row, Qt::ShiftModifier);
                break;
            case Do::DoubleClick:
                DoubleClick(step.row);
                break;
            case Do::Hover:
                Hover(step.row);
                break;
            case Do::ReleaseOutside:
                QTest::mouseRelease(frame->statusBar(), Qt::LeftButton);
                break;
            case Do::LoseFocus:
                ASSERT_TRUE(View().hasFocus());
                View().clearFocus();
                break;
            case Do::ClearSelection:
                Trigger(cmd::kShowExclusions);
                Trigger(cmd::kShowExclusions);
                break;
            case Do::IncludeExclude:
                Trigger(cmd::kIncludeExclude);
                break;
        }
    }

    // A pointer movement with no button down, as the platform delivers it.
    void Hover(int row) {
        QMouseEvent move(QEvent::MouseMove, RowPoint(row),
                         View().viewport()->mapToGlobal(RowPoint(row)), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(View().viewport(), &move);
    }
};

TEST_P(ViewSelection, Steps) {
    Diff(kWithBlock, kWithoutBlock);
    ExpectSelection(-1, -1);
    int index = 0;
    for (const Step& step : GetParam().steps) {
        SCOPED_TRACE(::testing::Message() << "step " << index++ << ", row " << step.row);
        Run(step);
        ExpectSelection(step.first, step.last);
    }
}

INSTANTIATE_TEST_SUITE_P(Scenarios, ViewSelection, ::testing::ValuesIn(kScenarios),
                         [](const ::testing::TestParamInfo<Scenario>& info) {
                             std::string name;
                             for (const char* p = info.param.name; *p; ++p)
                                 if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
                             return name;
                         });

// A double click selects the block and the Selected band covers exactly its rows, the rows of
// the included line too.
using ViewBlocks = ViewTest;

TEST_F(ViewBlocks, DoubleClickedBlockIsDrawnSelected) {
    Diff(kWithBlock, kWithoutBlock);
    Click(6);
    Trigger(cmd::kIncludeExclude);
    DoubleClick(7);
    std::vector<Row> rows;
    for (const std::string& text : kWithBlock)
        rows.push_back(Common(text));
    for (int i = 4; i <= 9; ++i)
        rows[i] = {kWithBlock[i], LineKind::Deleted, Origin::None, false, i != 6};
    ExpectRows(Shown(), kModes[0], rows, 4, 9);
}

// In a scrolled pane the pointer's row counts from the scroll position, also when the pane
// scrolls under a drag; keys scroll without touching the selection, and the rows repainted for
// the selection are the scrolled ones.
TEST_F(ViewBlocks, DragInAScrolledPane) {
    const std::vector<std::string> lines = Numbered(100);
    Diff(lines, lines);
    VBar().setValue(30 * Lh() + 4);
    Press(32);
    ExpectSelection(32, 32);
    MoveTo(36);
    ExpectSelection(32, 36);
    Key(Qt::Key_Down);
    Key(Qt::Key_Down);
    ExpectSelection(32, 36);
    MoveTo(31);
    ExpectSelection(31, 32);
    Release(31);
    ExpectSelection(31, 32);
}

}  // namespace
}  // namespace tolvane::testing
