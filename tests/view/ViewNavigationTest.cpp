// Moving through a result: Next Diff and Next Conflict, the keyboard, and the context menu.
#include <gtest/gtest.h>

#include <QMenu>
#include <QTimer>
#include <cctype>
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

struct StepCase {
    const char* name;
    bool showExclusions;
    int selected;  // the row clicked before; -1: none
    int top;       // the row at the top of the pane before the step; kBottom: scrolled down
    int nudge;     // the top row is scrolled this far out of sight
    int command;
    int first;  // the block the step selects; -1: a beep, and nothing changes
    int last;
    int topAfter;  // kStays: no scroll; kBottom: as far down as the range goes
};
constexpr int kBottom = -1;
constexpr int kStays = -2;

void PrintTo(const StepCase& c, std::ostream* os) {
    *os << c.name;
}

class ViewSteps : public ViewNavigation, public ::testing::WithParamInterface<StepCase> {};

// A step goes from the selection while any of it is in sight, else from the top of the pane:
// Next to the first difference that begins after the selection's first row (or at or below
// the top row), Previous to the last that begins before it. The block comes selected, all its
// rows; a block in sight with the row above it stays where it is, one out of sight comes to the
// top below one row of context, and the text goes back to its left edge. Nothing found: a beep,
// and nothing moves, also when the last difference lies in the last screenful.
TEST_P(ViewSteps, SelectTheBlockSteppedTo) {
    const StepCase& c = GetParam();
    LongDiff();
    const int rowsInSight = Height() / Lh();
    ASSERT_GE(rowsInSight, 25);  // the cases' "in sight" and "out of sight" hold for 25..35
    ASSERT_LE(rowsInSight, 35);
    if (!c.showExclusions) Trigger(cmd::kShowExclusions);
    if (c.selected >= 0) Click(c.selected);
    VBar().setValue(c.top == kBottom ? VBar().maximum() : c.top * Lh() + c.nudge);
    Key(Qt::Key_Right);
    const int before = VBar().value();
    const int selFirst = View().SelectionFirst();
    QSignalSpy beeps(&View(), &CTolvaneView::Beeped);

    Trigger(c.command);
    if (c.first < 0) {
        EXPECT_EQ(beeps.count(), 1);
        EXPECT_EQ(VBar().value(), before);
        ExpectSelection(selFirst, selFirst);
        return;
    }
    EXPECT_EQ(beeps.count(), 0);
    const int expectedTop = c.topAfter == kStays    ? before
                            : c.topAfter == kBottom ? VBar().maximum()
                                                    : c.topAfter * Lh();
    EXPECT_EQ(VBar().value(), expectedTop);
    EXPECT_EQ(HBar().value(), 0);
    ExpectSelection(c.first, c.last);
}

const int kNext = cmd::kNextDiff;
const int kPrevious = cmd::kPreviousDiff;

INSTANTIATE_TEST_SUITE_P(
    Cases, ViewSteps,
    ::testing::Values(
        StepCase{"from the selection to a difference in sight", true, 2, 0, 0, kNext, 10, 11,
                 kStays},
        StepCase{"from inside a difference to the next, out of sight", true, 10, 0, 0, kNext, 41,
                 41, 40},
        StepCase{"on to one whose row cannot reach the top", true, 82, 81, 0, kNext, 147, 148,
                 kBottom},
        StepCase{"the last difference in the last screenful: nothing follows", true, 147, kBottom,
                 0, kNext, -1, -1, kStays},
        StepCase{"back from the last screenful", true, 147, kBottom, 0, kPrevious, 82, 82, 81},
        StepCase{"back from inside a difference to its start", true, 11, 0, 0, kPrevious, 10, 11,
                 kStays},
        StepCase{"nothing before the first", true, 10, 0, 0, kPrevious, -1, -1, kStays},
        StepCase{"a selection out of sight: from the top row", true, 2, 60, 0, kNext, 82, 82,
                 kStays},
        StepCase{"no selection: a difference at the top row, partly in sight", true, -1, 10, 7,
                 kNext, 10, 11, 9},
        StepCase{"no selection: back from the top row", true, -1, 100, 0, kPrevious, 82, 82, 81},
        StepCase{"hidden exclusions: the deletion is passed over", false, 10, 0, 0, kNext, 80, 80,
                 79},
        StepCase{"hidden exclusions: a change shows its new line", false, 2, 0, 0, kNext, 10, 10,
                 kStays},
        StepCase{"hidden exclusions: to the last", false, 80, 79, 0, kNext, 145, 145, kBottom}),
    [](const ::testing::TestParamInfo<StepCase>& info) {
        std::string name;
        for (const char ch : std::string(info.param.name))
            name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        return name;
    });

