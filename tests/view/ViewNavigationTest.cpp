// Moving through a result: Next Diff and Next Conflict, the keyboard, and the context menu.
#include <gtest/gtest.h>

#include <QMenu>
#include <QTimer>
#include <functional>
#include <ostream>

#include "ViewFixture.h"

namespace tolvane::testing {
namespace {

// 150 lines: L010 changed (stored rows 10-11), L040 deleted (row 41), ADD inserted after L080
// (row 82), L145 changed (rows 147-148), 153 stored rows. With exclusions hidden the rows are
// the second file's lines: N010 at 10, ADD at 80, N145 at 145. L100 runs on for 300 characters,
// so the result scrolls sideways.
class ViewNavigation : public ViewTest {
protected:
    void LongDiff() {
        std::vector<std::string> first = Numbered(150);
        first[100] += std::string(300, '=');
        std::vector<std::string> second = first;
        second[10] = "N010";
        second[145] = "N145";
        second.insert(second.begin() + 81, "ADD");
        second.erase(second.begin() + 40);
        Diff(first, second);
        ASSERT_EQ(View().DisplayLineCount(), 153);
    }
};

struct NextDiffCase {
    bool showExclusions;
    int top;        // the row at the top of the pane before; -1: scrolled to the bottom
    int found;      // the row Next Diff brings up
    LineKind kind;  // what that row is
    int nudge = 0;  // the top row is scrolled this far out of sight
};

void PrintTo(const NextDiffCase& c, std::ostream* os) {
    *os << (c.showExclusions ? "shown" : "hidden") << ", top row " << c.top << " +" << c.nudge
        << " -> row " << c.found;
}

class ViewNextDiff : public ViewNavigation, public ::testing::WithParamInterface<NextDiffCase> {};

// Next Diff passes over the rest of the difference the top row is in, then over common rows,
// and brings the next difference's first row to the top, or as near it as the scroll range
// allows; it leaves the selection alone and scrolls back to the left edge.
TEST_P(ViewNextDiff, BringsTheNextDifferenceUp) {
    const NextDiffCase& c = GetParam();
    LongDiff();
    if (!c.showExclusions) Trigger(cmd::kShowExclusions);
    Click(2);
    VBar().setValue(c.top < 0 ? VBar().maximum() : c.top * Lh() + c.nudge);
    Key(Qt::Key_Right);
    QSignalSpy beeps(&View(), &CTolvaneView::Beeped);

    Trigger(cmd::kNextDiff);
    EXPECT_EQ(beeps.count(), 0);
    EXPECT_EQ(VBar().value(), std::min(c.found * Lh(), VBar().maximum()));
    EXPECT_EQ(HBar().value(), 0);
    EXPECT_EQ(View().SelectionFirst(), 2);
    EXPECT_EQ(View().SelectionLast(), 2);
    const QImage shown = Shown();
    EXPECT_EQ(Px(shown, 30, RowTop(c.found) + 1), KindColour(c.kind));
    if (RowTop(c.found) > 0) {
        EXPECT_EQ(Px(shown, 30, RowTop(c.found) - 1), Colour(ColorSlot::Background));
    }
    EXPECT_TRUE(shown == Grab().convertToFormat(shown.format()));
    if (c.found * Lh() > VBar().maximum()) {
        // Short of the top, the top row is still above the difference: it is found again.
        Trigger(cmd::kNextDiff);
        EXPECT_EQ(beeps.count(), 0);
        EXPECT_EQ(VBar().value(), VBar().maximum());
        EXPECT_TRUE(Shown() == shown);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ViewNextDiff,
                         ::testing::Values(NextDiffCase{true, 0, 10, LineKind::ChangeFrom},
                                           NextDiffCase{true, 10, 41, LineKind::Deleted},
                                           NextDiffCase{true, 11, 41, LineKind::Deleted},
                                           // a top row only partly in sight counts all the same
                                           NextDiffCase{true, 9, 10, LineKind::ChangeFrom, 14},
                                           NextDiffCase{true, 10, 41, LineKind::Deleted, 7},
                                           NextDiffCase{true, 41, 82, LineKind::Added},
                                           NextDiffCase{true, 60, 82, LineKind::Added},
                                           // cannot reach the top; again, it is found again
                                           NextDiffCase{true, 82, 147, LineKind::ChangeFrom},
                                           NextDiffCase{true, -1, 147, LineKind::ChangeFrom},
                                           // the hidden deletion is passed over
                                           NextDiffCase{false, 0, 10, LineKind::ChangeTo},
                                           NextDiffCase{false, 10, 80, LineKind::Added},
                                           NextDiffCase{false, 80, 145, LineKind::ChangeTo}));

// Nothing but common rows after the top row, or no conflict at all in a two-way result: a beep,
// and nothing moves.
TEST_F(ViewNavigation, NothingFollowingBeeps) {
    const std::vector<std::string> first = Numbered(150);
    std::vector<std::string> second = first;
    second[10] = "N010";
    Diff(first, second);
    struct Case {
        int command;
        int top;
    };
    for (const Case& c :
         {Case{cmd::kNextDiff, 12}, Case{cmd::kNextDiff, 50}, Case{cmd::kNextConflict, 0}}) {
        SCOPED_TRACE(::testing::Message() << "command " << c.command << " from row " << c.top);
        Click(3);
        VBar().setValue(c.top * Lh());
        const QImage before = Shown();
        QSignalSpy beeps(&View(), &CTolvaneView::Beeped);
        Trigger(c.command);
        EXPECT_EQ(beeps.count(), 1);
        EXPECT_EQ(VBar().value(), c.top * Lh());
        EXPECT_EQ(View().SelectionFirst(), 3);
        EXPECT_TRUE(Shown() == before);
    }
}

// Next Conflict stops at the first row of each conflict region of a merge, then beeps.
TEST_F(ViewNavigation, NextConflictStepsThroughConflictRegions) {
    TwoConflicts();
    QSignalSpy beeps(&View(), &CTolvaneView::Beeped);
    for (int expected : {11, 53}) {
        Trigger(cmd::kNextConflict);
        EXPECT_EQ(VBar().value(), expected * Lh());
        const QImage shown = Shown();
        EXPECT_EQ(Px(shown, 24, 1), kRed) << "the row at the top is in conflict";
        EXPECT_EQ(Px(shown, 24, RowTop(expected + 2) + 1), kGrey) << "the region has two rows";
    }
    EXPECT_EQ(beeps.count(), 0);
    Trigger(cmd::kNextConflict);
    EXPECT_EQ(beeps.count(), 1);
    EXPECT_EQ(VBar().value(), 53 * Lh());
}

// Previous Diff mirrors Next Diff: it passes back over the difference (or the common rows) the
// top row is in and the rows before it, and brings the first row of the difference before to
// the top; at the first difference it beeps and nothing moves, as Next Diff does at the last.
TEST_F(ViewNavigation, PreviousDiffMirrorsNextDiff) {
    LongDiff();
    struct Case {
        bool showExclusions;
        int top;
        int found;  // -1: a beep
    };
    const std::vector<Case> cases = {
        {true, 100, 82}, {true, 82, 41},  {true, 60, 41},  {true, 41, 10},
        {true, 11, -1},  {true, 10, -1},  {true, 0, -1},   {false, 100, 80},
        {false, 80, 10}, {false, 12, 10}, {false, 10, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << (c.showExclusions ? "shown" : "hidden") << ", top " << c.top);
        if (View().ShowsExclusions() != c.showExclusions) Trigger(cmd::kShowExclusions);
        VBar().setValue(c.top * Lh());
        QSignalSpy beeps(&View(), &CTolvaneView::Beeped);
        Trigger(cmd::kPreviousDiff);
        EXPECT_EQ(beeps.count(), c.found < 0 ? 1 : 0);
        EXPECT_EQ(VBar().value(), (c.found < 0 ? c.top : c.found) * Lh());
    }
}

// Stepping both ways through a merge's conflicts stops at each region's first row, and beeps
// past the first and the last.
TEST_F(ViewNavigation, PreviousConflictStepsBack) {
    TwoConflicts();
    QSignalSpy beeps(&View(), &CTolvaneView::Beeped);
    VBar().setValue(VBar().maximum());
    for (int expected : {53, 11}) {
        Trigger(cmd::kPreviousConflict);
        EXPECT_EQ(VBar().value(), expected * Lh());
    }
    Trigger(cmd::kPreviousConflict);
    EXPECT_EQ(beeps.count(), 1);
    Trigger(cmd::kNextConflict);
    EXPECT_EQ(VBar().value(), 53 * Lh());
}

// The keys of the four step commands.
TEST_F(ViewNavigation, StepKeys) {
    LongDiff();
    Key(Qt::Key_F7);
    EXPECT_EQ(VBar().value(), 10 * Lh());
    Key(Qt::Key_F7);
    EXPECT_EQ(VBar().value(), 41 * Lh());
    Key(Qt::Key_F7, Qt::ShiftModifier);
    EXPECT_EQ(VBar().value(), 10 * Lh());
    QSignalSpy beeps(&View(), &CTolvaneView::Beeped);
    Key(Qt::Key_F8);  // a comparison has no conflicts
    Key(Qt::Key_F8, Qt::ShiftModifier);
    EXPECT_EQ(beeps.count(), 2);
}

// An empty result: no row to select, nothing to step to, no beep, nothing to scroll.
TEST_F(ViewNavigation, EmptyResultIgnoresEverything) {
    Diff({}, {});
    QSignalSpy beeps(&View(), &CTolvaneView::Beeped);
    Click(0);
    DoubleClick(0);
    Trigger(cmd::kNextDiff);
    Trigger(cmd::kNextConflict);
    Key(Qt::Key_End);
    Key(Qt::Key_PageDown);
    EXPECT_EQ(beeps.count(), 0);
    EXPECT_EQ(View().SelectionFirst(), -1);
    EXPECT_EQ(View().SelectionLast(), -1);
    EXPECT_EQ(VBar().value(), 0);
    EXPECT_EQ(HBar().value(), 0);
}

struct KeyCase {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    int dx;  // the scroll moves: in character widths, rows or pages; kToStart / kToEnd
    int dy;
    bool pages;
};
constexpr int kToStart = -10000;
constexpr int kToEnd = 10000;

void PrintTo(const KeyCase& c, std::ostream* os) {
    *os << c.name;
}

class ViewKeys : public ViewNavigation, public ::testing::WithParamInterface<KeyCase> {};

// Each key scrolls by its step from the middle of a long, wide result; the selection stays, and
// the screen shows the result at the new position.
TEST_P(ViewKeys, Scroll) {
    const KeyCase& c = GetParam();
    LongDiff();
    Trigger(cmd::kColorByType);  // a relayout fixes the page size of the pane as it is now
    const int page = Height() - 2 * Lh() - 3;
    Click(31);
    const int startX = 3 * kCw;
    const int startY = 30 * Lh() + 4;
    HBar().setValue(startX);
    VBar().setValue(startY);
    const auto target = [](int start, int delta, int step, int max) {
        if (delta == kToStart) return 0;
        if (delta == kToEnd) return max;
        return start + delta * step;
    };
    const int x = target(startX, c.dx, kCw, HBar().maximum());
    const int y = target(startY, c.dy, c.pages ? page : Lh(), VBar().maximum());

    Key(c.key, c.modifiers);
    EXPECT_EQ(HBar().value(), x);
    EXPECT_EQ(VBar().value(), y);
    EXPECT_EQ(View().SelectionFirst(), 31);
    EXPECT_EQ(View().SelectionLast(), 31);
    const QImage shown = Shown();
    EXPECT_TRUE(shown == Grab().convertToFormat(shown.format())) << "stale pixels after scrolling";
    // The margin rule (document x 22 to 25) moves with the horizontal scroll.
    if (x <= 24) {
        EXPECT_EQ(Px(shown, 24 - x, 0), kGrey);
        EXPECT_EQ(Px(shown, 27 - x, 0), Colour(ColorSlot::Background));
    }
}

const Qt::KeyboardModifiers kNone = Qt::NoModifier;
const Qt::KeyboardModifiers kCtrl = Qt::ControlModifier;

INSTANTIATE_TEST_SUITE_P(
    Table, ViewKeys,
    ::testing::Values(KeyCase{"PageUp", Qt::Key_PageUp, kNone, 0, -1, true},
                      KeyCase{"CtrlPageUp", Qt::Key_PageUp, kCtrl, 0, -1, true},
                      KeyCase{"PageDown", Qt::Key_PageDown, kNone, 0, 1, true},
                      KeyCase{"CtrlPageDown", Qt::Key_PageDown, kCtrl, 0, 1, true},
                      KeyCase{"Home", Qt::Key_Home, kNone, kToStart, 0, false},
                      KeyCase{"CtrlHome", Qt::Key_Home, kCtrl, 0, kToStart, false},
                      KeyCase{"End", Qt::Key_End, kNone, kToEnd, 0, false},
                      KeyCase{"CtrlEnd", Qt::Key_End, kCtrl, 0, kToEnd, false},
                      KeyCase{"Left", Qt::Key_Left, kNone, -1, 0, false},
                      KeyCase{"CtrlLeft", Qt::Key_Left, kCtrl, -1, 0, false},
                      KeyCase{"Right", Qt::Key_Right, kNone, 1, 0, false},
                      KeyCase{"CtrlRight", Qt::Key_Right, kCtrl, 1, 0, false},
                      KeyCase{"Up", Qt::Key_Up, kNone, 0, -1, false},
                      KeyCase{"CtrlUp", Qt::Key_Up, kCtrl, 0, -1, false},
                      KeyCase{"Down", Qt::Key_Down, kNone, 0, 1, false},
                      KeyCase{"CtrlDown", Qt::Key_Down, kCtrl, 0, 1, false}),
    [](const ::testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

// The page is the pane's height less two rows and 3 units, as the pane is now: a resize, or a
// window sized only after its first result (as at a start with files named), moves the next
// page by the new height.
TEST_F(ViewNavigation, PageSizeFollowsThePane) {
    frame->resize(800, 300);
    QApplication::processEvents();
    LongDiff();  // laid out in the small window
    frame->resize(800, 600);
    QApplication::processEvents();
    const int tall = Height() - 2 * Lh() - 3;
    Key(Qt::Key_PageDown);
    EXPECT_EQ(VBar().value(), tall);
    frame->resize(800, 400);
    QApplication::processEvents();
    const int shorter = Height() - 2 * Lh() - 3;
    ASSERT_LT(shorter, tall);
    Key(Qt::Key_PageDown);
    EXPECT_EQ(VBar().value(), tall + shorter);
    Key(Qt::Key_PageUp);
    EXPECT_EQ(VBar().value(), tall);
}

// The horizontal range covers the widest row, in the font and tab spacing in use, with one
// character's room after it; when every row fits, nothing scrolls.
TEST_F(ViewNavigation, HorizontalRangeCoversTheWidestRow) {
    Diff(kFirst, kSecond);
    Key(Qt::Key_End);
    EXPECT_EQ(HBar().maximum(), 0) << "short rows fit the pane";
    EXPECT_EQ(HBar().value(), 0);

    std::vector<std::string> second = kSecond;
    second.push_back(std::string(300, '#') + "\t|");
    Diff(kFirst, second);
    for (int spacing : {8, 4}) {
        SCOPED_TRACE(::testing::Message() << "tab spacing " << spacing);
        doc->SetTabSpacing(spacing);
        Trigger(cmd::kColorByType);
        const int textEnd = 30 + TextWidth(second.back());
        EXPECT_EQ(HBar().maximum() + Width(), textEnd + kCw);
        Key(Qt::Key_PageDown);
        Key(Qt::Key_End, Qt::ControlModifier);
        EXPECT_EQ(VBar().value(), 0) << "every row fits: nothing to scroll down";
        Key(Qt::Key_End);
        EXPECT_EQ(HBar().value(), HBar().maximum());
        const QImage shown = Shown();
        const int row = RowTop(8) + 1;
        const int end = textEnd - HBar().value();
        EXPECT_EQ(Px(shown, end - 1, row), Colour(ColorSlot::Added)) << "the long row's band";
        EXPECT_EQ(Px(shown, end, row), Colour(ColorSlot::Background)) << "past its end";
        Key(Qt::Key_Home);
    }
    Click(2);
    Key(Qt::Key_End);
    EXPECT_EQ(Px(Shown(), Width() - 1, RowTop(2) + 1), Colour(ColorSlot::Selected))
        << "the selected band runs to the right edge, scrolled or not";
}

// Shift+F10 opens the pane's menu 5 units in from its top-left corner, a right click opens it
// under the pointer. It offers the commands that act on the selection and those that step
// through the result; Copy and Copy Annotated need a selection.
TEST_F(ViewNavigation, ContextMenuOffersTheSelectionAndStepCommands) {
    Diff(kFirst, kSecond);
    struct Opener {
        const char* name;
        std::function<void()> open;
        QPoint at;  // in the pane
        bool selected;
    };
    const std::vector<Opener> openers = {
        {"Shift+F10", [this] { Key(Qt::Key_F10, Qt::ShiftModifier); }, QPoint(5, 5), false},
        {"right click",
         [this] {
             QContextMenuEvent request(QContextMenuEvent::Mouse, QPoint(200, 40),
                                       View().viewport()->mapToGlobal(QPoint(200, 40)));
             QApplication::sendEvent(View().viewport(), &request);
         },
         QPoint(200, 40), true},
    };
    for (const Opener& t : openers) {
        SCOPED_TRACE(t.name);
        if (t.selected) Click(2);
        QStringList texts;
        std::vector<bool> enabled;
        QPoint position;
        bool seen = false;
        QTimer::singleShot(0, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu) return;
            seen = true;
            position = menu->pos();
            for (QAction* action : menu->actions()) {
                texts << (action->isSeparator() ? "-" : action->text());
                enabled.push_back(action->isEnabled());
            }
            menu->close();
        });
        t.open();
        QApplication::processEvents();
        ASSERT_TRUE(seen) << "no menu popped up";
        EXPECT_EQ(texts, (QStringList{"&Copy", "Copy &Annotated", "-", "Include/Exclude",
                                      "Edit Selection", "-", "Next Diff", "Previous Diff",
                                      "Next Conflict", "Previous Conflict", "-", "Use First",
                                      "Use Second", "Use Both", "Use Neither"}));
        const bool copy = t.selected;
        EXPECT_EQ(enabled, (std::vector<bool>{copy, copy, true, true, true, true, true, true, true,
                                              true, true, true, true, true, true}));
        EXPECT_EQ(position, View().viewport()->mapToGlobal(t.at));
    }
}

}  // namespace
}  // namespace tolvane::testing
