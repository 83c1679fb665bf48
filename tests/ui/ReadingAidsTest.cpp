// The reading aids of the main window: copying the selected lines, the find bar, and the status
// bar's account of where the user is.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStatusBar>

#include "support/GuiFixture.h"
#include "ui/CommandIds.h"
#include "ui/FindBar.h"
#include "ui/StatusPanes.h"

namespace tolvane::testing {
namespace {

class ReadingAids : public ActiveWindowTest {
protected:
    QString Clipboard() { return QApplication::clipboard()->text(); }
    QString Pane(StatusPanes::Pane pane) { return frame->Status().Label(pane)->text(); }
    // The Edit menu's item of that text, or null.
    QAction* EditMenuItem(const QString& text) {
        for (QAction* menu : frame->menuBar()->actions()) {
            if (menu->text() != "&Edit") continue;
            for (QAction* item : menu->menu()->actions())
                if (item->text() == text) return item;
        }
        return nullptr;
    }
    template <typename Widget>
    Widget* Find(const char* name) {
        auto* widget = frame->findChild<Widget*>(name);
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    QLineEdit* FindText() { return Find<QLineEdit>("findText"); }
    QString FindMessage() { return Find<QLabel>("findMessage")->text(); }
    int TopRow() { return View().verticalScrollBar()->value() / View().LineHeight(); }
    bool RowInSight(int row) {
        const int top = row * View().LineHeight() - View().verticalScrollBar()->value();
        return top >= 0 && top + View().LineHeight() <= View().viewport()->height();
    }
};

// Ctrl+C and the Edit menu's Copy put the selected lines' text on the clipboard; the context
// menu's Copy Annotated adds the origin and kind symbols and "|" before each line, as the
// annotated output has them. Bytes that are not UTF-8 arrive as the Latin-1 characters the
// pane shows.
TEST_F(ReadingAids, CopyPutsTheSelectedLinesOnTheClipboard) {
    Merge({"base", "old", "tail"}, {"base", "mine", "tail"}, {"base", "old", "tail", "caf\xe9"});
    // Rows: base, old (changed by the first file), mine, tail, caf\xe9 (added by the second).
    QApplication::clipboard()->clear();
    EXPECT_FALSE(frame->Action(cmd::kCopy)->isEnabled()) << "nothing selected";
    SelectRows(1, 4);
    ASSERT_TRUE(frame->Action(cmd::kCopy)->isEnabled());
    QTest::keyClick(View().viewport(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(Clipboard(), QString("old\nmine\ntail\ncaf%1\n").arg(QChar(0xE9)));

    QApplication::clipboard()->clear();
    QAction* editCopy = EditMenuItem("&Copy");
    ASSERT_NE(editCopy, nullptr) << "the Edit menu has Copy";
    editCopy->trigger();
    EXPECT_EQ(Clipboard(), QString("old\nmine\ntail\ncaf%1\n").arg(QChar(0xE9)));

    frame->Action(cmd::kCopyAnnotated)->trigger();
    EXPECT_EQ(Clipboard(), QString("<c|old\n<C|mine\n  |tail\n>+|caf%1\n").arg(QChar(0xE9)));
}

// Copy as Patch, in the Edit menu and on the right mouse button, puts the selected lines of a
// comparison on the clipboard as one hunk of its unified diff, numbered where they stand; a
// merge has none.
TEST_F(ReadingAids, CopyAsPatchCopiesTheSelectionAsAHunk) {
    Diff({"1", "2", "3", "4"}, {"1", "two", "3", "4", "five"});
    QApplication::clipboard()->clear();
    EXPECT_FALSE(frame->Action(cmd::kCopyPatch)->isEnabled()) << "nothing selected";
    SelectRows(1, 3);  // 2, two, 3
    QAction* editCopyPatch = EditMenuItem("Copy as &Patch");
    ASSERT_NE(editCopyPatch, nullptr) << "the Edit menu has Copy as Patch";
    ASSERT_TRUE(editCopyPatch->isEnabled());
    editCopyPatch->trigger();
    EXPECT_EQ(Clipboard(), "@@ -2,2 +2,2 @@\n-2\n+two\n 3\n");

    Merge({"a"}, {"b"}, {"a", "c"});
    SelectRows(0, 1);
    EXPECT_FALSE(frame->Action(cmd::kCopyPatch)->isEnabled());
}

// In edit mode Copy copies from the edit buffer, not the result.
TEST_F(ReadingAids, CopyInEditModeCopiesTheBuffer) {
    Diff({"one", "two"}, {"one", "two"});
    SelectRows(0, 1);
    frame->Action(cmd::kEditSelection)->trigger();
    ASSERT_TRUE(frame->InEditMode());
    frame->EditView()->selectAll();
    QTest::keyClick(frame->EditView(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(Clipboard(), "one\ntwo\n");
    EXPECT_FALSE(frame->Action(cmd::kFind)->isEnabled()) << "the find bar serves the result";
    frame->Action(cmd::kDiscardEdits)->trigger();
}

// Ctrl+F opens the find bar with the keyboard in it; Enter finds the next line holding the
// text after the current line, Shift+Enter and Shift+F3 the one before, F3 the next again. The
// found line is selected and brought into sight; the bar says when the search went round an
// end, or found nothing.
TEST_F(ReadingAids, FindBarStepsThroughTheMatches) {
    std::vector<std::string> lines;
    for (int i = 0; i < 200; ++i)
        lines.push_back(i % 50 == 7 ? "needle " + std::to_string(i) : "hay " + std::to_string(i));
    Diff(lines, lines);
    QTest::keyClick(frame.get(), Qt::Key_F, Qt::ControlModifier);
    ASSERT_TRUE(Find<FindBar>("FindBar")->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), FindText());
    QTest::keyClicks(FindText(), "needle");
    QTest::keyClick(FindText(), Qt::Key_Return);
    EXPECT_EQ(View().SelectionFirst(), 7);
    EXPECT_EQ(View().SelectionLast(), 7);
    struct Step {
        int key;
        Qt::KeyboardModifiers modifiers;
        int row;
        const char* message;
    };
    const std::vector<Step> steps = {
        {Qt::Key_F3, Qt::NoModifier, 57, ""},
        {Qt::Key_F3, Qt::NoModifier, 107, ""},
        {Qt::Key_F3, Qt::ShiftModifier, 57, ""},
        {Qt::Key_F3, Qt::ShiftModifier, 7, ""},
        {Qt::Key_F3, Qt::ShiftModifier, 157, "Went on from the bottom"},
        {Qt::Key_F3, Qt::NoModifier, 7, "Went on from the top"},
        {Qt::Key_Return, Qt::ShiftModifier, 157, "Went on from the bottom"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(::testing::Message() << "to row " << s.row);
        QWidget* target = s.key == Qt::Key_Return ? static_cast<QWidget*>(FindText()) : frame.get();
        QTest::keyClick(target, static_cast<Qt::Key>(s.key), s.modifiers);
        EXPECT_EQ(View().SelectionFirst(), s.row);
        EXPECT_TRUE(RowInSight(s.row));
        EXPECT_EQ(FindMessage(), s.message);
    }
    const QImage shown = View().viewport()->grab().toImage();
    const int y = 157 * View().LineHeight() - View().verticalScrollBar()->value() + 1;
    EXPECT_EQ(shown.pixel(shown.width() - 1, y) | 0xFF000000u,
              QColor(ToQColor(doc->colors[ColorSlot::Selected])).rgb())
        << "the found row is drawn selected";

    FindText()->selectAll();
    QTest::keyClicks(FindText(), "nowhere");
    QTest::keyClick(FindText(), Qt::Key_Return);
    EXPECT_EQ(FindMessage(), "Not found");
    EXPECT_EQ(View().SelectionFirst(), 157) << "nothing changes";
    QTest::keyClick(FindText(), Qt::Key_Escape);
    EXPECT_FALSE(Find<FindBar>("FindBar")->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), &View());
}

// Letter case and whole words: what each setting finds from the top of the result.
TEST_F(ReadingAids, FindMatchesCaseAndWholeWordsAsAsked) {
    Diff({"alpha", "Total = 1", "subtotal", "total", "the total."},
         {"alpha", "Total = 1", "subtotal", "total", "the total."});
    struct Case {
        const char* text;
        bool matchCase;
        bool wholeWords;
        std::vector<int> rows;  // the rows Find Next goes through, from the top
    };
    const std::vector<Case> cases = {
        {"total", false, false, {1, 2, 3, 4}}, {"total", true, false, {2, 3, 4}},
        {"total", false, true, {1, 3, 4}},     {"total", true, true, {3, 4}},
        {"TOTAL =", false, false, {1}},        {"lph", false, true, {}},
    };
    frame->Action(cmd::kFind)->trigger();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        FindText()->setText(c.text);
        Find<QCheckBox>("matchCase")->setChecked(c.matchCase);
        Find<QCheckBox>("wholeWords")->setChecked(c.wholeWords);
        QTest::mouseClick(View().viewport(), Qt::LeftButton, {}, QPoint(40, 2));  // row 0
        std::vector<int> found;
        for (std::size_t i = 0; i < c.rows.size(); ++i) {
            frame->Action(cmd::kFindNext)->trigger();
            found.push_back(View().SelectionFirst());
        }
        EXPECT_EQ(found, c.rows);
        frame->Action(cmd::kFindNext)->trigger();
        EXPECT_EQ(FindMessage(), c.rows.empty() ? "Not found" : "Went on from the top");
    }
}

// With exclusions hidden the search goes through the rows as drawn.
TEST_F(ReadingAids, FindSkipsHiddenRows) {
    Diff({"keep", "gone needle", "keep"}, {"keep", "keep", "new needle"});
    frame->Action(cmd::kShowExclusions)->trigger();
    frame->Action(cmd::kFind)->trigger();
    QTest::keyClicks(FindText(), "needle");
    QTest::keyClick(FindText(), Qt::Key_Return);
    EXPECT_EQ(doc->DisplayText(View().SelectionFirst(), false), "new needle");
}

// The status bar shows the current line in each file it is in, and, once a step went there,
// which difference or conflict of how many it is.
TEST_F(ReadingAids, StatusBarSaysWhereTheUserIs) {
    EXPECT_EQ(Pane(StatusPanes::Pane::Position), "") << "no result yet";
    // Long enough for each difference to come to the top.
    std::vector<std::string> first = {"a", "b", "c"};
    std::vector<std::string> second = {"a", "X", "c"};
    for (int i = 0; i < 100; ++i) {
        first.push_back("same " + std::to_string(i));
        second.push_back(first.back());
    }
    second.push_back("d");
    Diff(first, second);
    EXPECT_EQ(Pane(StatusPanes::Pane::Position), "Line: first 1, second 1");
    EXPECT_EQ(Pane(StatusPanes::Pane::Step), "");
    SelectRows(2, 2);
    EXPECT_EQ(Pane(StatusPanes::Pane::Position), "Line: second 2");
    SelectRows(1, 1);
    EXPECT_EQ(Pane(StatusPanes::Pane::Position), "Line: first 2");
    SelectRows(0, 0);
    frame->Action(cmd::kNextDiff)->trigger();
    EXPECT_EQ(Pane(StatusPanes::Pane::Step), "difference 1 of 2");
    frame->Action(cmd::kNextDiff)->trigger();
    EXPECT_EQ(Pane(StatusPanes::Pane::Step), "difference 2 of 2");

    Merge({"a", "b", "c"}, {"a", "F", "c"}, {"a", "S", "c"});
    EXPECT_EQ(Pane(StatusPanes::Pane::Position), "Line: predecessor 1, first 1, second 1");
    EXPECT_EQ(Pane(StatusPanes::Pane::Step), "") << "a new result forgets the step";
    frame->Action(cmd::kNextConflict)->trigger();
    EXPECT_EQ(Pane(StatusPanes::Pane::Step), "conflict 1 of 1");
    // The prompts still show in the message pane.
    frame->Action(cmd::kDiff)->showStatusText(frame.get());
    EXPECT_EQ(frame->statusBar()->currentMessage(), "Display the differences between two files");
    EXPECT_TRUE(Find<QLabel>("positionPane")->isVisible());
}

}  // namespace
}  // namespace tolvane::testing