// A merge that fits in the pane: Next Conflict selects each conflict in turn and Previous
// Conflict goes back through them, nothing scrolling; past the last and the first, a beep.
TEST_F(ViewNavigation, ConflictStepsGoThroughEveryConflictOfAShortMerge) {
    std::vector<std::string> base = Numbered(18);
    std::vector<std::string> mine = base;
    std::vector<std::string> theirs = base;
    for (int at : {2, 8, 14}) {
        mine[static_cast<std::size_t>(at)] = "F";
        theirs[static_cast<std::size_t>(at)] = "S";
    }
    Merge(base, mine, theirs);
    ASSERT_LT(View().DisplayLineCount(), Height() / Lh()) << "the merge fits in the pane";
    // Each conflict: the predecessor's line (not in the conflict), then F and S.
    const std::pair<int, int> conflicts[] = {{3, 4}, {11, 12}, {19, 20}};
    QSignalSpy beeps(&View(), &CTolvaneView::Beeped);
    for (int k = 0; k < 3; ++k) {
        Key(Qt::Key_F8);
        ExpectSelection(conflicts[k].first, conflicts[k].second);
        EXPECT_EQ(View().StepText(), QString("conflict %1 of 3").arg(k + 1));
    }
    Key(Qt::Key_F8);
    EXPECT_EQ(beeps.count(), 1);
    ExpectSelection(19, 20);
    for (int k : {1, 0}) {
        Key(Qt::Key_F8, Qt::ShiftModifier);
        ExpectSelection(conflicts[k].first, conflicts[k].second);
    }
    Key(Qt::Key_F8, Qt::ShiftModifier);
    EXPECT_EQ(beeps.count(), 2);
    EXPECT_EQ(VBar().value(), 0);
}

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

// Ctrl+F8 and Ctrl+Shift+F8 step over the conflicts no choice, Include/Exclude or edit has
// touched: resolved ones are passed over, and past the last unresolved one a beep.
TEST_F(ViewNavigation, UnresolvedConflictStepsPassOverResolvedOnes) {
    std::vector<std::string> base = Numbered(150);
    std::vector<std::string> mine = base;
    std::vector<std::string> theirs = base;
    for (int at : {10, 60, 110}) {
        mine[static_cast<std::size_t>(at)] = "F";
        theirs[static_cast<std::size_t>(at)] = "S";
    }
    Merge(base, mine, theirs);
    const std::pair<int, int> conflicts[] = {{11, 12}, {63, 64}, {115, 116}};
    Key(Qt::Key_F8);
    Key(Qt::Key_F8);
    Key(Qt::Key_1, Qt::AltModifier);  // the second resolved; the third comes selected
    VBar().setValue(0);
    Click(0);
    EXPECT_TRUE(frame->Action(cmd::kNextUnresolvedConflict)->isEnabled());
    QSignalSpy beeps(&View(), &CTolvaneView::Beeped);
    for (int k : {0, 2}) {
        Key(Qt::Key_F8, Qt::ControlModifier);
        ExpectSelection(conflicts[k].first, conflicts[k].second);
        EXPECT_EQ(View().StepText(), QString("conflict %1 of 3").arg(k + 1));
    }
    Key(Qt::Key_F8, Qt::ControlModifier);
    EXPECT_EQ(beeps.count(), 1);
    Key(Qt::Key_F8, Qt::ControlModifier | Qt::ShiftModifier);
    ExpectSelection(11, 12);
    Key(Qt::Key_F8, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(beeps.count(), 2);
    Key(Qt::Key_F8);  // Next Conflict still takes every conflict
    ExpectSelection(63, 64);
}

// In a longer merge each conflict comes selected, in sight where it was, else with the row above
// it at the top; its rows carry the red margin mark.
TEST_F(ViewNavigation, ConflictStepsBringEachConflictUp) {
    TwoConflicts();
    QSignalSpy beeps(&View(), &CTolvaneView::Beeped);
    struct Step {
        int first, last, top;
    };
    for (const auto& [first, last, top] : {Step{11, 12, 0}, Step{53, 54, 52}}) {
        Trigger(cmd::kNextConflict);
        EXPECT_EQ(VBar().value(), top * Lh());
        ExpectSelection(first, last);
        const QImage shown = Shown();
        EXPECT_EQ(Px(shown, 24, RowTop(first) + 1), kRed);
        EXPECT_EQ(Px(shown, 24, RowTop(first - 1) + 1), kGrey) << "the row above is no conflict";
    }
    Trigger(cmd::kNextConflict);
    EXPECT_EQ(beeps.count(), 1);
    Trigger(cmd::kPreviousConflict);
    ExpectSelection(11, 12);
    EXPECT_EQ(VBar().value(), 10 * Lh());
}

// The keys of the four step commands.
TEST_F(ViewNavigation, StepKeys) {
    LongDiff();
    Key(Qt::Key_F7);
    ExpectSelection(10, 11);
    Key(Qt::Key_F7);
    ExpectSelection(41, 41);
    Key(Qt::Key_F7, Qt::ShiftModifier);
    ExpectSelection(10, 11);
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
// through the result; Copy, Copy Annotated and Copy as Patch need a selection.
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
        EXPECT_EQ(texts, (QStringList{"&Copy", "Copy &Annotated", "Copy as &Patch", "-",
                                      "&Include/Exclude", "&Edit Selection", "-", "&Next Diff",
                                      "P&revious Diff", "Next C&onflict", "Pre&vious Conflict", "-",
                                      "Use &First", "Use &Second", "Use &Both", "Use Nei&ther"}));
        const bool copy = t.selected;
        EXPECT_EQ(enabled, (std::vector<bool>{copy, copy, copy, true, true, true, true, true, true,
                                              true, true, true, true, true, true, true}));
        EXPECT_EQ(position, View().viewport()->mapToGlobal(t.at));
    }
}

}  // namespace
}  // namespace tolvane::testing
