// The result view's input: mouse selection from an anchor, double-click blocks, keyboard
// scrolling and the context menu.
#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>

#include <algorithm>

#include "view/CTolvaneView.h"

namespace tolvane {

// The display line under the pointer, limited to the last one; false while there is none, or
// no layout has been made yet. Side by side, the line in the cell under it, or on a filler cell
// the first line its row shows.
bool CTolvaneView::PointerLine(const QPoint& at, int& line) {
    const int count = DisplayLineCount();
    // Before the first layout the line height is 0, so this test also keeps the divisions below
    // from dividing by zero.
    if (m_nLineHeight <= 0 || count == 0) return false;
    // Scroll values are in pixels. Scrolled to 160 with 16-pixel lines, a pointer at y 40 gives
    // 200 / 16 = row 12. A drag above or below the pane gives rows out of range, which the clamps
    // bring back to the first or last.
    const int y = at.y() + verticalScrollBar()->value();
    if (!SideBySide()) {
        line = std::clamp(y / m_nLineHeight, 0, count - 1);
        return true;
    }
    SideBySideLayout& layout = Layout();
    const int row = std::clamp(y / m_nLineHeight, 0, layout.Rows() - 1);
    line = layout.LineAt(row, ColumnAt(at.x()));
    if (line == SideBySideLayout::kFiller) line = layout.FirstLineAt(row);
    return line != SideBySideLayout::kFiller;
}

// Stores the rows as given, so callers pass them in order, or -1, -1 for no selection. It neither
// repaints nor moves the anchor: the mouse handlers send a hint afterwards.
void CTolvaneView::SetSelection(int first, int last) {
    m_nSelFirst = first;
    m_nSelLast = last;
    emit SelectionChanged();
    emit PositionChanged();
}

void CTolvaneView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QAbstractScrollArea::mousePressEvent(event);
    int line = 0;
    if (!PointerLine(event->position().toPoint(), line)) return;
    if (SideBySide()) SetActiveColumn(ColumnAt(event->position().toPoint().x()));
    // Shift extends from the anchor, not from the nearer end: with anchor 5 and rows 5 to 8
    // selected, a Shift+click on 2 selects 2 to 5. With no selection the click counts as a plain
    // one and sets a new anchor.
    if ((event->modifiers() & Qt::ShiftModifier) && m_nSelFirst >= 0) {
        // Set before the early return below, so that a drag can go on from a Shift+click that
        // changed nothing.
        m_bDragging = true;
        const int first = std::min(m_nAnchorLine, line);
        const int last = std::max(m_nAnchorLine, line);
        if (first == m_nSelFirst && last == m_nSelLast) return;
        SetSelection(first, last);
    } else {
        m_nAnchorLine = line;
        SetSelection(line, line);
        m_bDragging = true;
    }
    SendHint(HINT_SELECTION);
}

void CTolvaneView::mouseMoveEvent(QMouseEvent* event) {
    int line = 0;
    if (!m_bDragging || !PointerLine(event->position().toPoint(), line)) return;
    const int first = std::min(m_nAnchorLine, line);
    const int last = std::max(m_nAnchorLine, line);
    // The pointer moves many times within one row; without this each move would emit the signals
    // and repaint.
    if (first == m_nSelFirst && last == m_nSelLast) return;
    SetSelection(first, last);
    SendHint(HINT_SELECTION);
}

void CTolvaneView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QAbstractScrollArea::mouseReleaseEvent(event);
    // The release point may lie beyond the last move, so it is taken as one more move. That must
    // come before the flag is cleared, as the move handler ignores moves outside a drag.
    if (m_bDragging) mouseMoveEvent(event);
    m_bDragging = false;
}

void CTolvaneView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    int line = 0;
    if (!PointerLine(event->position().toPoint(), line)) return;
    // If no block is filled in, -1, -1 goes on to SetSelection and clears the selection.
    int first = -1;
    int last = -1;
    doc_.BlockAround(line, m_bShowExclusions, first, last);
    SetSelection(first, last);
    SendHint(HINT_RELAYOUT);
}

void CTolvaneView::focusOutEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusOutEvent(event);
    // The release may never arrive once the focus is gone; a flag left set would let later moves
    // go on extending the selection.
    m_bDragging = false;
}

void CTolvaneView::keyPressEvent(QKeyEvent* event) {
    QScrollBar* h = horizontalScrollBar();
    QScrollBar* v = verticalScrollBar();
    // Ctrl turns Home and End from the left and right edges of the text to the top and bottom of
    // the result.
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    switch (event->key()) {
        case Qt::Key_PageUp:
            v->triggerAction(QAbstractSlider::SliderPageStepSub);
            break;
        case Qt::Key_PageDown:
            v->triggerAction(QAbstractSlider::SliderPageStepAdd);
            break;
        case Qt::Key_Home:
            (ctrl ? v : h)->triggerAction(QAbstractSlider::SliderToMinimum);
            break;
        case Qt::Key_End:
            (ctrl ? v : h)->triggerAction(QAbstractSlider::SliderToMaximum);
            break;
        case Qt::Key_Left:
            h->triggerAction(QAbstractSlider::SliderSingleStepSub);
            break;
        case Qt::Key_Right:
            h->triggerAction(QAbstractSlider::SliderSingleStepAdd);
            break;
        case Qt::Key_Up:
            v->triggerAction(QAbstractSlider::SliderSingleStepSub);
            break;
        case Qt::Key_Down:
            v->triggerAction(QAbstractSlider::SliderSingleStepAdd);
            break;
        case Qt::Key_F10:
            if (event->modifiers() & Qt::ShiftModifier) {
                ShowContextMenu(viewport()->mapToGlobal(QPoint(5, 5)));
                break;
            }
            [[fallthrough]];
        default:
            QAbstractScrollArea::keyPressEvent(event);
            // Returns past the accept below, so that the base class decides whether an unhandled
            // key goes on to the parent.
            return;
    }
    event->accept();
}

bool CTolvaneView::event(QEvent* event) {
    // Shift+F10 belongs to the view before any shortcut sees it.
    if (event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Accepting the override only claims the key: Qt then delivers it as an ordinary key
        // press, and keyPressEvent opens the menu.
        if (key->key() == Qt::Key_F10 && (key->modifiers() & Qt::ShiftModifier)) {
            event->accept();
            return true;
        }
    }
    return QAbstractScrollArea::event(event);
}

void CTolvaneView::contextMenuEvent(QContextMenuEvent* event) {
    // Shift+F10 can also raise a context menu event with a keyboard reason; answering that too
    // would show the menu a second time.
    if (event->reason() == QContextMenuEvent::Mouse) ShowContextMenu(event->globalPos());
}

void CTolvaneView::ShowContextMenu(const QPoint& globalPosition) {
    // The menu lives on the stack, as exec returns only once it has closed. Adding an action does
    // not pass its ownership, so the actions outlive the menu.
    QMenu menu(window());
    for (QAction* action : contextActions_) {
        if (action)
            menu.addAction(action);
        else
            menu.addSeparator();
    }
    if (!menu.isEmpty()) menu.exec(globalPosition);
}

}  // namespace tolvane
