#include "view/ResultPainter.h"

#include "view/RowGeometry.h"
#include "view/RowPainter.h"
#include "view/SideBySidePainter.h"

namespace tolvane {
namespace {

constexpr int kHighlightDarkness = 125;  // QColor::darker's factor
constexpr int kHighlightLightness = 150;
constexpr int kDarkLightness = 100;  // of 255

}  // namespace

QColor ToQColor(std::uint32_t packed) {
    return QColor(static_cast<int>(packed & 0xFF), static_cast<int>((packed >> 8) & 0xFF),
                  static_cast<int>((packed >> 16) & 0xFF));
}

bool IsDark(const QColor& colour) {
    return colour.lightness() < kDarkLightness;
}

// On a dark band a darker shade would hardly show: there the shade is lighter.
QColor HighlightShade(const QColor& band) {
    return IsDark(band) ? band.lighter(kHighlightLightness) : band.darker(kHighlightDarkness);
}

QColor ConflictMarkColour(bool resolved) {
    return resolved ? QColor(0, 160, 0) : QColor(255, 0, 0);
}

void PaintResult(QPainter& painter, const PaintRequest& q) {
    painter.setBackgroundMode(Qt::TransparentMode);
    if (!q.hasLines || q.clip.height() <= 0 || q.lineHeight <= 0) return;
    if (q.sideBySide) return PaintSideBySide(painter, q);
    const int top = q.clip.top() + q.offset;
    const int bottom = q.clip.top() + q.clip.height() + q.offset;
    painter.setFont(q.font);
    const RowPainter rows(q, painter.device());
    painter.fillRect(q.clip, rows.Paper());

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
        if (y + lh > top && y < bottom)
            rows.Paint(painter, row, y - q.offset, q.clip.left(), q.clip.right() + 1);
        y += lh;
        ++row;
    }
    if (reachedEnd) rows.PaintEndRule(painter, y - q.offset, RowGeometry::kEndRuleLength);
}

}  // namespace tolvane
