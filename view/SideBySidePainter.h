// SideBySidePainter: paints the rows of a result side by side: the columns share the width of
// the request from x 0 in equal parts, each its own text scrolled across by its own offset and
// cut at its edges, with a one-unit rule between them that a column's text begins after. Each
// cell shows its display row as the one-column view would in Color By Type (symbols, margin
// rule, bands, in-line highlight, selection); a filler cell stays blank. The end-of-text rule
// runs across all columns.
#pragma once

#include <QPainter>
#include <QRect>

#include "view/ResultPainter.h"

namespace tolvane {

// Column `column` of `columns` sharing `width` from x 0.
QRect ColumnRect(int column, int columns, int width, int height);

void PaintSideBySide(QPainter& painter, const PaintRequest& request);

}  // namespace tolvane
