// RowPainter: draws one display row of a result as a paint wants it: the margin rule or change
// bar, the symbols, the band in the colour of the line's kind or origin, the in-line highlight,
// the selected band and the text. What every row of the paint shares is worked out once. The
// one-column view draws each row across the pane; the side-by-side view draws a row in each
// column that shows it, with the column's own origin and edges.
#pragma once

#include <QColor>
#include <QFontMetrics>
#include <QPainter>

#include "view/ResultPainter.h"
#include "view/RowGeometry.h"
#include "view/RowLayout.h"

namespace tolvane {

class RowPainter {
public:
    RowPainter(const PaintRequest& request, QPaintDevice* device);

    // Draws display row `row` with its top at painter y r and its x measured from painter x 0;
    // text and bands meet painter x left..right (right excluded), the selected band reaching
    // right. A side-by-side cell names its column, whose file's line number it shows.
    void Paint(QPainter& painter, int row, int r, int left, int right, int cell = -1) const;
    // The rule 3 units below the last row, across from x 0 to x right.
    void PaintEndRule(QPainter& painter, int y, int right) const;

    const QColor& Paper() const { return paper_; }
    const QFontMetrics& Metrics() const { return metrics_; }

private:
    void PaintNumbers(QPainter& painter, int row, int baseline, int cell) const;

    const PaintRequest& q_;
    const QFontMetrics metrics_;
    const TextMetrics text_;
    const RowGeometry g_;
    const QColor paper_;  // the background colour: white on paper
};

}  // namespace tolvane
