// CSplashWindow: the picture shown, frameless and centred on the screen, when the windowed
// program starts: for two seconds, or until the first key press or mouse press anywhere, which
// still has its normal effect. Shown at most once per run, and only once it has been allowed.
#pragma once

#include <QPixmap>
#include <QWidget>

namespace tolvane {

class CSplashWindow : public QWidget {
    Q_OBJECT

public:
    static constexpr int kShowMs = 2000;

    static void EnableSplash(bool allow);
    static void ShowSplash(QWidget* parent);
    static void HideSplash();
    // The splash on screen now, or null.
    static CSplashWindow* Current();

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    CSplashWindow(const QPixmap& picture, QWidget* parent);
    ~CSplashWindow() override;

    QPixmap picture_;
    QWidget* parent_;
};

}  // namespace tolvane
