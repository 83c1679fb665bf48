// FolderPane: a comparison of two folders (or a merge of three) in a tab of the window: the tree
// of the union of their entries, each row with its status and each side's size and time of
// change; a bar that counts each status and filters by it; the scan's progress and Cancel. The
// scan runs off the window's thread and rows appear as it decides them. The same entries are
// hidden until "Show Same Entries" (Ctrl+H); Next and Previous Diff (F7, Shift+F7) step through
// the entries that are not the same; Reload (F5) scans again; Enter or a double click opens a
// row's files, whose rows are decided again once one of them changes on disk.
#pragma once

#include <QWidget>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "folder/FolderRules.h"
#include "folder/FolderScan.h"
#include "ui/TabPage.h"

class QAction;
class QElapsedTimer;
class QFileSystemWatcher;
class QLabel;
class QTimer;
class QTreeView;

namespace tolvane {

class FolderScanWorker;
class FolderStatusBar;
class FolderTreeModel;

class FolderPane : public TabPage {
    Q_OBJECT

public:
    FolderPane(const std::vector<std::string>& roots, const FolderRules& rules,
               QWidget* parent = nullptr);
    ~FolderPane() override;

    // Starts the scan, or starts it afresh.
    void Scan();
    void CancelScan();
    bool Scanning() const;
    // Steps to the next (or previous) entry that is not the same; a beep where there is none.
    void StepDifference(bool forward);
    // Opens the files of the row: a comparison of its two files, or the merge of its three; a
    // side without the entry stands as an empty file. A beep for a folder or an unreadable entry.
    void OpenRow(const QModelIndex& index);

    // Opens a comparison of these files (two, or three for a merge); the window sets it.
    std::function<void(const std::vector<std::string>& names)> openComparison;
    // In a window whose own Next Diff, Previous Diff and Reload reach the pane (see Takes), the
    // pane's keys for them give way.
    void LeaveKeysToWindow();

    // "first/ vs second/", "merge of first/ and second/".
    QString Title() const override;
    bool IsModified() const override { return false; }
    bool MayClose() override { return true; }
    bool Takes(int commandId) const override;
    void Run(int commandId) override;
    void UpdateCommands(const std::function<QAction*(int)>& action) override;
    const std::vector<std::string>& Roots() const { return roots_; }
    QTreeView& Tree() const { return *tree_; }
    FolderTreeModel& Model() const { return *model_; }
    FolderStatusBar& Bar() const { return *bar_; }
    QAction* ShowSameAction() const { return showSame_; }
    QAction* NextAction() const { return next_; }
    QAction* PreviousAction() const { return previous_; }
    QAction* RescanAction() const { return rescan_; }

signals:
    // The scan has ended and its rows are shown.
    void ScanEnded(tolvane::ScanOutcome outcome);

private:
    QAction* AddAction(const QString& text, const QKeySequence& key,
                       const std::function<void()>& handler);
    void SizeColumns();
    void TakeReports();
    void ScanFinished(ScanOutcome outcome, const QString& failure);
    void ShowProgress();
    void Watch(std::size_t number, const QStringList& files);
    void FileChanged(const QString& path);
    void ExpandFolders(const QModelIndex& parent, int first, int last);
    void ExpandAllFolders(const QModelIndex& parent);
    void Activated(const QModelIndex& index);

    std::vector<std::string> roots_;
    FolderRules rules_;
    FolderScanWorker* worker_;
    FolderTreeModel* model_;
    QTreeView* tree_;
    FolderStatusBar* bar_;
    QLabel* folders_;
    QTimer* takeTimer_;
    QFileSystemWatcher* watcher_;
    std::map<QString, std::size_t> watched_;  // a file opened from a row: the row's entry
    QAction* showSame_;
    QAction* next_;
    QAction* previous_;
    QAction* rescan_;
    std::size_t decided_ = 0;
    QString ended_;  // what the progress says once the scan has ended
};

}  // namespace tolvane
