/*
 * Paints a strip of names, one per column, in the cells that ColumnRect gives. SetNames stores the
 * list and asks for a repaint; paintEvent reads it back and lays it out over the current width.
 */
#include "view/ColumnHeaders.h"

#include <QPainter>

#include "view/SideBySidePainter.h"

namespace tolvane {
namespace {

constexpr int kPadding = 4;  // pixels round a name

}  // namespace

ColumnHeaders::ColumnHeaders(QWidget* parent) : QWidget(parent) {
    setObjectName("ColumnHeaders");
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Button);
    setForegroundRole(QPalette::ButtonText);
    hide();
}

void ColumnHeaders::SetNames(const QStringList& names) {
    // An unchanged list costs no repaint.
    if (names == names_) return;
    names_ = names;
    update();
}

int ColumnHeaders::HeaderHeight() const {
    return fontMetrics().height() + 2 * kPadding;
}

void ColumnHeaders::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const int columns = static_cast<int>(names_.size());
    for (int column = 0; column < columns; ++column) {
        const QRect cell = ColumnRect(column, columns, width(), height());
        if (column > 0) {
            painter.setPen(palette().color(QPalette::Mid));
            painter.drawLine(cell.left(), 0, cell.left(), height());
        }
        // The extra pixel on the left clears the separator: a cell starting at x = 100 has its
        // text from 105.
        const QRect text = cell.adjusted(kPadding + 1, 0, -kPadding, 0);
        painter.setPen(palette().color(QPalette::ButtonText));
        // Eliding in the middle keeps both ends of a long name readable.
        painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter,
                         fontMetrics().elidedText(names_[column], Qt::ElideMiddle, text.width()));
    }
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawLine(0, height() - 1, width(), height() - 1);
}

}  // namespace tolvane
