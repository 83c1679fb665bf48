#include "view/CTolvaneView.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QFontInfo>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>

#include "view/ColumnHeaders.h"
#include "view/MarkedScrollBar.h"
#include "view/QtDisplayFont.h"
#include "view/QtStrings.h"
#include "view/RowGeometry.h"
#include "view/RowLayout.h"
#include "view/SideBySidePainter.h"

namespace tolvane {
namespace {

// A result of up to this many rows is surveyed within its relayout; a longer one in slices of
// about kSurveySliceMs between events, so the window stays responsive meanwhile.
constexpr int kSurveyAtOnceRows = 20000;
constexpr int kSurveySliceMs = 8;
constexpr int kSurveyStepRows = 4096;
// The slices begin a moment after the result shows, so that the run that made it finishes
// without waiting on them.
constexpr int kSurveyDelayMs = 50;
// Wider rows are cut: drawing far beyond this is beyond what the text engine can place.
constexpr int kMaxDocumentWidth = 1 << 23;

}  // namespace

CTolvaneView::CTolvaneView(CTolvaneDoc& doc, ColorLoader loadColors, QWidget* parent)
    : QAbstractScrollArea(parent), doc_(doc), loadColors_(std::move(loadColors)), highlights_(doc) {
    setFocusPolicy(Qt::StrongFocus);
    // A drag follows the pointer whether or not the button is still down.
    viewport()->setMouseTracking(true);
    viewport()->setAutoFillBackground(true);
    headers_ = new ColumnHeaders(this);
    marks_ = new MarkedScrollBar(this);
    setVerticalScrollBar(marks_);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    connect(marks_, &QScrollBar::valueChanged, this, [this] {
        if (!HasSelection()) emit PositionChanged();
    });
    connect(&surveyTimer_, &QTimer::timeout, this, &CTolvaneView::SurveySlice);
    // A column that scrolls on its own keeps where the scroll bar took it.
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        if (SideBySide() && !columnsTogether_)
            columnScroll_[static_cast<std::size_t>(activeColumn_)] = value;
    });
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
        stepKind_ = StepKind::None;
        emit SelectionChanged();
    }
    Relayout();
    emit StateChanged();
    emit PositionChanged();
}

QFont CTolvaneView::Font() const {
    return ResultFont(doc_);
}

// Side by side, the strip over the columns names their files.
void CTolvaneView::PlaceHeaders() {
    const bool shown = SideBySide() && doc_.LineCount() > 0;
    if (shown) {
        const auto name = [](const std::string& path) { return QFileInfo(Q(path)).fileName(); };
        QStringList names{name(doc_.firstName)};
        if (doc_.IsMerge()) names << tr("output");
        names << name(doc_.secondName);
        headers_->SetNames(names);
    }
    setViewportMargins(0, shown ? headers_->HeaderHeight() : 0, 0, 0);
    headers_->setVisible(shown);
    const QRect pane = viewport()->geometry();
    headers_->setGeometry(pane.left(), pane.top() - headers_->HeaderHeight(), pane.width(),
                          headers_->HeaderHeight());
}

QStringList CTolvaneView::ColumnNames() const {
    return headers_->isHidden() ? QStringList() : headers_->Names();
}

void CTolvaneView::Relayout() {
    PlaceHeaders();
    if (doc_.LineCount() == 0) {
        m_sizeDoc = QSize(0, 0);
    } else {
        const QFontMetrics metrics(Font(), viewport());
        m_nLineHeight = metrics.height() + std::max(0, metrics.leading());
        m_nCharWidth = metrics.averageCharWidth();
        // The one column counts every stored line; side by side the rows of the columns.
        m_sizeDoc.setHeight(m_nLineHeight *
                            ((SideBySide() ? Layout().Rows() : doc_.LineCount()) + 1));
    }
    StartSurveyIfStale();
    TakeSurvey();
    viewport()->update();
}

void CTolvaneView::StartSurveyIfStale() {
    if (survey_.KeepUp(doc_, m_bShowExclusions, doc_.tabSpacing)) return;
    // After a change only the rows from the first line it touched are surveyed again, so the
    // place of the current line, far down a long result, is known again at once.
    if (survey_.SameRows(doc_, m_bShowExclusions, doc_.tabSpacing)) {
        const std::size_t stored = doc_.FirstChangedSince(survey_.Revision());
        survey_.Rewind(stored == 0 ? 0 : doc_.DisplayLineOfStored(stored, m_bShowExclusions));
    } else {
        survey_.Start(doc_, m_bShowExclusions, doc_.tabSpacing);
    }
    if (survey_.Advance(kSurveyAtOnceRows))
        surveyTimer_.stop();
    else
        surveyTimer_.start(kSurveyDelayMs);
}

