// The result view's commands: stepping to the next or previous difference or conflict (or
// unresolved conflict), finding text, copying the selection, and the commands that act on the
// selection.
#include <QApplication>
#include <QClipboard>
#include <QScrollBar>

#include <algorithm>

#include "document/ResultLine.h"
#include "view/CTolvaneView.h"
#include "view/LegibleText.h"
#include "view/ResultBlocks.h"

namespace tolvane {

// A row out of sight comes to the middle of the pane; a row in sight stays where it is.
void CTolvaneView::ScrollIntoView(int row) {
    const int top = PaneRowOf(row) * m_nLineHeight;
    const int shown = verticalScrollBar()->value();
    if (top >= shown && top + m_nLineHeight <= shown + viewport()->height()) return;
    verticalScrollBar()->setValue(top - (viewport()->height() - m_nLineHeight) / 2);
}

// The pane rows a block of display rows covers: [first, end).
std::pair<int, int> CTolvaneView::PaneRowsOf(int first, int last) const {
    return {PaneRowOf(first), SideBySide() ? Layout().EndRowOf(last) : last + 1};
}

// A block stays where it is when it is in sight with the row above it; otherwise that row comes
// to the top, the block below it (as much of it as the pane holds, and as far as the scroll
// range reaches). The text goes back to its left edge.
void CTolvaneView::ShowBlock(int first, int last) {
    horizontalScrollBar()->setValue(0);
    columnScroll_.assign(3, 0);
    const auto [top, end] = PaneRowsOf(first, last);
    const int from = std::max(0, top - 1) * m_nLineHeight;
    const int shown = verticalScrollBar()->value();
    if (from >= shown && end * m_nLineHeight <= shown + viewport()->height()) return;
    verticalScrollBar()->setValue(from);
}

bool CTolvaneView::SelectionInSight() const {
    if (!HasSelection() || m_nLineHeight <= 0) return false;
    const auto [top, end] = PaneRowsOf(m_nSelFirst, m_nSelLast);
    const int shown = verticalScrollBar()->value();
    return end * m_nLineHeight > shown && top * m_nLineHeight < shown + viewport()->height();
}

void CTolvaneView::Beep() {
    emit Beeped();
    QApplication::beep();
}

// From the selection while any of it is in sight, else from the top of the pane: forward to the
// first block that begins after the selection's first row (at or below the top row), backward
// to the last that begins before it (above the top row). The block comes selected and into
// sight; a beep, and nothing changes, when there is none.
void CTolvaneView::Step(StepKind kind, bool forward, bool unresolvedOnly) {
    if (doc_.LineCount() == 0 || m_nLineHeight <= 0) return;
    const ResultBlocks blocks(
        doc_, m_bShowExclusions,
        kind == StepKind::Conflict ? BlockKind::Conflict : BlockKind::Difference);
    ResultBlocks::Filter take;
    if (unresolvedOnly)
        take = [this](int row) { return !doc_.ConflictResolvedAt(row, m_bShowExclusions); };
    const bool fromSelection = SelectionInSight();
    const int from = fromSelection ? m_nSelFirst : TopRow();
    const RowRange found =
        forward ? blocks.Next(fromSelection ? from : from - 1, take) : blocks.Previous(from, take);
    if (!found.Valid()) return Beep();
    stepKind_ = kind;
    stepRow_ = found.first;
    SelectBlock(found.first, found.last);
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

void CTolvaneView::OnNextUnresolvedConflict() {
    Step(StepKind::Conflict, true, true);
}

void CTolvaneView::OnPreviousUnresolvedConflict() {
    Step(StepKind::Conflict, false, true);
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

void CTolvaneView::OnCopyPatch() {
    std::string hunk;
    if (!HasSelection() || !doc_.PatchHunk(m_nSelFirst, m_nSelLast, m_bShowExclusions, hunk))
        return;
    QApplication::clipboard()->setText(ClipboardText(hunk));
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

int CTolvaneView::ChoiceRow() const {
    if (HasSelection()) {
        for (int row = m_nSelFirst; row <= m_nSelLast; ++row) {
            if (KindOf(doc_.DisplayAttribute(row, m_bShowExclusions)) != LineKind::Common)
                return row;
        }
    }
    return CurrentRow();
}

void CTolvaneView::SelectBlock(int first, int last) {
    if (first < 0) {
        SetSelection(-1, -1);
        return;
    }
    m_nAnchorLine = first;
    SetSelection(first, last);
    ShowBlock(first, last);
}

void CTolvaneView::StepHistory(bool back) {
    int first = -1;
    int last = -1;
    const bool stepped = back ? doc_.Undo(m_bShowExclusions, first, last)
                              : doc_.Redo(m_bShowExclusions, first, last);
    if (!stepped) return Beep();
    SelectBlock(first, last);
    if (first >= 0 && stepKind_ != StepKind::None) stepRow_ = first;
    SendHint(HINT_RELAYOUT);
}

void CTolvaneView::OnUndo() {
    StepHistory(true);
}

void CTolvaneView::OnRedo() {
    StepHistory(false);
}

void CTolvaneView::OnChoose(SideChoice choice) {
    if (doc_.LineCount() == 0) return;
    CTolvaneDoc::ChoiceRows rows;
    if (!doc_.ChooseSides(ChoiceRow(), m_bShowExclusions, choice, rows)) return Beep();
    // The next conflict (difference, in a comparison) comes selected; after the last, the one
    // just settled stays selected, so that the steps go on from where the user is.
    if (rows.nextFirst >= 0)
        SelectBlock(rows.nextFirst, rows.nextLast);
    else
        SelectBlock(rows.chosenFirst, rows.chosenLast);
    if (HasSelection()) {
        stepKind_ = doc_.IsMerge() ? StepKind::Conflict : StepKind::Difference;
        stepRow_ = m_nSelFirst;
    }
    SendHint(HINT_RELAYOUT);
}

}  // namespace tolvane
