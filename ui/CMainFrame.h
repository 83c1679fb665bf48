// CMainFrame: the program's one top-level window. It carries the menus, the toolbar, the status
// bar and the results bar, and shows its comparisons in tabs, one pane each (a TabPage). It routes
// every command to itself or to the current tab's page; a command neither takes is shown
// disabled. Diff, Merge, a drop or a recent comparison open a new tab when the current one holds
// a result (unless the settings say to replace it); closing the window asks for each modified tab
// in turn.
#pragma once

#include <QMainWindow>
#include <QPointer>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "app/SettingsFile.h"
#include "document/CTolvaneDoc.h"
#include "view/CTolvaneView.h"
#include "view/ResultPrinter.h"

class QAction;
class QMenu;
class QPlainTextEdit;
class QPrinter;
class QTabWidget;
class QToolBar;
class QTextBrowser;

namespace tolvane {

class ComparisonPane;
class FindBar;
class InputWatcher;
class PrintCommands;
class QtHost;
class RecentMenu;
class ReloadBar;
class ResultsBar;
class StatusPanes;
class TabPage;

class CMainFrame : public QMainWindow {
    Q_OBJECT

public:
    // The window's host serves the messages, questions and dialogs of every pane; the window
    // opens with one empty tab.
    CMainFrame(QtHost& host, const SettingsFile& settings, QWidget* parent = nullptr);
    ~CMainFrame() override;

    // Adds a page as a tab of its own, after the others, and shows it; the window owns it.
    void AddPage(TabPage* page);
    // A new empty comparison pane in a tab of its own, shown; its settings are the window's.
    ComparisonPane& NewTab();
    // Closes the tab after its close question; false when the user kept it or it is busy. The
    // last tab closed leaves an empty one.
    bool CloseTab(TabPage& page);
    int TabCount() const;
    TabPage* Page(int index) const;
    TabPage* CurrentPage() const;
    void SetCurrentPage(TabPage& page);
    // The current tab's comparison pane; null while the current tab is another kind of page.
    ComparisonPane* CurrentPane() const;
    QTabWidget& Tabs() const { return *tabs_; }

    // Runs a comparison (two names) or a merge (three) as files dropped on the window do.
    void OpenDroppedFiles(const std::vector<std::string>& names);
    // The title names what the current tab shows and marks a modified result.
    void UpdateTitle();

    // A command, as a menu item, toolbar button or accelerator issues it.
    QAction* Action(int id) const;
    // Brings the enabled and checked states up to date with the current tab and the bars.
    void UpdateCommandStates();

    // The current tab's comparison and its parts (while another kind of page is current, the
    // first comparison pane's; there must be one).
    ComparisonPane& Pane() const;
    CTolvaneView& View() const;
    CTolvaneDoc& Document() const;
    bool InEditMode() const;
    QPlainTextEdit* EditView() const;
    FindBar& Find() const;
    ReloadBar& Reload() const;
    InputWatcher& Inputs() const;
    PrintCommands& Printing() const;
    void PrintTo(QPrinter& printer);
    ResultPrinter& Printer();

    ResultsBar& Results() { return *resultsBar_; }
    QToolBar* MainToolBar() const { return toolBar_; }
    QToolBar* ResultsToolBar() const { return resultsToolBar_; }
    RecentMenu& Recent() { return *recent_; }
    StatusPanes& Status() { return *status_; }

    // Where the help index lives; empty when it cannot be found. The help command asks
    // findHelpIndex, which tests may replace.
    static QString HelpIndexPath();
    std::function<QString()> findHelpIndex = &CMainFrame::HelpIndexPath;

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void CreateActions();
    void ConnectHandlers();
    void CreateMenus();
    void CreateBars();
    void ShowMenus(const std::vector<QMenu*>& menus);
    void ShowToolbar(const std::vector<int>& ids);
    void SetLeastSize();
    bool DarkDesktop() const;
    bool AnyBusy() const;
    void OnHelpIndex();
    void OnProperties();
    void OnCurrentChanged();
    void OnCommand(int id);
    void ShowMode();
    void UpdatePosition();
    void UpdateResults();
    void UpdateUnresolved();
    void UpdateTabText(TabPage& page);
    void ToggleLineNumbers();
    // Starts a run in the current tab while it holds no result (or while the settings say to
    // replace it), otherwise in a new tab, which is closed again when it got no result.
    void RunInPane(const std::function<void(ComparisonPane&)>& run);
    // A new comparison pane, not yet in a tab, with the settings of shareFrom (or, without one,
    // the stored settings).
    ComparisonPane* MakePane(const ComparisonPane* shareFrom);
    // The pane whose settings a new one takes: the current one, else the first one open.
    ComparisonPane* SettingsSource() const;
    void RemovePage(TabPage& page);

    QtHost& host_;
    const SettingsFile& settings_;
    QTabWidget* tabs_;
    RecentMenu* recent_ = nullptr;
    std::unique_ptr<StatusPanes> status_;
    std::map<int, QAction*> actions_;
    std::map<int, std::function<void()>> handlers_;
    std::vector<QMenu*> mainMenus_;
    std::vector<QMenu*> editMenus_;
    QToolBar* toolBar_ = nullptr;
    QToolBar* resultsToolBar_ = nullptr;
    ResultsBar* resultsBar_ = nullptr;
    QPointer<QTextBrowser> help_;
    bool darkDesktop_ = false;
    bool editMenusShown_ = false;
};

}  // namespace tolvane