void CTolvaneView::SurveySlice() {
    // Rows that changed since (a run under way replaces them) are surveyed at the next relayout.
    if (!SurveyCurrent()) {
        surveyTimer_.stop();
        return;
    }
    surveyTimer_.setInterval(0);
    QElapsedTimer elapsed;
    elapsed.start();
    bool done = false;
    while (!done && elapsed.elapsed() < kSurveySliceMs)
        done = survey_.Advance(kSurveyStepRows);
    if (done) surveyTimer_.stop();
    TakeSurvey();
    if (done) emit PositionChanged();
}

// The widest rows found so far, measured in the font in use; rows already measured in it are
// not measured again, since a very long row costs something to lay out.
int CTolvaneView::WidestTextWidth() {
    const QFont font = Font();
    const int tabWidth = m_nCharWidth * std::max(1, doc_.tabSpacing);
    if (measured_.fontKey != font.key() || measured_.tabWidth != tabWidth ||
        !measured_.rowsOf.Renew(doc_, m_bShowExclusions)) {
        measured_ = {font.key(), tabWidth, {}, {}, 0};
        measured_.rowsOf.Take(doc_, m_bShowExclusions);
    }
    if (measured_.rows == survey_.WidestRows()) return measured_.width;
    const QFontMetrics metrics(font, viewport());
    const TextMetrics text(metrics, QFontInfo(font).fixedPitch());
    for (int row : survey_.WidestRows()) {
        if (std::find(measured_.rows.begin(), measured_.rows.end(), row) != measured_.rows.end())
            continue;
        const RowLayout layout(doc_.DisplayText(row, m_bShowExclusions), text, tabWidth);
        measured_.width = std::max(measured_.width, layout.Width());
    }
    measured_.rows = survey_.WidestRows();
    return measured_.width;
}

// The scroll range covers the widest rows found so far; the marks show the runs found so far.
void CTolvaneView::TakeSurvey() {
    if (doc_.LineCount() > 0) {
        const RowGeometry g = RowGeometry::For(m_nDrawingMode, m_nCharWidth, NumberColumnsNow());
        // One character's room after the widest text, so its end is not flush with the edge.
        m_sizeDoc.setWidth(std::min(kMaxDocumentWidth, g.textX + WidestTextWidth() + m_nCharWidth));
    } else {
        m_sizeDoc = QSize(0, 0);
    }
    std::vector<MarkedScrollBar::Mark> marks;
    const double height = m_sizeDoc.height();
    if (height > 0) {
        auto add = [&](const ResultSurvey::Run& run, const QColor& colour) {
            const auto [first, end] = PaneRowsOf(run.first, run.last);
            marks.push_back({first * m_nLineHeight / height, end * m_nLineHeight / height, colour});
        };
        const QColor difference = ToQColor(doc_.colors[ColorSlot::ChangeTo]).darker(160);
        for (const ResultSurvey::Run& run : survey_.Differences())
            add(run, difference);
        for (const ResultSurvey::Run& run : survey_.Conflicts())
            add(run, ConflictMarkColour(doc_.ConflictResolvedAt(run.first, m_bShowExclusions)));
    }
    marks_->SetMarks(std::move(marks));
    UpdateScrollRanges();
}

// The pages are the pane as it is now: its width across, its height less two rows and 3 units
// down. A pane too small to hold a page still pages, by a tenth of the whole.
void CTolvaneView::UpdateScrollRanges() {
    pageWidth_ = ColumnWidth();
    pageHeight_ = viewport()->height() - 2 * m_nLineHeight - 3;
    if (pageWidth_ <= 0) pageWidth_ = m_sizeDoc.width() / 10;
    if (pageHeight_ <= 0) pageHeight_ = m_sizeDoc.height() / 10;
    QScrollBar* h = horizontalScrollBar();
    QScrollBar* v = verticalScrollBar();
    h->setRange(0, std::max(0, m_sizeDoc.width() - ColumnWidth()));
    v->setRange(0, std::max(0, m_sizeDoc.height() - viewport()->height()));
    h->setPageStep(std::max(1, pageWidth_));
    v->setPageStep(std::max(1, pageHeight_));
    h->setSingleStep(std::max(1, m_nCharWidth));
    v->setSingleStep(std::max(1, m_nLineHeight));
}

