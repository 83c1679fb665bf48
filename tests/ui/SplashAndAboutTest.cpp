/*
 * Shows the splash in front of the main window and checks when it may appear, what it draws and
 * what ends it, then compares the version in the About box with the one the program prints. The
 * splash is reached through static calls, so the permission to show it and the current splash are
 * shared by the tests. A test therefore enables it before showing it, and the fixture puts both
 * back afterwards.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "support/GuiFixture.h"
#include "support/RunProgram.h"
#include "ui/CSplashWindow.h"
#include "ui/CommandIds.h"

namespace tolvane::testing {
namespace {

class Splash : public GuiTest {
protected:
    // Neither the permission nor a splash still up belongs to the test object, so both are reset
    // here. ShownOnlyOnceAllowed counts on starting with the splash not allowed.
    void TearDown() override {
        CSplashWindow::HideSplash();
        CSplashWindow::EnableSplash(false);
        GuiTest::TearDown();
    }
};

TEST_F(Splash, ShownOnlyOnceAllowed) {
    CSplashWindow::ShowSplash(frame.get());
    EXPECT_EQ(CSplashWindow::Current(), nullptr) << "not allowed yet";
    CSplashWindow::EnableSplash(true);
    CSplashWindow::ShowSplash(frame.get());
    ASSERT_NE(CSplashWindow::Current(), nullptr);
    EXPECT_TRUE(CSplashWindow::Current()->isVisible());
    EXPECT_EQ(CSplashWindow::Current()->size(), QSize(301, 316));
    const QImage picture = CSplashWindow::Current()->grab().toImage();
    EXPECT_EQ(picture.pixelColor(5, 5), QColor(0x1f, 0x3a, 0x5a)) << "our picture is drawn";
}

TEST_F(Splash, GoesAfterItsTime) {
    CSplashWindow::EnableSplash(true);
    CSplashWindow::ShowSplash(frame.get());
    ASSERT_NE(CSplashWindow::Current(), nullptr);
    // Halfway through its time the splash must still stand. The wait after that gives it up to
    // twice its time more, so a slow machine passes but a splash gone too early does not.
    QTest::qWait(CSplashWindow::kShowMs / 2);
    EXPECT_NE(CSplashWindow::Current(), nullptr);
    EXPECT_TRUE(QTest::qWaitFor([] { return CSplashWindow::Current() == nullptr; },
                                CSplashWindow::kShowMs * 2));
}

TEST_F(Splash, AKeyOrClickEndsItAndStillTakesEffect) {
    Diff({"a", "b"}, {"a", "c"});
    CSplashWindow::EnableSplash(true);
    CSplashWindow::ShowSplash(frame.get());
    ASSERT_NE(CSplashWindow::Current(), nullptr);
    const int lh = View().LineHeight();
    // One and a half line heights down is the middle of the second row, which is row 1 counted
    // from 0.
    QTest::mouseClick(View().viewport(), Qt::LeftButton, {}, QPoint(40, lh + lh / 2));
    EXPECT_EQ(View().SelectionFirst(), 1) << "the click selected as usual";
    EXPECT_TRUE(QTest::qWaitFor([] { return CSplashWindow::Current() == nullptr; }, 500));

    // No second EnableSplash is needed: the permission outlasts the splash that the click ended.
    CSplashWindow::ShowSplash(frame.get());
    ASSERT_NE(CSplashWindow::Current(), nullptr);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return QGuiApplication::focusWindow() == frame->windowHandle(); }, 500));
    QTest::keyClick(frame.get(), Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(host.diffDialogs, 1) << "Ctrl+O opens the Diff dialog";
    EXPECT_TRUE(QTest::qWaitFor([] { return CSplashWindow::Current() == nullptr; }, 500));
}

// The version the About box shows is the one --version prints (the last word of its first line).
TEST_F(GuiTest, AboutBoxNamesTheProgramAndTheVersionTheCommandLinePrints) {
    QString title;
    QStringList lines;
    // Queued before the action is triggered, because the modal box holds up trigger() until it
    // closes. The reading runs inside the box's own event loop, and the click on OK lets the test
    // go on.
    QTimer::singleShot(0, [&] {
        QWidget* box = QApplication::activeModalWidget();
        ASSERT_NE(box, nullptr);
        title = box->windowTitle();
        for (QLabel* label : box->findChildren<QLabel*>())
            lines << label->text();
        for (QPushButton* button : box->findChildren<QPushButton*>()) {
            if (button->text() == "OK") QTest::mouseClick(button, Qt::LeftButton);
        }
    });
    frame->Action(cmd::kAbout)->trigger();
    EXPECT_EQ(title, "About Tolvane");
    EXPECT_TRUE(lines.contains("Tolvane"));
    const ProgramResult printed = RunProgram(TOLVANE_BINARY, {"--version"});
    ASSERT_EQ(printed.exitCode, 0);
    const QString first = QString::fromStdString(printed.out).section('\n', 0, 0);
    const QString version = first.section(' ', -1);
    ASSERT_FALSE(version.isEmpty());
    EXPECT_TRUE(lines.contains("Version " + version)) << lines.join(" | ").toStdString();
}

}  // namespace
}  // namespace tolvane::testing
