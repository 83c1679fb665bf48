// ColorSampleButton: a colour button of the "Font and Colors" page. Its face is a sample of the
// colours it stands for: "Sample Text" in the sample's text colour on its fill colour.
#pragma once

#include <QPushButton>
#include <cstdint>

namespace tolvane {

class ColorSampleButton : public QPushButton {
    Q_OBJECT

public:
    // The button of colour slot `slot`; its object name is "color" and its control id.
    ColorSampleButton(int slot, QWidget* parent);
    void SetSample(std::uint32_t fill, std::uint32_t text);
    int Slot() const { return slot_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int slot_;
    std::uint32_t fill_ = 0;
    std::uint32_t text_ = 0;
};

}  // namespace tolvane
