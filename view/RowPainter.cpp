/*
 * Paints one display row in layers, later ones over earlier: the margin mark, the line numbers and
 * symbols, the band behind the text, the in-line highlights and last the text. The row's attribute
 * byte picks the band, mark and symbols, while RowGeometry gives the fixed x positions and a
 * RowLayout built per row gives those inside the text. The paper behind the row is not filled
 * here, so the caller paints it first with Paper(). The caller also sets the painter's font to the
 * request's, since text is measured with that font.
 */
#include "view/RowPainter.h"

#include <QFontInfo>

#include "document/ResultLine.h"
#include "view/InlineHighlights.h"

namespace tolvane {
namespace {

constexpr int kPenWidth = 4;

const QPen& Grey() {
    // A flat cap ends the line at its end point, so the marks of adjoining rows meet; a square one
    // would run half the pen's width, 2 units, into the neighbours.
    static const QPen pen(QColor(130, 130, 130), kPenWidth, Qt::SolidLine, Qt::FlatCap);
    return pen;
}
const QPen& BlackPen() {
    static const QPen pen(QColor(0, 0, 0), kPenWidth, Qt::SolidLine, Qt::FlatCap);
    return pen;
}
const QPen& ConflictPen(bool resolved) {
    static const QPen unresolved(ConflictMarkColour(false), kPenWidth, Qt::SolidLine, Qt::FlatCap);
    static const QPen settled(ConflictMarkColour(true), kPenWidth, Qt::SolidLine, Qt::FlatCap);
    return resolved ? settled : unresolved;
}
// Change bars on a dark background, where black would not show.
const QPen& LightPen() {
    static const QPen pen(QColor(210, 210, 210), kPenWidth, Qt::SolidLine, Qt::FlatCap);
    return pen;
}

std::uint32_t KindBand(LineKind kind, const DisplayColors& c) {
    switch (kind) {
        case LineKind::ChangeTo:
            return c[ColorSlot::ChangeTo];
        case LineKind::ChangeFrom:
            return c[ColorSlot::ChangeFrom];
        case LineKind::Deleted:
            return c[ColorSlot::Deleted];
        case LineKind::Added:
            return c[ColorSlot::Added];
        case LineKind::Edited:
            return c[ColorSlot::Edited];
        case LineKind::Common:
            break;
    }
    return c[ColorSlot::Background];
}

std::uint32_t OriginBand(Origin origin, const DisplayColors& c) {
    switch (origin) {
        case Origin::Second:
            return c[ColorSlot::Added];
        case Origin::First:
            return c[ColorSlot::Deleted];
        case Origin::Both:
            return c[ColorSlot::ChangeFrom];
        case Origin::None:
            break;
    }
    return c[ColorSlot::Background];
}

bool GetsChangeBar(LineKind kind) {
    return kind == LineKind::ChangeTo || kind == LineKind::Added || kind == LineKind::Edited;
}

}  // namespace

// The request is kept by reference and must outlive the painter. text_ refers to metrics_, so
// metrics_ has to be declared, and so built, before it.
RowPainter::RowPainter(const PaintRequest& request, QPaintDevice* device)
    : q_(request),
      metrics_(request.font, device),
      text_(metrics_, QFontInfo(request.font).fixedPitch()),
      g_(RowGeometry::For(request.mode, request.charWidth, request.numbers)),
      paper_(request.printing ? QColor(Qt::white)
                              : ToQColor(request.colors[ColorSlot::Background])) {}

void RowPainter::PaintEndRule(QPainter& painter, int y, int right) const {
    const int ruleY = y + RowGeometry::kEndRuleGap;
    painter.setPen(Grey());
    painter.drawLine(0, ruleY, right, ruleY);
}

namespace {

int NumberOf(const RowNumbers& numbers, NumberField field) {
    switch (field) {
        case NumberField::Predecessor:
            return numbers.predecessor;
        case NumberField::First:
            return numbers.first;
        case NumberField::Second:
            return numbers.second;
        case NumberField::Output:
            return numbers.output;
    }
    return 0;
}

}  // namespace

// The numbers stand in a shade between the text and the background, so the text leads.
void RowPainter::PaintNumbers(QPainter& painter, int row, int baseline, int cell) const {
    const PaintRequest& q = q_;
    // rowNumbers holds a window of rows starting at numbersFrom: with numbersFrom 100, row 103
    // reads entry 3, and rows outside the window get no numbers.
    const int at = row - q.numbersFrom;
    if (!q.rowNumbers || at < 0 || at >= static_cast<int>(q.rowNumbers->size())) return;
    const RowNumbers& numbers = (*q.rowNumbers)[static_cast<std::size_t>(at)];
    const QColor text = ToQColor(q.colors[ColorSlot::Text]);
    painter.setPen(QColor((text.red() + paper_.red()) / 2, (text.green() + paper_.green()) / 2,
                          (text.blue() + paper_.blue()) / 2));
    // A side-by-side cell draws one number, in the first gutter column, and cell picks the field:
    // cell 2 draws numberFields[2] at NumberRight(0).
    const int columns = cell >= 0 ? 1 : static_cast<int>(q.numberFields.size());
    for (int column = 0; column < columns; ++column) {
        const auto field = static_cast<std::size_t>(cell >= 0 ? cell : column);
        if (field >= q.numberFields.size()) break;
        const int number = NumberOf(numbers, q.numberFields[field]);
        if (number <= 0) continue;
        const QString digits = QString::number(number);
        painter.drawText(g_.NumberRight(column) - metrics_.horizontalAdvance(digits), baseline,
                         digits);
    }
}

void RowPainter::Paint(QPainter& painter, int row, int r, int left, int right, int cell) const {
    const PaintRequest& q = q_;
    const std::uint8_t attribute = q.doc->DisplayAttribute(row, q.showExclusions);
    const std::string_view bytes = q.doc->DisplayText(row, q.showExclusions);
    const LineKind kind = KindOf(attribute);
    const Origin origin = OriginOf(attribute);
    const bool conflict = HasConflictMark(attribute);
    const int lh = q.lineHeight;
    const RowGeometry& g = g_;

    if (g.marginRule || (g.changeBars && GetsChangeBar(kind))) {
        const QPen& bar = IsDark(paper_) ? LightPen() : BlackPen();
        // A conflict colour wins over grey and the bar, but only on rows that get a mark: with
        // change bars, a conflicting Deleted row draws none.
        painter.setPen(conflict ? ConflictPen(q.doc->ConflictResolvedAt(row, q.showExclusions))
                       : g.marginRule ? Grey()
                                      : bar);
        painter.drawLine(g.markX, r, g.markX, r + lh);
    }
    const QColor textColor =
        ToQColor(IsExcluded(attribute) ? q.colors[ColorSlot::Excluded] : q.colors[ColorSlot::Text]);
    std::uint32_t band = q.colors[ColorSlot::Background];
    if (q.mode == DrawingMode::ColorByType || q.mode == DrawingMode::SideBySide)
        band = KindBand(kind, q.colors);
    if (q.mode == DrawingMode::ColorByOrigin) band = OriginBand(origin, q.colors);
    // Comparing the colour with the background slot lets paper_ stand in for it, so a common row
    // prints white even when the screen background is dark.
    QColor bandColor = band == q.colors[ColorSlot::Background] ? paper_ : ToQColor(band);

    const int baseline = r + metrics_.ascent();
    if (g.numbers.columns > 0) PaintNumbers(painter, row, baseline, cell);
    // PaintNumbers leaves its own pen set, so the text pen is set after it; the symbols and
    // layout.Draw both rely on it.
    painter.setPen(textColor);
    if (g.symbols) {
        if (const char symbol = KindSymbol(kind); symbol != ' ')
            painter.drawText(g.kindSymbolX, baseline, QString(QChar(symbol)));
        if (const char symbol = OriginSymbol(origin); symbol != ' ')
            painter.drawText(g.originSymbolX, baseline, QString(QChar(symbol)));
    }
    const RowLayout layout(bytes, text_, q.charWidth * q.tabSpacing);
    const bool selected = !q.printing && q.selFirst <= row && row <= q.selLast;
    if (selected) {
        // Replacing bandColor also makes the highlight shade below derive from the selection
        // colour.
        bandColor = ToQColor(q.colors[ColorSlot::Selected]);
        painter.fillRect(QRect(g.textX, r, right - g.textX, lh), bandColor);
    } else {
        // Only as wide as the text, so an empty row shows no band.
        painter.fillRect(QRect(g.textX, r, layout.Width(), lh), bandColor);
    }
    if (q.highlights) {
        const QColor shade = HighlightShade(bandColor);
        for (const ByteRange& range : q.highlights->For(row, q.showExclusions)) {
            // XAt measures from the text origin, hence textX is added: offsets at x 24 and 40 give
            // a shade 16 wide.
            const int from = layout.XAt(range.from);
            painter.fillRect(QRect(g.textX + from, r, layout.XAt(range.to) - from, lh), shade);
        }
    }
    layout.Draw(painter, g.textX, baseline, left, right, q.printing);
}

}  // namespace tolvane
