// ResultPainter: draws the rows of a result, on screen or on a printed page. Paints only the rows
// that meet the area to repaint; what each row shows follows the drawing mode: margin rule or
// change bar, origin and kind symbols, a band in the colour of the line's kind or origin behind
// its text, the selected band, and the end-of-text rule below the last row.
#pragma once

#include <QFont>
#include <QPainter>
#include <QRect>

#include "document/CTolvaneDoc.h"
#include "document/DisplayColors.h"
#include "view/DrawingMode.h"

namespace tolvane {

struct PaintRequest {
    CTolvaneDoc* doc = nullptr;  // the rows: the document's display lines
    bool showExclusions = true;
    bool hasLines = false;  // the result holds any line at all, drawn or not
    DisplayColors colors;
    QFont font;
    int lineHeight = 0;
    int charWidth = 0;
    int tabSpacing = 8;
    DrawingMode mode = DrawingMode::ColorByType;
    int selFirst = -1;
    int selLast = -1;
    bool printing = false;
    QRect clip;      // the area to paint, in the painter's coordinates
    int offset = 0;  // document y at the painter's y = 0: the scroll position, or a page's offset
};

void PaintResult(QPainter& painter, const PaintRequest& request);

// The width of text with tabs expanded from its start at every multiple of tabWidth.
int TabbedTextWidth(const QFontMetrics& metrics, std::string_view text, int tabWidth);

QColor ToQColor(std::uint32_t packed);

}  // namespace tolvane
