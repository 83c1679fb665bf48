#include "view/CTolvaneView.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

#include "view/QtDisplayFont.h"
#include "view/RowGeometry.h"

namespace tolvane {

CTolvaneView::CTolvaneView(CTolvaneDoc& doc, ColorLoader loadColors, QWidget* parent)
    : QAbstractScrollArea(parent), doc_(doc), loadColors_(std::move(loadColors)) {
    setFocusPolicy(Qt::StrongFocus);
    // A drag follows the pointer whether or not the button is still down.
    viewport()->setMouseTracking(true);
    viewport()->setAutoFillBackground(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

void CTolvaneView::OnInitialUpdate() {
    OnUpdate(HINT_RELAYOUT);
    // Colours are read for a true-colour display: there is no 256-entry palette to allow for.
    if (loadColors_) doc_.colors = loadColors_(false);
}

void CTolvaneView::OnUpdate(ViewHint hint) {
    if (hint == HINT_SELECTION) {
        RepaintSelection();
        return;
    }
    if (hint == HINT_NEW_RESULT) {
        horizontalScrollBar()->setValue(0);
        verticalScrollBar()->setValue(0);
        m_nSelFirst = m_nSelLast = -1;
    }
    Relayout();
    emit StateChanged();
}

QFont CTolvaneView::Font() const {
    return ResultFont(doc_);
}

void CTolvaneView::Relayout() {
    if (doc_.lineCount == 0) {
        m_sizeDoc = QSize(0, 0);
        pageWidth_ = pageHeight_ = 0;
    } else {
        const QFontMetrics metrics(Font(), viewport());
        m_nLineHeight = metrics.height() + std::max(0, metrics.leading());
        m_nCharWidth = metrics.averageCharWidth();
        m_sizeDoc = QSize(RowGeometry::kDocumentWidth, m_nLineHeight * (doc_.lineCount + 1));
        pageWidth_ = viewport()->width();
        pageHeight_ = viewport()->height() - 2 * m_nLineHeight - 3;
        // A pane too small to hold a page still pages, by a tenth of the whole.
        if (pageWidth_ <= 0) pageWidth_ = m_sizeDoc.width() / 10;
        if (pageHeight_ <= 0) pageHeight_ = m_sizeDoc.height() / 10;
    }
    UpdateScrollRanges();
    viewport()->update();
}

void CTolvaneView::UpdateScrollRanges() {
    QScrollBar* h = horizontalScrollBar();
    QScrollBar* v = verticalScrollBar();
    h->setRange(0, std::max(0, m_sizeDoc.width() - viewport()->width()));
    v->setRange(0, std::max(0, m_sizeDoc.height() - viewport()->height()));
    h->setPageStep(std::max(1, pageWidth_));
    v->setPageStep(std::max(1, pageHeight_));
    h->setSingleStep(std::max(1, m_nCharWidth));
    v->setSingleStep(std::max(1, m_nLineHeight));
}

void CTolvaneView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollRanges();
}

void CTolvaneView::scrollContentsBy(int dx, int dy) {
    viewport()->scroll(dx, dy);
}

void CTolvaneView::RepaintSelection() {
    if (m_nLineHeight <= 0) return;
    const int sy = verticalScrollBar()->value();
    const QRect client = viewport()->rect();
    const int firstVisible = (client.top() + sy) / m_nLineHeight;
    const int lastVisible = (client.top() + client.height() + sy) / m_nLineHeight;
    int from = m_nSelFirst;
    if (m_nPrevSelFirst >= 0) from = std::min(m_nSelFirst, m_nPrevSelFirst);
    from = std::max(from, firstVisible);
    int to = m_nSelLast;
    if (m_nPrevSelLast >= 0) to = std::max(m_nSelLast, m_nPrevSelLast);
    to = std::min(to, lastVisible);
    if (to < from) return;
    viewport()->update(
        QRect(0, from * m_nLineHeight - sy, viewport()->width(), (to + 1 - from) * m_nLineHeight));
}

PaintRequest CTolvaneView::MakePaintRequest(const QRect& clip, int offset, bool printing) const {
    PaintRequest request;
    request.doc = &doc_;
    request.showExclusions = m_bShowExclusions;
    request.hasLines = doc_.lineCount > 0;
    request.colors = doc_.colors;
    request.font = Font();
    request.lineHeight = m_nLineHeight;
    request.charWidth = m_nCharWidth;
    request.tabSpacing = std::max(1, doc_.tabSpacing);
    request.mode = m_nDrawingMode;
    request.selFirst = m_nSelFirst;
    request.selLast = m_nSelLast;
    request.printing = printing;
    request.clip = clip;
    request.offset = offset;
    return request;
}

void CTolvaneView::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    // The horizontal scroll moves the drawing origin; the vertical one is taken off each row.
    const int sx = horizontalScrollBar()->value();
    painter.translate(-sx, 0);
    PaintResult(painter, MakePaintRequest(event->rect().translated(sx, 0),
                                          verticalScrollBar()->value(), false));
    m_nPrevSelFirst = m_nSelFirst;
    m_nPrevSelLast = m_nSelLast;
}

void CTolvaneView::SendHint(ViewHint hint) {
    doc_.Host().UpdateAllViews(hint);
}

void CTolvaneView::SetDrawingMode(DrawingMode mode) {
    m_nDrawingMode = mode;
    SendHint(HINT_RELAYOUT);
}

void CTolvaneView::ToggleShowExclusions() {
    m_bShowExclusions = !m_bShowExclusions;
    m_nSelFirst = m_nSelLast = -1;
    horizontalScrollBar()->setValue(0);
    verticalScrollBar()->setValue(0);
    SendHint(HINT_RELAYOUT);
}

}  // namespace tolvane
