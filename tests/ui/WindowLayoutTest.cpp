// The main window's layout: its bars show what they hold whole at the default size, nothing
// overlaps at the least size, and the first size fits the screen.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>

#include "support/GuiFixture.h"
#include "ui/CommandIds.h"
#include "ui/ResultsBar.h"
#include "ui/StatusPanes.h"
#include "ui/WindowedStartup.h"

namespace tolvane::testing {
namespace {

// Each test sets a size, lets the layout settle and then measures the widgets as they stand. The
// checks are soft expectations, so one run names every field that is cut or out of place.
class WindowLayout : public ActiveWindowTest {
protected:
    // Big counts, as a long result has them.
    void ShowBigCounts() {
        frame->Pane().UpdateResultsBar(
            {"base.c", "first.c", "second.c", "200800", "123456", "1999999"});
        // The unresolved count is set by a call of its own, apart from the six texts above.
        frame->Results().SetUnresolved("123456");
    }
    void Settle(const QSize& size) {
        frame->resize(size);
        // Handling a resize can post further layout events, so the queue is run several times
        // before any geometry is read.
        for (int k = 0; k < 3; ++k)
            QApplication::processEvents();
    }
    // The room a field has for text: its frame and the line edit's own margins off.
    static int TextRoom(const QLineEdit* field) {
        // The frame is taken off on both sides: a contents width of 60 with a frame of 2 leaves 60
        // - 4 - 4 = 52 for text.
        const int frameWidth = field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
        return field->contentsRect().width() - 2 * frameWidth - 4;
    }
    static void ExpectWhole(const QLineEdit* field) {
        EXPECT_LE(field->fontMetrics().horizontalAdvance(field->text()), TextRoom(field))
            << field->objectName().toStdString() << " cuts " << field->text().toStdString();
    }
    static void ExpectWhole(const QLabel* label) {
        const QMargins m = label->contentsMargins();
        EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()),
                  label->width() - m.left() - m.right())
            << label->objectName().toStdString() << " cuts " << label->text().toStdString();
    }
    // No two of the widgets shown overlap, and each lies within its parent.
    static void ExpectApart(const QList<QWidget*>& widgets, const QWidget& parent) {
        // A hidden widget keeps its old geometry, which would count as a false overlap, so only
        // visible ones are compared. Geometries are relative to the parent, so the widgets must be
        // direct children of the one given.
        QList<QWidget*> shown;
        for (QWidget* w : widgets) {
            if (w->isVisible()) shown << w;
        }
        for (int i = 0; i < shown.size(); ++i) {
            EXPECT_TRUE(parent.rect().contains(shown[i]->geometry()))
                << shown[i]->objectName().toStdString() << " leaves its bar";
            // Starting at i + 1 takes each pair once and never a widget with itself. Neighbours
            // that only touch pass: one covering pixels 0 to 9 does not intersect one that begins
            // at 10.
            for (int j = i + 1; j < shown.size(); ++j) {
                EXPECT_FALSE(shown[i]->geometry().intersects(shown[j]->geometry()))
                    << shown[i]->objectName().toStdString() << " overlaps "
                    << shown[j]->objectName().toStdString();
            }
        }
    }
    // The status panes shown show their whole texts, and where the user is always shows.
    void ExpectStatusWhole() {
        // Panes may be hidden when room is short, so a hidden one is passed over here. Position
        // and Step are checked by name below, since a hidden or empty label would otherwise go
        // unnoticed.
        for (QLabel* label : frame->statusBar()->findChildren<QLabel*>()) {
            if (label->isVisible()) ExpectWhole(label);
        }
        for (StatusPanes::Pane pane : {StatusPanes::Pane::Position, StatusPanes::Pane::Step}) {
            const QLabel* label = frame->Status().Label(pane);
            EXPECT_TRUE(label->isVisible()) << label->objectName().toStdString();
            EXPECT_FALSE(label->text().isEmpty()) << label->objectName().toStdString();
        }
    }
    void ExpectResultsBarWhole() {
        ResultsBar& bar = frame->Results();
        // Deeper children are left out because they lie inside their own container and would count
        // as overlapping it.
        ExpectApart(bar.findChildren<QWidget*>(Qt::FindDirectChildrenOnly), bar);
        for (const QLineEdit* count : {bar.differences, bar.conflicts, bar.lines, bar.unresolved})
            ExpectWhole(count);
        for (const QLabel* label : bar.findChildren<QLabel*>()) {
            if (label->isVisible()) ExpectWhole(label);
        }
    }
};

