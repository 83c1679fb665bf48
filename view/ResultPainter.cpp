#include "view/ResultPainter.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QPen>

#include "document/ResultLine.h"
#include "view/InlineHighlights.h"
#include "view/RowGeometry.h"
#include "view/RowLayout.h"

namespace tolvane {

QColor ToQColor(std::uint32_t packed) {
    return QColor(static_cast<int>(packed & 0xFF), static_cast<int>((packed >> 8) & 0xFF),
                  static_cast<int>((packed >> 16) & 0xFF));
}

namespace {

constexpr int kPenWidth = 4;
constexpr int kHighlightDarkness = 125;  // QColor::darker's factor

const QPen& GreyPen() {
    static const QPen pen(QColor(130, 130, 130), kPenWidth, Qt::SolidLine, Qt::FlatCap);
    return pen;
}
const QPen& BlackPen() {
    static const QPen pen(QColor(0, 0, 0), kPenWidth, Qt::SolidLine, Qt::FlatCap);
    return pen;
}
const QPen& RedPen() {
    static const QPen pen(QColor(255, 0, 0), kPenWidth, Qt::SolidLine, Qt::FlatCap);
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

// What every row of one paint shares.
struct PaintContext {
    PaintContext(const PaintRequest& request, QPaintDevice* device)
        : q(request),
          metrics(request.font, device),
          text(metrics, QFontInfo(request.font).fixedPitch()),
          g(RowGeometry::For(request.mode, request.charWidth)),
          paper(request.printing ? QColor(Qt::white)
                                 : ToQColor(request.colors[ColorSlot::Background])) {}

    const PaintRequest& q;
    const QFontMetrics metrics;
    const TextMetrics text;
    const RowGeometry g;
    const QColor paper;  // the background colour: white on paper
};

void PaintRow(QPainter& painter, const PaintContext& c, int row, int r) {
    const PaintRequest& q = c.q;
    const std::uint8_t attribute = q.doc->DisplayAttribute(row, q.showExclusions);
    const std::string_view bytes = q.doc->DisplayText(row, q.showExclusions);
    const LineKind kind = KindOf(attribute);
    const Origin origin = OriginOf(attribute);
    const bool conflict = HasConflictMark(attribute);
    const int lh = q.lineHeight;
    const RowGeometry& g = c.g;

    if (g.marginRule || (g.changeBars && GetsChangeBar(kind))) {
        painter.setPen(conflict ? RedPen() : g.marginRule ? GreyPen() : BlackPen());
        painter.drawLine(g.markX, r, g.markX, r + lh);
    }
    const QColor textColor =
        ToQColor(IsExcluded(attribute) ? q.colors[ColorSlot::Excluded] : q.colors[ColorSlot::Text]);
    std::uint32_t band = q.colors[ColorSlot::Background];
    if (q.mode == DrawingMode::ColorByType) band = KindBand(kind, q.colors);
    if (q.mode == DrawingMode::ColorByOrigin) band = OriginBand(origin, q.colors);
    QColor bandColor = band == q.colors[ColorSlot::Background] ? c.paper : ToQColor(band);

    painter.setPen(textColor);
    const int baseline = r + c.metrics.ascent();
    if (g.symbols) {
        if (const char symbol = KindSymbol(kind); symbol != ' ')
            painter.drawText(g.kindSymbolX, baseline, QString(QChar(symbol)));
        if (const char symbol = OriginSymbol(origin); symbol != ' ')
            painter.drawText(RowGeometry::kOriginSymbolX, baseline, QString(QChar(symbol)));
    }
    const RowLayout layout(bytes, c.text, q.charWidth * q.tabSpacing);
    const bool selected = !q.printing && q.selFirst <= row && row <= q.selLast;
    if (selected) {
        bandColor = ToQColor(q.colors[ColorSlot::Selected]);
        painter.fillRect(QRect(g.textX, r, q.clip.right() + 1 - g.textX, lh), bandColor);
    } else {
        painter.fillRect(QRect(g.textX, r, layout.Width(), lh), bandColor);
    }
    if (q.highlights) {
        const QColor shade = HighlightShade(bandColor);
        for (const ByteRange& range : q.highlights->For(row, q.showExclusions)) {
            const int from = layout.XAt(range.from);
            painter.fillRect(QRect(g.textX + from, r, layout.XAt(range.to) - from, lh), shade);
        }
    }
    layout.Draw(painter, g.textX, baseline, q.clip.left(), q.clip.right() + 1, q.printing);
}

}  // namespace

QColor HighlightShade(const QColor& band) {
    return band.darker(kHighlightDarkness);
}

void PaintResult(QPainter& painter, const PaintRequest& q) {
    painter.setBackgroundMode(Qt::TransparentMode);
    if (!q.hasLines || q.clip.height() <= 0 || q.lineHeight <= 0) return;
    const int top = q.clip.top() + q.offset;
    const int bottom = q.clip.top() + q.clip.height() + q.offset;
    painter.setFont(q.font);
    const PaintContext c(q, painter.device());
    painter.fillRect(q.clip, c.paper);

    const int lh = q.lineHeight;
    auto exists = [&](int row) { return q.doc->HasDisplayLine(row, q.showExclusions); };
    // The first row whose bottom lies below the top of the area, or the end of the rows.
    int row = top > 0 ? top / lh : 0;
    if (!exists(row)) row = q.doc->DisplayLineCount(q.showExclusions);
    int y = row * lh;
    bool reachedEnd = false;
    while (y <= bottom) {
        if (!exists(row)) {
            reachedEnd = true;
            break;
        }
        // A row that starts at the area's bottom edge shows nothing there; drawing it anyway
        // would put clipped text into a printed page.
        if (y + lh > top && y < bottom) PaintRow(painter, c, row, y - q.offset);
        y += lh;
        ++row;
    }
    if (reachedEnd) {
        const int ruleY = y - q.offset + RowGeometry::kEndRuleGap;
        painter.setPen(GreyPen());
        painter.drawLine(0, ruleY, RowGeometry::kEndRuleLength, ruleY);
    }
}

}  // namespace tolvane
