#include "ui/FolderStart.h"

#include <QCoreApplication>

#include "app/BatchRunFolders.h"
#include "app/MemoryTuning.h"
#include "app/SettingsStore.h"
#include "ui/FolderPane.h"
#include "ui/OpenedComparisons.h"

namespace tolvane {
namespace {

constexpr int kFirstWidth = 900;
constexpr int kFirstHeight = 600;

}  // namespace

QStringList ComparisonArguments(const CommandLineOptions& options, const QStringList& names) {
    QStringList arguments;
    if (options.switches.ignoreCase) arguments << "-c";
    if (options.switches.ignoreOuterWhiteSpace) arguments << "-w";
    if (options.switches.ignoreEmbeddedWhiteSpace) arguments << "-e";
    // A name that starts with "-" is still a name after this.
    arguments << "--";
    return arguments + names;
}

std::unique_ptr<FolderPane> OpenFolderWindow(const CommandLineOptions& options,
                                             const SettingsFile& settings, std::string& message) {
    FolderRules rules;
    if (!FolderRulesOf(options, ReadLeftOutFolders(settings), rules, message)) return nullptr;
    TuneMemoryForFolders();
    auto pane = std::make_unique<FolderPane>(options.fileNames, rules);
    auto* opened = new OpenedComparisons(*pane);
    pane->openComparison = [options, opened](const QStringList& names) {
        // A program of its own, given the names as they are: no shell reads them.
        opened->Start(QCoreApplication::applicationFilePath(), ComparisonArguments(options, names));
    };
    pane->setWindowTitle(pane->Title());
    pane->resize(kFirstWidth, kFirstHeight);
    pane->show();
    return pane;
}

}  // namespace tolvane