TEST_F(WindowLayout, AtTheDefaultSizeTheBarsShowTheirWholeTexts) {
    Merge({"a", "b", "c"}, {"a", "B1", "c"}, {"a", "B2", "c"});
    QTest::keyClick(View().viewport(), Qt::Key_F8);
    ShowBigCounts();
    Settle(QSize(700, 600));
    EXPECT_FALSE(frame->Results().Narrow()) << "the three rows fit";
    ExpectResultsBarWhole();
    for (StatusPanes::Pane pane :
         {StatusPanes::Pane::Position, StatusPanes::Pane::Step, StatusPanes::Pane::Formats,
          StatusPanes::Pane::Caps, StatusPanes::Pane::Num, StatusPanes::Pane::Scroll}) {
        const QLabel* label = frame->Status().Label(pane);
        // An empty text fits any width, so the measurement below would prove nothing without this
        // check.
        ASSERT_FALSE(label->text().isEmpty()) << label->objectName().toStdString();
        EXPECT_TRUE(label->isVisible()) << label->objectName().toStdString() << " gave way";
        ExpectWhole(label);
    }
    // Wide labels can raise a window's least width, and the texts would then fit only because the
    // window had grown past the 700 asked for.
    EXPECT_EQ(frame->width(), 700) << "the status bar did not widen the window";
}

// With one tab or with the tab bar showing.
TEST_F(WindowLayout, AtTheLeastSizeNothingOverlaps) {
    Merge({"a", "b", "c"}, {"a", "B1", "c"}, {"a", "B2", "c"});
    QTest::keyClick(View().viewport(), Qt::Key_F8);
    ShowBigCounts();
    for (const int tabs : {1, 2}) {
        SCOPED_TRACE(tabs);
        if (tabs == 2) {
            // The second round adds a tab so that the tab bar takes its share of the height, then
            // goes back to the merge, whose counts and rows are the ones measured.
            frame->Action(cmd::kNewTab)->trigger();
            frame->Action(cmd::kPreviousTab)->trigger();
        }
        Settle(frame->minimumSize());
        ExpectStatusWhole();
        // Had the contents needed more room than the stated minimum, the window would be larger
        // than asked and the checks would measure the wrong size.
        EXPECT_EQ(frame->size(), frame->minimumSize());
        EXPECT_LT(frame->minimumWidth(), 640) << "room at twice the scale on a small screen";
        EXPECT_TRUE(frame->Results().Narrow());
        ExpectResultsBarWhole();
        EXPECT_GE(View().viewport()->height(), 3 * View().LineHeight()) << "the pane shows rows";
        // Back at the default width the bar stands in its three rows again.
        Settle(QSize(700, 600));
        EXPECT_FALSE(frame->Results().Narrow());
    }
}

TEST_F(WindowLayout, TheFirstSizeFitsTheScreen) {
    const QRect room = frame->screen()->availableGeometry();
    // Twice the available height cannot fit on any screen, so the height has to be cut while the
    // width of 700 is kept. The frame geometry is compared because the title bar and borders must
    // fit as well.
    PlaceFirst(*frame, QSize(700, room.height() * 2));
    EXPECT_TRUE(room.contains(frame->frameGeometry()))
        << frame->frameGeometry().height() << " high on a room " << room.height() << " high";
    EXPECT_EQ(frame->width(), 700);
    // Slightly above the minimum, so the least size does not alter it and any change would come
    // from the placing.
    const QSize fits = frame->minimumSize() + QSize(10, 10);
    PlaceFirst(*frame, fits);
    EXPECT_EQ(frame->size(), fits) << "a size that fits is kept";
}

}  // namespace
}  // namespace tolvane::testing
