/*
 * Paints the side-by-side view inside the request's clip: paper first, then each visible row cell
 * by cell, then the end rule and the rules between columns. SideBySideLayout says which display
 * row a cell shows, and RowPainter draws it under a clip and translation of the cell's own.
 */
#include "view/SideBySidePainter.h"

#include "view/RowPainter.h"
#include "view/SideBySideLayout.h"

namespace tolvane {
namespace {

const QColor kColumnRule(130, 130, 130);

}  // namespace

QRect ColumnRect(int column, int columns, int width, int height) {
    // Width 100 in three columns gives shares of 33, so the columns start at 0, 33 and 66 and the
    // last is 34 wide.
    const int share = columns > 0 ? width / columns : width;
    const int left = column * share;
    // The last column takes what the division leaves.
    const int right = column + 1 == columns ? width : left + share;
    return QRect(left, 0, right - left, height);
}

void PaintSideBySide(QPainter& painter, const PaintRequest& q) {
    SideBySideLayout& layout = *q.sideBySide;
    painter.setFont(q.font);
    const RowPainter rows(q, painter.device());
    painter.fillRect(q.clip, rows.Paper());
    const int lh = q.lineHeight;
    const int columns = layout.Columns();
    const int top = q.clip.top() + q.offset;
    const int bottom = q.clip.top() + q.clip.height() + q.offset;
    int row = std::max(0, top / lh);
    int y = row * lh;
    for (; y <= bottom && row < layout.Rows(); y += lh, ++row) {
        if (y + lh <= top || y >= bottom) continue;
        for (int column = 0; column < columns; ++column) {
            const int line = layout.LineAt(row, column);
            if (line == SideBySideLayout::kFiller) continue;
            // A column's cells begin right of the rule that parts it from the one before.
            const QRect columnRect = ColumnRect(column, columns, q.width, lh);
            const int left = columnRect.left() + (column > 0 ? 1 : 0);
            const QRect shown =
                QRect(left, y - q.offset, columnRect.right() + 1 - left, lh).intersected(q.clip);
            if (shown.isEmpty()) continue;
            const auto c = static_cast<std::size_t>(column);
            // A larger column offset moves the text left: left 101 and offset 20 give origin 81,
            // and a cell shown from 101 is passed as 20.
            const int origin = left - (c < q.columnOffsets.size() ? q.columnOffsets[c] : 0);
            painter.save();
            // With no clip set there is nothing to intersect, so shown becomes the clip; otherwise
            // a clip set by the caller still holds.
            painter.setClipRect(shown, painter.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
            painter.translate(origin, 0);
            rows.Paint(painter, line, y - q.offset, shown.left() - origin,
                       shown.left() + shown.width() - origin, column);
            painter.restore();
        }
    }
    // When the loop runs out of rows, y is left at the bottom of the last one, where the end rule
    // is measured from.
    if (row >= layout.Rows() && y <= bottom) rows.PaintEndRule(painter, y - q.offset, q.width);
    painter.setPen(kColumnRule);
    for (int column = 1; column < columns; ++column) {
        const int x = ColumnRect(column, columns, q.width, 0).left();
        painter.drawLine(x, q.clip.top(), x, q.clip.top() + q.clip.height() - 1);
    }
}

}  // namespace tolvane
