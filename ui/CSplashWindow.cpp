#include "ui/CSplashWindow.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include "ui/Resources.h"

namespace tolvane {
namespace {

bool g_splashAllowed = false;
QPointer<CSplashWindow> g_splash;

}  // namespace

void CSplashWindow::EnableSplash(bool allow) {
    g_splashAllowed = allow;
}

CSplashWindow* CSplashWindow::Current() {
    return g_splash;
}

void CSplashWindow::ShowSplash(QWidget* parent) {
    // The one main window shows it as it is created, so a run shows it at most once.
    if (!g_splashAllowed || g_splash) return;
    InitResources();
    const QPixmap picture(":/splash.svg");
    if (picture.isNull()) return;  // no picture: no splash, and nothing to report
    g_splash = new CSplashWindow(picture, parent);
    g_splash->show();
    g_splash->repaint();
    // Keys go to the program, not to its picture.
    if (parent && parent->isVisible() && parent->window()->windowHandle())
        parent->window()->windowHandle()->requestActivate();
}

void CSplashWindow::HideSplash() {
    if (!g_splash) return;
    QWidget* parent = g_splash->parent_;
    g_splash->hide();
    g_splash->deleteLater();
    g_splash = nullptr;
    if (parent) parent->repaint();
}

CSplashWindow::CSplashWindow(const QPixmap& picture, QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                          Qt::WindowDoesNotAcceptFocus),
      picture_(picture),
      parent_(parent) {
    setObjectName("Splash");
    setAttribute(Qt::WA_DeleteOnClose);
    // The keys meant for the program must still reach it.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setCursor(Qt::ArrowCursor);
    setFixedSize(picture_.size());
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
    QTimer::singleShot(kShowMs, this, [] { HideSplash(); });
    qApp->installEventFilter(this);
}

CSplashWindow::~CSplashWindow() {
    qApp->removeEventFilter(this);
}

void CSplashWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawPixmap(0, 0, picture_);
}

// Sees every event first; a key or button press ends the splash and then goes on as usual.
bool CSplashWindow::eventFilter(QObject*, QEvent* event) {
    switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::MouseButtonPress:
        case QEvent::NonClientAreaMouseButtonPress:
            QTimer::singleShot(0, [] { HideSplash(); });
            break;
        default:
            break;
    }
    return false;
}

}  // namespace tolvane
