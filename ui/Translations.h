// Translations: the window speaks the language of the system's locale (LC_ALL, LC_MESSAGES,
// LANG, as Qt reads them) where a translation for it is installed, and English otherwise. Its
// own texts come from tolvane_LANG.qm, the standard buttons of Qt's dialogs from Qt's own
// translations. The batch program loads none of this: scripts read its messages as they are.
#pragma once

#include <QLocale>
#include <QString>

namespace tolvane {

// Where the window's .qm files lie: translations/ beside the window program in the build, else
// the installed folder. Empty when neither holds one.
QString TranslationsFolder();

// Installs the translations for locale from folder into the application; false (and the window
// stays in English) when folder holds none for it.
bool InstallTranslations(const QLocale& locale, const QString& folder);

}  // namespace tolvane
