#include "ui/Translations.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>

namespace tolvane {
namespace {

constexpr const char* kCatalog = "tolvane";

// A translator that lives as long as the application.
bool Install(const QLocale& locale, const QString& catalog, const QString& folder) {
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(locale, catalog, "_", folder)) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

}  // namespace

QString TranslationsFolder() {
    const QString here = QCoreApplication::applicationDirPath();
    for (const QString& candidate :
         {here + "/translations", here + "/" TOLVANE_DATA_FROM_WINDOW "/tolvane/translations"}) {
        const QDir folder(candidate);
        if (!folder.entryList({QString(kCatalog) + "_*.qm"}, QDir::Files).isEmpty())
            return QDir::cleanPath(candidate);
    }
    return {};
}

bool InstallTranslations(const QLocale& locale, const QString& folder) {
    if (folder.isEmpty() || !Install(locale, kCatalog, folder)) return false;
    // Yes, No, Cancel and the file, colour, font and print dialogs are Qt's; without its
    // translations they stay English.
    Install(locale, "qtbase", QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    return true;
}

}  // namespace tolvane
