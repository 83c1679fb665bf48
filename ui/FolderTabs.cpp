/*
 * Turns names of folders into tabs of the main frame. OpenCommandLine and Open, the latter reached
 * through the host's hook, each settle the rules, let AddPane build the tab and then record the
 * run as recent. From there a pane's openComparison leads to OpenFiles, which makes a comparison
 * tab with a way back. The hook and the panes' callbacks hold this object, so it must be alive
 * whenever they are called.
 */
#include "ui/FolderTabs.h"

#include <QKeySequence>
#include <QPointer>
#include <QShortcut>

#include "app/BatchRunFolders.h"
#include "app/MemoryTuning.h"
#include "app/SettingsStore.h"
#include "ui/CMainFrame.h"
#include "ui/ComparisonPane.h"
#include "ui/FolderPane.h"
#include "ui/QtHost.h"
#include "ui/RecentMenu.h"

namespace tolvane {
namespace {

// From a comparison opened from a folder pane back to the folder pane.
constexpr const char* kBackToFolders = "Alt+Up";

}  // namespace

FolderTabs::FolderTabs(CMainFrame& frame, QtHost& host, const SettingsFile& settings)
    : frame_(frame), host_(host), settings_(settings) {
    host_.openFolders = [this](const std::vector<std::string>& names, const KeySwitches& switches) {
        return Open(names, switches);
    };
}

FolderTabs::~FolderTabs() {
    // The hook captured this; left in place, it would call a destroyed object.
    host_.openFolders = nullptr;
}

bool FolderTabs::OpenCommandLine(const CommandLineOptions& options, std::string& message) {
    FolderRules rules;
    if (!FolderRulesOf(options, ReadLeftOutFolders(settings_), rules, message)) return false;
    // Read before AddPane, which brings a new page, and closed after it, so that the frame has a
    // tab throughout. Rules that fail return earlier, with the tabs untouched.
    TabPage* first = frame_.CurrentPage();
    AddPane(options.fileNames, rules);
    if (first) frame_.CloseTab(*first);
    frame_.Recent().Add({options.switches, options.fileNames});
    return true;
}

bool FolderTabs::Open(const std::vector<std::string>& names, const KeySwitches& switches) {
    bool folders = false;
    std::string message;
    if (!NamesFolders(names, folders, message)) {
        host_.ShowMessage(message);
        // True although nothing opened: the run has been answered with the message, and false
        // would mean that the names are files.
        return true;
    }
    if (!folders) return false;
    FolderRules rules;
    rules.switches = switches;
    rules.leftOutNames = ReadLeftOutFolders(settings_);
    AddPane(names, rules);
    frame_.Recent().Add({switches, names});
    return true;
}

FolderPane& FolderTabs::AddPane(const std::vector<std::string>& roots, const FolderRules& rules) {
    TuneMemoryForFolders();
    auto* pane = new FolderPane(roots, rules);
    pane->LeaveKeysToWindow();
    // The pane keeps this callback itself, so its pointer to the pane holds as long as the
    // callback does. The switches are copied because rules belongs to the caller and may end with
    // the call.
    pane->openComparison = [this, pane,
                            switches = rules.switches](const std::vector<std::string>& names) {
        OpenFiles(*pane, names, switches);
    };
    frame_.AddPage(pane);
    pane->setFocus();
    return *pane;
}

void FolderTabs::OpenFiles(FolderPane& folders, const std::vector<std::string>& names,
                           const KeySwitches& switches) {
    ComparisonPane& files = frame_.NewTab();
    // Becomes null when the folder tab is destroyed, so that Alt+Up in a file tab that outlives it
    // does nothing.
    QPointer<FolderPane> back = &folders;
    auto* shortcut = new QShortcut(QKeySequence(kBackToFolders), &files);
    // Limits the key to focus inside this tab; several file tabs can then each have their own
    // Alt+Up without ambiguity.
    shortcut->setContext(Qt::WidgetWithChildrenShortcut);
    QObject::connect(shortcut, &QShortcut::activated, &files, [this, back] {
        if (back) frame_.SetCurrentPage(*back);
    });
    if (!files.Document().RunNamedFiles(false, switches, names)) {
        // Nothing to show: the reason was given; back to the folders.
        frame_.CloseTab(files);
        if (back) frame_.SetCurrentPage(*back);
    }
    frame_.UpdateCommandStates();
}

}  // namespace tolvane