void CTolvaneView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    PlaceHeaders();
    UpdateScrollRanges();
}

void CTolvaneView::scrollContentsBy(int dx, int dy) {
    // Side by side the columns' text moves across between rules that stay.
    if (SideBySide() && dx != 0) {
        viewport()->update();
        return;
    }
    viewport()->scroll(dx, dy);
}

void CTolvaneView::wheelEvent(QWheelEvent* event) {
    if (SideBySide() && !columnsTogether_)
        SetActiveColumn(ColumnAt(event->position().toPoint().x()));
    QAbstractScrollArea::wheelEvent(event);
}

SideBySideLayout& CTolvaneView::Layout() const {
    if (!sideBySide_.KeepUp(doc_, m_bShowExclusions)) sideBySide_.Build(doc_, m_bShowExclusions);
    return sideBySide_;
}

int CTolvaneView::SideBySideWidthForAllText() {
    if (!SideBySide() || doc_.LineCount() == 0) return 0;
    StartSurveyIfStale();
    while (!survey_.Advance(kSurveyAtOnceRows)) {
    }
    const RowGeometry g = RowGeometry::For(m_nDrawingMode, m_nCharWidth, NumberColumnsNow());
    const int columns = Layout().Columns();
    // As the columns share the width (ColumnRect): each after a rule of its own.
    return columns * (g.textX + WidestTextWidth() + m_nCharWidth + 1);
}

int CTolvaneView::PaneRowCount() const {
    return SideBySide() ? Layout().Rows() : DisplayLineCount();
}

int CTolvaneView::PaneRowOf(int line) const {
    return SideBySide() ? Layout().RowOf(line) : line;
}

int CTolvaneView::ColumnWidth() const {
    const int width = viewport()->width();
    return SideBySide() ? ColumnRect(0, Layout().Columns(), width, 0).width() : width;
}

int CTolvaneView::ColumnAt(int windowX) const {
    if (!SideBySide()) return 0;
    const int columns = Layout().Columns();
    for (int column = columns - 1; column > 0; --column) {
        if (windowX >= ColumnRect(column, columns, viewport()->width(), 0).left()) return column;
    }
    return 0;
}

void CTolvaneView::SetActiveColumn(int column) {
    if (column == activeColumn_) return;
    activeColumn_ = column;
    if (!columnsTogether_)
        horizontalScrollBar()->setValue(columnScroll_[static_cast<std::size_t>(column)]);
}

void CTolvaneView::SetColumnsScrollTogether(bool together) {
    columnsTogether_ = together;
    // Apart, every column starts from where they were together.
    columnScroll_.assign(3, horizontalScrollBar()->value());
    viewport()->update();
    emit StateChanged();
}

