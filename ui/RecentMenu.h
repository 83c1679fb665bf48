// RecentMenu: the last eight comparisons and merges in the File menu, each an item with its
// number as accelerator and its file names, newest first. The list lives in the settings file's
// own section and is written whenever it changes. Choosing an item runs it again; a name that no
// longer exists is reported (by the document) and its item removed.
#pragma once

#include <QObject>
#include <functional>
#include <vector>

#include "app/SettingsFile.h"
#include "document/CTolvaneDoc.h"
#include "document/RecentComparisons.h"

class QAction;
class QMenu;

namespace tolvane {

class RecentMenu : public QObject {
    Q_OBJECT

public:
    // Runs a chosen item again, in the document the window chooses for it.
    using RunAgain = std::function<CTolvaneDoc::RunAgainOutcome(const RunRecord&)>;

    // The items go into menu before `before`.
    RecentMenu(RunAgain runAgain, const SettingsFile& settings, QMenu& menu, QAction* before);

    // The document's last run goes to the front of the list, when its names are all files.
    void AddLastRun(const CTolvaneDoc& doc);
    // So does a run of folders, or of files.
    void Add(const RunRecord& run);
    const RecentComparisons& List() const { return recent_; }
    QAction* Item(int index) const { return items_[static_cast<std::size_t>(index)]; }

private:
    void Run(int index);
    void Store();
    void ShowItems();

    RunAgain runAgain_;
    const SettingsFile& settings_;
    RecentComparisons recent_;
    std::vector<QAction*> items_;
};

// "&3 Merge base.c, mine.c, theirs.c": the item's text, with its accelerator.
QString RecentItemText(int index, const RunRecord& run);

}  // namespace tolvane
