// FolderTabs: folders in the main window. Wherever a run names folders (the command line, the
// Diff and Merge dialogs, a drop, the recent comparisons), their comparison opens in a folder
// pane of its own tab and goes into the recent comparisons. A row's files open in a comparison
// tab of their own, from which Alt+Up goes back to the folder tab.
#pragma once

#include <string>
#include <vector>

#include "app/CommandLineOptions.h"
#include "app/SettingsFile.h"
#include "folder/FolderRules.h"

namespace tolvane {

class CMainFrame;
class FolderPane;
class QtHost;

class FolderTabs {
public:
    // Takes the host's folder runs for the frame, while it lives.
    FolderTabs(CMainFrame& frame, QtHost& host, const SettingsFile& settings);
    ~FolderTabs();
    FolderTabs(const FolderTabs&) = delete;
    FolderTabs& operator=(const FolderTabs&) = delete;

    // The command line's folders, with its exclusions, in place of the window's first, empty tab.
    // False, with message set, when an exclusion file cannot be read.
    bool OpenCommandLine(const CommandLineOptions& options, std::string& message);
    // A run's names: true when they are folders, opened in a tab, or a folder beside a file,
    // refused with a message; false when they are files.
    bool Open(const std::vector<std::string>& names, const KeySwitches& switches);

private:
    FolderPane& AddPane(const std::vector<std::string>& roots, const FolderRules& rules);
    void OpenFiles(FolderPane& folders, const std::vector<std::string>& names,
                   const KeySwitches& switches);

    CMainFrame& frame_;
    QtHost& host_;
    const SettingsFile& settings_;
};

}  // namespace tolvane
