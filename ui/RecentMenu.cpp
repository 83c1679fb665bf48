/*
 * Keeps a fixed set of menu actions in step with the list of recent runs. Add() filters a run,
 * puts it in recent_ and calls Store(), which writes the settings and then refreshes the items.
 * Run() goes the other way, handing the chosen record to the callback and dropping it when its
 * files are missing. Item k stands for entry k, so a change to recent_ must be followed by
 * ShowItems().
 */
#include "ui/RecentMenu.h"

#include <QAction>
#include <QCoreApplication>
#include <QFileInfo>
#include <QMenu>
#include <QStringList>
#include <filesystem>

#include "app/SettingsStore.h"
#include "ui/CommandIds.h"
#include "view/QtStrings.h"

namespace tolvane {
namespace {

// Names as the list keeps them: absolute, so that a later start from another folder finds them.
RunRecord Absolute(const RunRecord& run) {
    RunRecord absolute = run;
    for (std::string& name : absolute.names) {
        std::error_code ec;
        const std::filesystem::path path = std::filesystem::absolute(name, ec);
        // Normalising is purely textual: from /work, "../lib/a.c" becomes "/lib/a.c". A name that
        // cannot be made absolute stays as it was.
        if (!ec) name = path.lexically_normal().string();
    }
    return absolute;
}

}  // namespace

QString RecentItemText(int index, const RunRecord& run) {
    QStringList names;
    // A single & in a menu text marks the accelerator, so "R&D.c" is written "R&&D.c" to show as
    // it is.
    for (const std::string& name : run.names)
        names << QFileInfo(Q(name)).fileName().replace('&', "&&");
    // One name is a file with conflict markers: a merge.
    const QString kind = run.names.size() != 2
                             ? QCoreApplication::translate("tolvane::RecentMenu", "Merge")
                             : QCoreApplication::translate("tolvane::RecentMenu", "Diff");
    // The kind and names go in through one arg() call, so a file name that itself contains "%2" or
    // "%3" is not taken for a place to fill.
    return QString("&%1 %2 %3").arg(index + 1).arg(kind, names.join(", "));
}

RecentMenu::RecentMenu(RunAgain runAgain, const SettingsFile& settings, QMenu& menu,
                       QAction* before)
    : QObject(&menu),
      runAgain_(std::move(runAgain)),
      settings_(settings),
      recent_(ReadRecentComparisons(settings)) {
    // All slots are made once and later only shown or hidden. Inserting each before the same
    // action keeps them in ascending order.
    for (int k = 0; k < static_cast<int>(RecentComparisons::kMaxEntries); ++k) {
        auto* item = new QAction(&menu);
        item->setData(cmd::kRecentFirst + k);
        menu.insertAction(before, item);
        // The slot number is captured, not the record, so a click runs whatever entry stands there
        // at that moment.
        connect(item, &QAction::triggered, this, [this, k] { Run(k); });
        items_.push_back(item);
    }
    ShowItems();
}

void RecentMenu::ShowItems() {
    const std::vector<RunRecord>& entries = recent_.Entries();
    for (std::size_t k = 0; k < items_.size(); ++k) {
        QAction* item = items_[k];
        item->setVisible(k < entries.size());
        if (k >= entries.size()) continue;
        const RunRecord& run = entries[k];
        item->setText(RecentItemText(static_cast<int>(k), run));
        QStringList paths;
        for (const std::string& name : run.names)
            paths << Q(name);
        item->setStatusTip(
            (run.names.size() != 2 ? tr("Merge %1") : tr("Compare %1")).arg(paths.join(", ")));
    }
}

void RecentMenu::Store() {
    WriteRecentComparisons(settings_, recent_.Entries());
    ShowItems();
}

void RecentMenu::AddLastRun(const CTolvaneDoc& doc) {
    Add(doc.LastRun());
}

void RecentMenu::Add(const RunRecord& given) {
    const RunRecord run = Absolute(given);
    // A run already at the front would leave the list as it is, so the settings are not written
    // again.
    if (run.Empty() || (!recent_.Entries().empty() && recent_.Entries().front() == run)) return;
    // A pipe or a stream read once cannot be run again.
    for (const std::string& name : run.names) {
        std::error_code ec;
        // With an error_code these tests return false instead of throwing, so one missing or
        // unreadable name keeps the whole run out.
        if (!std::filesystem::is_regular_file(name, ec) && !std::filesystem::is_directory(name, ec))
            return;
    }
    recent_.Add(run);
    Store();
}

void RecentMenu::Run(int index) {
    if (index >= static_cast<int>(recent_.Entries().size())) return;
    // A copy, because the callback may change the list while the record is still needed for
    // Remove().
    const RunRecord run = recent_.Entries()[static_cast<std::size_t>(index)];
    if (runAgain_(run) == CTolvaneDoc::RunAgainOutcome::Missing) {
        recent_.Remove(run);
        Store();
    }
}

}  // namespace tolvane
