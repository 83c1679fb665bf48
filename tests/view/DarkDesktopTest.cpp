// On a dark desktop the colours the settings do not name come from a set made for dark
// backgrounds, and the marks drawn on them stay visible; colours the user stored stay as stored.
#include <gtest/gtest.h>

#include <QPalette>

#include "ViewFixture.h"
#include "app/SettingsStore.h"

namespace tolvane::testing {
namespace {

QPalette DarkPalette() {
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(40, 40, 40));
    dark.setColor(QPalette::WindowText, QColor(230, 230, 230));
    dark.setColor(QPalette::Base, QColor(30, 30, 30));
    dark.setColor(QPalette::Text, QColor(230, 230, 230));
    return dark;
}

class DarkDesktop : public ViewTest {
protected:
    void SetUp() override {
        saved_ = QApplication::palette();
        QApplication::setPalette(DarkPalette());
        ViewTest::SetUp();
    }
    void TearDown() override {
        ViewTest::TearDown();
        QApplication::setPalette(saved_);
    }
    QPalette saved_;
};

TEST_F(DarkDesktop, TheDefaultsComeFromTheDarkSet) {
    const DisplayColors dark = DefaultColors(false, true);
    EXPECT_EQ(doc->colors, dark);
    Diff(kFirst, kSecond);
    const QImage shown = Shown();
    const int x0 = Layout(DrawingMode::ColorByType).x0;
    EXPECT_EQ(Px(shown, Width() - 1, RowTop(0) + 1), Colour(ColorSlot::Background));
    // Row 2 is "  To": its band, and its text in the light text colour on it.
    EXPECT_EQ(Px(shown, x0 + 1, RowTop(2) + 1), Colour(ColorSlot::ChangeTo));
    int ink = 0;
    for (int y = RowTop(2); y < RowTop(3); ++y)
        for (int x = x0; x < x0 + 4 * kCw; ++x)
            ink += Px(shown, x, y) == Colour(ColorSlot::Text);
    EXPECT_GT(ink, 10);
    // A change bar would not show in black.
    Trigger(cmd::kChangeBars);
    const QImage bars = Grab();
    const QColor bar = bars.pixelColor(Layout(DrawingMode::ChangeBars).markX, RowTop(2) + 1);
    EXPECT_GT(bar.lightness(), 150) << bar.name().toStdString();
}

// The desktop turned dark and light again: what the settings name stays, the rest follows.
TEST_F(ViewTest, ColoursFollowTheDesktopButStoredOnesStay) {
    const QPalette light = QApplication::palette();
    settings_->WriteInt("Colors", "Added", static_cast<int>(PackColor(1, 2, 3)));
    Diff(kFirst, kSecond);
    frame->setPalette(DarkPalette());
    EXPECT_EQ(doc->colors[ColorSlot::Background],
              DefaultColors(false, true)[ColorSlot::Background]);
    EXPECT_EQ(doc->colors[ColorSlot::Added], PackColor(1, 2, 3));
    EXPECT_EQ(Px(Grab(), Width() - 1, RowTop(0) + 1), Colour(ColorSlot::Background));
    frame->setPalette(light);
    EXPECT_EQ(doc->colors[ColorSlot::Background], DefaultColors(false)[ColorSlot::Background]);
    EXPECT_EQ(doc->colors[ColorSlot::Added], PackColor(1, 2, 3));
}

}  // namespace
}  // namespace tolvane::testing
