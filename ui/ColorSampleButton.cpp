#include "ui/ColorSampleButton.h"

#include <QPainter>

#include "view/ResultPainter.h"

namespace tolvane {
namespace {

constexpr int kFirstColorButtonId = 1012;

}  // namespace

ColorSampleButton::ColorSampleButton(int slot, QWidget* parent) : QPushButton(parent), slot_(slot) {
    setObjectName(QString("color%1").arg(kFirstColorButtonId + slot));
    setMinimumSize(110, 20);
    // Focused by its click, a sample would otherwise take Return from the sheet's OK.
    setAutoDefault(false);
}

void ColorSampleButton::SetSample(std::uint32_t fill, std::uint32_t text) {
    fill_ = fill;
    text_ = text;
    update();
}

void ColorSampleButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), ToQColor(fill_));
    painter.setBackgroundMode(Qt::TransparentMode);
    painter.setPen(ToQColor(text_));
    painter.drawText(4, painter.fontMetrics().ascent(), tr("Sample Text"));
}

}  // namespace tolvane