void CTolvaneView::RepaintSelection() {
    if (m_nLineHeight <= 0) return;
    // Side by side the rows of a selection need not stand together: all is painted anew.
    if (SideBySide()) {
        viewport()->update();
        return;
    }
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

PaintRequest CTolvaneView::MakePaintRequest(const QRect& clip, int offset, bool printing) {
    PaintRequest request;
    request.doc = &doc_;
    request.showExclusions = m_bShowExclusions;
    request.hasLines = doc_.LineCount() > 0;
    request.colors = doc_.colors;
    request.font = Font();
    request.lineHeight = m_nLineHeight;
    request.charWidth = m_nCharWidth;
    request.tabSpacing = std::max(1, doc_.tabSpacing);
    request.mode = m_nDrawingMode;
    request.selFirst = m_nSelFirst;
    request.selLast = m_nSelLast;
    request.printing = printing;
    request.highlights = inlineHighlight_ ? &highlights_ : nullptr;
    request.clip = clip;
    request.offset = offset;
    if (SideBySide()) {
        request.sideBySide = &Layout();
        request.width = printing ? clip.right() + 1 : viewport()->width();
        const int across = horizontalScrollBar()->value();
        request.columnOffsets.assign(3, printing ? 0 : across);
        if (!printing && !columnsTogether_) request.columnOffsets = columnScroll_;
    }
    if (lineNumbers_ && m_nLineHeight > 0)
        NumberRows(request, clip.top() + offset, clip.top() + clip.height() + offset);
    return request;
}

void CTolvaneView::SetLineNumbers(bool on) {
    lineNumbers_ = on;
    SendHint(HINT_RELAYOUT);
}

NumberColumns CTolvaneView::NumberColumnsNow() const {
    if (!lineNumbers_ || doc_.LineCount() == 0) return {};
    // Room for the most lines any file or the output can have: the stored lines.
    constexpr int kLeastDigits = 2;
    const int digits =
        std::max(kLeastDigits, static_cast<int>(QString::number(doc_.LineCount()).size()));
    return {SideBySide() ? 1 : static_cast<int>(NumberFieldsNow().size()), digits};
}

std::vector<NumberField> CTolvaneView::NumberFieldsNow() const {
    using enum NumberField;
    if (SideBySide())
        return doc_.IsMerge() ? std::vector{First, Output, Second} : std::vector{First, Second};
    return doc_.IsMerge() ? std::vector{Predecessor, First, Second} : std::vector{First, Second};
}

void CTolvaneView::NumberRows(PaintRequest& request, int top, int bottom) {
    request.numbers = NumberColumnsNow();
    request.numberFields = NumberFieldsNow();
    const int lh = m_nLineHeight;
    const int firstRow = std::max(0, top / lh);
    const int lastRow = std::max(firstRow, bottom / lh);
    int first = firstRow;
    int last = lastRow;
    if (SideBySide()) {
        // The display rows the cells of those pane rows show.
        SideBySideLayout& layout = Layout();
        first = DisplayLineCount();
        last = -1;
        for (int row = firstRow; row <= lastRow && row < layout.Rows(); ++row) {
            for (int column = 0; column < layout.Columns(); ++column) {
                const int line = layout.LineAt(row, column);
                if (line == SideBySideLayout::kFiller) continue;
                first = std::min(first, line);
                last = std::max(last, line);
            }
        }
    }
    paintNumbers_ = numbering_.Rows(doc_, m_bShowExclusions, first, last - first + 1);
    request.rowNumbers = &paintNumbers_;
    request.numbersFrom = first;
}

void CTolvaneView::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    // The horizontal scroll moves the drawing origin (side by side, each column's); the
    // vertical one is taken off each row.
    const int sx = SideBySide() ? 0 : horizontalScrollBar()->value();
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
    stepKind_ = StepKind::None;
    horizontalScrollBar()->setValue(0);
    verticalScrollBar()->setValue(0);
    emit SelectionChanged();
    SendHint(HINT_RELAYOUT);
}

void CTolvaneView::SetInlineHighlight(bool on) {
    inlineHighlight_ = on;
    viewport()->update();
}

int CTolvaneView::TopRow() const {
    const int paneRow = m_nLineHeight > 0 ? verticalScrollBar()->value() / m_nLineHeight : 0;
    if (!SideBySide()) return paneRow;
    const int line = Layout().FirstLineAt(paneRow);
    return line == SideBySideLayout::kFiller ? DisplayLineCount() : line;
}

bool CTolvaneView::SurveyCurrent() const {
    return survey_.Covers(doc_, m_bShowExclusions, doc_.tabSpacing);
}

// Rows that changed without a relayout yet (a run under way replaces them) have no place to
// tell; the relayout that follows surveys them.
FileLines CTolvaneView::CurrentFileLines() {
    if (doc_.LineCount() == 0 || !SurveyCurrent()) return {};
    const std::vector<RowNumbers> numbers =
        numbering_.Rows(doc_, m_bShowExclusions, HasSelection() ? m_nSelFirst : TopRow(), 1);
    if (numbers.empty()) return {};
    return {numbers[0].predecessor, numbers[0].first, numbers[0].second};
}

QString CTolvaneView::StepText() {
    if (stepKind_ == StepKind::None || !SurveyCurrent()) return {};
    // The count needs every run; a step before the survey is done finishes it.
    while (!survey_.Advance(kSurveyAtOnceRows)) {
    }
    const auto& runs =
        stepKind_ == StepKind::Conflict ? survey_.Conflicts() : survey_.Differences();
    const auto found = std::find_if(runs.begin(), runs.end(), [this](const ResultSurvey::Run& r) {
        return r.first <= stepRow_ && stepRow_ <= r.last;
    });
    if (found == runs.end()) return {};
    const QString form =
        stepKind_ == StepKind::Conflict ? tr("conflict %1 of %2") : tr("difference %1 of %2");
    return form.arg(found - runs.begin() + 1).arg(runs.size());
}

}  // namespace tolvane
