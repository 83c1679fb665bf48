#include "view/ResultPainter.h"

#include <QFontMetrics>

#include <QPen>
#include <QString>
#include <algorithm>

#include "document/ResultLine.h"
#include "view/RowGeometry.h"

namespace tolvane {
namespace {

constexpr int kPenWidth = 4;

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

QString Decode(std::string_view bytes) {
    return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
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

// Draws text from x0 with tabs expanded at every multiple of tabWidth measured from x0.
void DrawTabbedText(QPainter& painter, const QFontMetrics& metrics, int x0, int baseline,
                    std::string_view text, int tabWidth) {
    int x = 0;
    while (true) {
        const std::size_t tab = text.find('\t');
        const std::string_view piece = text.substr(0, tab);
        if (!piece.empty()) {
            const QString decoded = Decode(piece);
            painter.drawText(x0 + x, baseline, decoded);
            x += metrics.horizontalAdvance(decoded);
        }
        if (tab == std::string_view::npos) return;
        x = NextTabStop(x, tabWidth);
        text.remove_prefix(tab + 1);
    }
}

void PaintRow(QPainter& painter, const PaintRequest& q, const QFontMetrics& metrics,
              const RowGeometry& g, int row, int r) {
    const std::uint8_t attribute = q.doc->DisplayAttribute(row, q.showExclusions);
    const std::string_view text = q.doc->DisplayText(row, q.showExclusions);
    const LineKind kind = KindOf(attribute);
    const Origin origin = OriginOf(attribute);
    const bool conflict = HasConflictMark(attribute);
    const int lh = q.lineHeight;

    if (g.marginRule || (g.changeBars && GetsChangeBar(kind))) {
        painter.setPen(conflict ? RedPen() : g.marginRule ? GreyPen() : BlackPen());
        painter.drawLine(g.markX, r, g.markX, r + lh);
    }
    const QColor textColor =
        ToQColor(IsExcluded(attribute) ? q.colors[ColorSlot::Excluded] : q.colors[ColorSlot::Text]);
    std::uint32_t band = q.colors[ColorSlot::Background];
    if (q.mode == DrawingMode::ColorByType) band = KindBand(kind, q.colors);
    if (q.mode == DrawingMode::ColorByOrigin) band = OriginBand(origin, q.colors);

    painter.setPen(textColor);
    const int baseline = r + metrics.ascent();
    if (g.symbols) {
        if (const char symbol = KindSymbol(kind); symbol != ' ')
            painter.drawText(g.kindSymbolX, baseline, QString(QChar(symbol)));
        if (const char symbol = OriginSymbol(origin); symbol != ' ')
            painter.drawText(RowGeometry::kOriginSymbolX, baseline, QString(QChar(symbol)));
    }
    const int tabWidth = q.charWidth * q.tabSpacing;
    const bool selected = !q.printing && q.selFirst <= row && row <= q.selLast;
    if (selected) {
        painter.fillRect(QRect(g.textX, r, RowGeometry::kDocumentWidth - g.textX, lh),
                         ToQColor(q.colors[ColorSlot::Selected]));
    } else {
        const int width = TabbedTextWidth(metrics, text, tabWidth);
        painter.fillRect(QRect(g.textX, r, width, lh), ToQColor(band));
    }
    DrawTabbedText(painter, metrics, g.textX, baseline, text, tabWidth);
}

}  // namespace

QColor ToQColor(std::uint32_t packed) {
    return QColor(static_cast<int>(packed & 0xFF), static_cast<int>((packed >> 8) & 0xFF),
                  static_cast<int>((packed >> 16) & 0xFF));
}

int TabbedTextWidth(const QFontMetrics& metrics, std::string_view text, int tabWidth) {
    int x = 0;
    while (true) {
        const std::size_t tab = text.find('\t');
        const std::string_view piece = text.substr(0, tab);
        if (!piece.empty()) x += metrics.horizontalAdvance(Decode(piece));
        if (tab == std::string_view::npos) return x;
        x = NextTabStop(x, tabWidth);
        text.remove_prefix(tab + 1);
    }
}

void PaintResult(QPainter& painter, const PaintRequest& q) {
    painter.setBackgroundMode(Qt::TransparentMode);
    if (!q.hasLines || q.clip.height() <= 0 || q.lineHeight <= 0) return;
    const int top = q.clip.top() + q.offset;
    const int bottom = q.clip.top() + q.clip.height() + q.offset;
    painter.setFont(q.font);
    painter.fillRect(q.clip, ToQColor(q.colors[ColorSlot::Background]));

    const QFontMetrics metrics(q.font, painter.device());
    const RowGeometry g = RowGeometry::For(q.mode, q.charWidth);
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
        if (y + lh > top && y < bottom) PaintRow(painter, q, metrics, g, row, y - q.offset);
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
