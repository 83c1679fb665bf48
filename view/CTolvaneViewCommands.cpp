// The result view's commands: stepping to the next or previous difference or conflict, finding
// text, copying the selection, and the commands that act on the selection.
#include <QApplication>
#include <QClipboard>
#include <QScrollBar>

#include <algorithm>

#include "document/ResultLine.h"
#include "view/CTolvaneView.h"
#include "view/LegibleText.h"

namespace tolvane {

void CTolvaneView::ScrollToRow(int row) {
    horizontalScrollBar()->setValue(0);
    columnScroll_.assign(3, 0);
    verticalScrollBar()->setValue(PaneRowOf(row) * m_nLineHeight);
}

// A row out of sight comes to the middle of the pane; a row in sight stays where it is.
void CTolvaneView::ScrollIntoView(int row) {
    const int top = PaneRowOf(row) * m_nLineHeight;
    const int shown = verticalScrollBar()->value();
    if (top >= shown && top + m_nLineHeight <= shown + viewport()->height()) return;
    verticalScrollBar()->setValue(top - (viewport()->height() - m_nLineHeight) / 2);
}

void CTolvaneView::Beep() {
    emit Beeped();
    QApplication::beep();
}

// Forward: from the row at the top of the window, passes over the rest of the run that row
// belongs to, then over the rows unlike it, and brings the next run's first row to the top.
// Backward, the same mirrored: over the run (or the gap) the top row is in and the rows before
// it, to the first row of the run before. Either way a beep, and no move, when there is none.
void CTolvaneView::Step(StepKind kind, bool forward) {
    if (doc_.lineCount == 0 || m_nLineHeight <= 0) return;
    const auto inRun = [&](int row) {
        const std::uint8_t attribute = doc_.DisplayAttribute(row, m_bShowExclusions);
        return kind == StepKind::Conflict ? HasConflictMark(attribute)
                                          : KindOf(attribute) != LineKind::Common;
    };
    const auto exists = [&](int row) { return doc_.HasDisplayLine(row, m_bShowExclusions); };
    int row = TopRow();
    if (forward) {
        while (exists(row) && inRun(row))
            ++row;
        while (exists(row) && !inRun(row))
            ++row;
        if (!exists(row)) return Beep();
    } else {
        if (!exists(row)) row = DisplayLineCount() - 1;
        while (row >= 0 && inRun(row))
            --row;
        while (row >= 0 && !inRun(row))
            --row;
        if (row < 0) return Beep();
        while (row > 0 && inRun(row - 1))
            --row;
    }
    stepKind_ = kind;
    stepRow_ = row;
    ScrollToRow(row);
    SendHint(HINT_RELAYOUT);
}

void CTolvaneView::OnNextDiff() {
    Step(StepKind::Difference, true);
}

void CTolvaneView::OnPreviousDiff() {
    Step(StepKind::Difference, false);
}

void CTolvaneView::OnNextConflict() {
    Step(StepKind::Conflict, true);
}

void CTolvaneView::OnPreviousConflict() {
    Step(StepKind::Conflict, false);
}

SearchOutcome CTolvaneView::Find(const SearchQuery& query, bool forward) {
    int found = -1;
    // From the current line, which itself is passed over; without one, from the top row.
    int start = HasSelection() ? m_nSelFirst + (forward ? 1 : -1) : TopRow() - (forward ? 0 : 1);
    const SearchOutcome outcome =
        FindRow(doc_, m_bShowExclusions, start, forward, LineMatcher(query), found);
    if (outcome == SearchOutcome::NotFound) {
        Beep();
        return outcome;
    }
    m_nAnchorLine = found;
    SetSelection(found, found);
    ScrollIntoView(found);
    SendHint(HINT_RELAYOUT);
    return outcome;
}

void CTolvaneView::OnCopy(bool annotated) {
    if (!HasSelection()) return;
    QString text;
    for (int row = m_nSelFirst; row <= m_nSelLast; ++row) {
        if (annotated) {
            const std::uint8_t attribute = doc_.DisplayAttribute(row, m_bShowExclusions);
            text += QChar(OriginSymbol(OriginOf(attribute)));
            text += QChar(KindSymbol(KindOf(attribute)));
            text += '|';
        }
        text += ClipboardText(doc_.DisplayText(row, m_bShowExclusions));
        text += '\n';
    }
    QApplication::clipboard()->setText(text);
}

void CTolvaneView::OnIncludeExclude() {
    if (!HasSelection()) return;
    const int first = m_nSelFirst;
    const int last = m_nSelLast;
    // Hidden exclusions: the lines about to be excluded disappear, and the selection with them.
    if (!m_bShowExclusions) SetSelection(-1, -1);
    doc_.ToggleExclusion(first, last, m_bShowExclusions);
}

void CTolvaneView::OnEditSelection() {
    if (!HasSelection()) return;
    doc_.EditSelection(m_nSelFirst, m_nSelLast, m_bShowExclusions);
}

void CTolvaneView::ReplaceSelection(const std::string& text) {
    if (!HasSelection()) return;
    const int first = m_nSelFirst;
    const int last = m_nSelLast;
    SetSelection(-1, -1);
    doc_.ReplaceSelection(first, last, text, m_bShowExclusions);
}

int CTolvaneView::CurrentRow() const {
    if (HasSelection()) return m_nSelFirst;
    if (stepKind_ != StepKind::None && m_nLineHeight > 0) {
        const int top = PaneRowOf(stepRow_) * m_nLineHeight - verticalScrollBar()->value();
        if (top >= 0 && top + m_nLineHeight <= viewport()->height()) return stepRow_;
    }
    return TopRow();
}

// The rows a step or a choice leads to come selected and into sight; none, no selection.
void CTolvaneView::SelectChanged(int first, int last) {
    if (first < 0) {
        SetSelection(-1, -1);
        return;
    }
    m_nAnchorLine = first;
    SetSelection(first, last);
    ScrollIntoView(first);
}

void CTolvaneView::StepHistory(bool back) {
    int first = -1;
    int last = -1;
    const bool stepped = back ? doc_.Undo(m_bShowExclusions, first, last)
                              : doc_.Redo(m_bShowExclusions, first, last);
    if (!stepped) return Beep();
    SelectChanged(first, last);
    SendHint(HINT_RELAYOUT);
}

void CTolvaneView::OnUndo() {
    StepHistory(true);
}

void CTolvaneView::OnRedo() {
    StepHistory(false);
}

void CTolvaneView::OnChoose(SideChoice choice) {
    if (doc_.lineCount == 0) return;
    int next = -1;
    int nextLast = -1;
    if (!doc_.ChooseSides(CurrentRow(), m_bShowExclusions, choice, next, nextLast)) return Beep();
    SelectChanged(next, nextLast);
    if (next >= 0) {
        stepKind_ = doc_.IsMerge() ? StepKind::Conflict : StepKind::Difference;
        stepRow_ = next;
    }
    SendHint(HINT_RELAYOUT);
}

}  // namespace tolvane
