// FolderStart: the window's start on a command line that names folders: the folder pane in a
// window of its own, its rows opening their files in new windows of the program.
#pragma once

#include <QStringList>
#include <memory>
#include <string>

#include "app/CommandLineOptions.h"
#include "app/SettingsFile.h"

namespace tolvane {

class FolderPane;

// The pane of the command line's folders, shown; null, with message set, when its rules cannot
// be had (an exclusion file that cannot be read).
std::unique_ptr<FolderPane> OpenFolderWindow(const CommandLineOptions& options,
                                             const SettingsFile& settings, std::string& message);

// The arguments of the program's window for a row's files: the command line's text switches,
// then the names.
QStringList ComparisonArguments(const CommandLineOptions& options, const QStringList& names);

}  // namespace tolvane
