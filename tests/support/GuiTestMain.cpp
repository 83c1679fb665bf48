// The main of the GUI tests: one QApplication on the offscreen platform for the whole run, so
// the tests need no display.
#include <gtest/gtest.h>

#include <unistd.h>
#include <QApplication>
#include <cstdlib>

int main(int argc, char** argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    if (!std::getenv("XDG_RUNTIME_DIR")) {
        static char runtime[] = "/tmp/tolvane-gui-test-XXXXXX";
        if (::mkdtemp(runtime)) ::setenv("XDG_RUNTIME_DIR", runtime, 1);
    }
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
