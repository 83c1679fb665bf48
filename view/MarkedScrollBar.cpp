/*
 * Lets the style paint the ordinary scroll bar, then lays coloured bands over its groove by
 * scaling each mark's shares of the document height to groove pixels. SetMarks replaces the whole
 * list and asks for a repaint. paintEvent asks the style afresh for the groove and slider, so the
 * bands follow resizing and scrolling.
 */
#include "view/MarkedScrollBar.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionSlider>

#include <algorithm>
#include <cmath>

namespace tolvane {
namespace {

constexpr int kMarkInset = 2;  // marks leave this much of the groove on either side

}  // namespace

MarkedScrollBar::MarkedScrollBar(QWidget* parent) : QScrollBar(Qt::Vertical, parent) {}

void MarkedScrollBar::SetMarks(std::vector<Mark> marks) {
    marks_ = std::move(marks);
    update();
}

QRect MarkedScrollBar::Groove() const {
    QStyleOptionSlider option;
    initStyleOption(&option);
    return style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarGroove, this);
}

void MarkedScrollBar::paintEvent(QPaintEvent* event) {
    QScrollBar::paintEvent(event);
    if (marks_.empty()) return;
    QStyleOptionSlider option;
    initStyleOption(&option);
    const QRect groove = Groove();
    const QRect slider =
        style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, this);
    QPainter painter(this);
    // The base class has already drawn the slider, so its rectangle is cut out of the clip;
    // otherwise the marks would cover it.
    painter.setClipRegion(QRegion(groove).subtracted(QRegion(slider)));
    const int left = groove.left() + kMarkInset;
    const int width = std::max(1, groove.width() - 2 * kMarkInset);
    for (const Mark& mark : marks_) {
        // A mark is at least 2 pixels high, or a one-line difference would not show.
        const int top = groove.top() + static_cast<int>(std::floor(mark.from * groove.height()));
        // Rounded outward: in a groove 200 pixels high, 0.101 to 0.103 gives 20 to 21, then drawn
        // 2 high.
        const int bottom = groove.top() + static_cast<int>(std::ceil(mark.to * groove.height()));
        painter.fillRect(QRect(left, top, width, std::max(2, bottom - top)), mark.colour);
    }
}

}  // namespace tolvane
