// ResultPainter: draws the rows of a result, on screen or on a printed page. Paints only the rows
// that meet the area to repaint; what each row shows follows the drawing mode: margin rule or
// change bar (marking a conflict as unresolved or resolved), origin and kind symbols, a band in the
// colour of the line's kind or origin behind its text, the in-line highlight in a darker shade of
// that band, the selected band, and the end-of-text rule below the last row. On paper the
// background is white.
#pragma once

#include <QFont>
#include <QPainter>
#include <QRect>
#include <vector>

#include "document/CTolvaneDoc.h"
#include "document/DisplayColors.h"
#include "view/DrawingMode.h"
#include "view/LineNumbering.h"
#include "view/RowGeometry.h"

namespace tolvane {

class InlineHighlights;
class SideBySideLayout;

// Whose line number a line-number column shows.
enum class NumberField { Predecessor, First, Second, Output };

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
    InlineHighlights* highlights = nullptr;  // null: no in-line highlight
    QRect clip;                              // the area to paint, in the painter's coordinates
    int offset = 0;  // document y at the painter's y = 0: the scroll position, or a page's offset
    // Side by side: where the rows stand, the width the columns share from x 0, and how far
    // each column's text is scrolled across.
    SideBySideLayout* sideBySide = nullptr;
    int width = 0;
    std::vector<int> columnOffsets;
    // Line numbers: the columns before each row and whose numbers they show (side by side, a
    // column of the pane's each, the one of its file), and the numbers of display rows
    // numbersFrom onwards. No columns, no numbers.
    NumberColumns numbers;
    std::vector<NumberField> numberFields;
    const std::vector<RowNumbers>* rowNumbers = nullptr;
    int numbersFrom = 0;
};

// Paints the rows in one column, or side by side when the request has a layout for that.
void PaintResult(QPainter& painter, const PaintRequest& request);

// The shade in which the characters that changed within a line are drawn on a band.
QColor HighlightShade(const QColor& band);

// The mark of a conflict's rows, in the margin and in the scroll bar: red while no choice,
// Include/Exclude or edit has touched the conflict, green once one has.
QColor ConflictMarkColour(bool resolved);

// A colour dark enough that marks on it are drawn light.
bool IsDark(const QColor& colour);

QColor ToQColor(std::uint32_t packed);

}  // namespace tolvane
