// The main of the GUI tests: one QApplication on the offscreen platform for the whole run, so
// the tests need no display. The window speaks English in the C locale; a test built with a
// messages locale runs it with that locale's translation, loaded as the window loads it.
#include <gtest/gtest.h>

#include <unistd.h>
#include <QApplication>
#include <cstdio>
#include <cstdlib>

#ifdef TOLVANE_TEST_MESSAGES_LOCALE
#include "ui/Translations.h"
#endif

int main(int argc, char** argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    if (!std::getenv("XDG_RUNTIME_DIR")) {
        static char runtime[] = "/tmp/tolvane-gui-test-XXXXXX";
        if (::mkdtemp(runtime)) ::setenv("XDG_RUNTIME_DIR", runtime, 1);
    }
#ifdef TOLVANE_TEST_MESSAGES_LOCALE
    // Only the messages are in the language: numbers and the rest keep the C locale.
    ::unsetenv("LC_ALL");
    ::unsetenv("LANGUAGE");
    ::setenv("LANG", "C.UTF-8", 1);
    ::setenv("LC_MESSAGES", TOLVANE_TEST_MESSAGES_LOCALE, 1);
#else
    ::setenv("LC_ALL", "C.UTF-8", 1);
#endif
    QApplication application(argc, argv);
#ifdef TOLVANE_TEST_MESSAGES_LOCALE
    if (!tolvane::InstallTranslations(QLocale::system(), TOLVANE_TRANSLATIONS_DIR)) {
        std::fprintf(stderr, "no translation for %s in %s\n", TOLVANE_TEST_MESSAGES_LOCALE,
                     TOLVANE_TRANSLATIONS_DIR);
        return 1;
    }
#endif
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
