// CMainFrame: the program's one top-level window. It carries the menus, the toolbar, the status
// bar and the results bar, shows the result view (or, in edit mode, a plain text editor holding
// one selected block), starts comparisons and merges for files dropped on it, and routes every
// command to the view, the document or itself; a command nothing handles is shown disabled.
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
class QStackedWidget;
class QToolBar;
class QTextBrowser;

namespace tolvane {

class EditMode;
class InputWatcher;
class RecentMenu;
class ReloadBar;
class FindBar;
class PrintCommands;
class ResultsBar;
class StatusPanes;

class CMainFrame : public QMainWindow {
    Q_OBJECT

public:
    CMainFrame(CTolvaneDoc& doc, const SettingsFile& settings, QWidget* parent = nullptr);
    ~CMainFrame() override;

    void UpdateResultsBar(const std::string& predecessor, const std::string& first,
                          const std::string& second, const std::string& differences,
                          const std::string& conflicts, const std::string& lines);
    // The document's update hints reach the view through here; a new result is also watched on
    // disk and goes into the recent comparisons.
    void UpdateAllViews(ViewHint hint);
    void BeginBlockEdit(const std::string& text);
    void OnSaveEdits();
    void OnDiscardEdits();
    // Before the result is saved or replaced: typed edit-mode text is kept (as Save Edits keeps
    // it) or dropped, as the user answers; false when the user stays in edit mode.
    bool SettleEdits();
    // Runs a comparison (two names) or a merge (three) as files dropped on the window do.
    void OpenDroppedFiles(const std::vector<std::string>& names);
    // The title names what is shown and marks a modified result.
    void UpdateTitle();

    // A command, as a menu item, toolbar button or accelerator issues it.
    QAction* Action(int id) const;
    // Brings the check marks up to date with the view and the bars.
    void UpdateCommandStates();

    CTolvaneView& View() { return *view_; }
    CTolvaneDoc& Document() { return doc_; }
    ResultsBar& Results() { return *resultsBar_; }
    QToolBar* MainToolBar() const { return toolBar_; }
    QToolBar* ResultsToolBar() const { return resultsToolBar_; }
    bool InEditMode() const;
    QPlainTextEdit* EditView() const;

    // Where the help index lives; empty when it cannot be found. The help command asks
    // findHelpIndex, which tests may replace.
    static QString HelpIndexPath();
    std::function<QString()> findHelpIndex = &CMainFrame::HelpIndexPath;
    FindBar& Find() { return *findBar_; }
    ReloadBar& Reload() { return *reloadBar_; }
    InputWatcher& Inputs() { return *inputs_; }
    RecentMenu& Recent() { return *recent_; }
    StatusPanes& Status() { return *status_; }

    // Printing: Page Setup, Print and Print Preview. PrintTo is the print command's path after
    // its dialog.
    PrintCommands& Printing() { return *printing_; }
    void PrintTo(QPrinter& printer);
    ResultPrinter& Printer();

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
    void LeaveEditMode();
    void SetLeastSize();
    bool DarkDesktop() const;
    void OnNew();
    void OnHelpIndex();
    void OnProperties();
    void UpdatePosition();
    void UpdateUnresolved();
    void OnNewResult();
    void OnReload();
    // Save, Save As and the close question: the program's own writes are no change on disk.
    void Saving(const std::function<void()>& save);

    CTolvaneDoc& doc_;
    const SettingsFile& settings_;
    CTolvaneView* view_;
    QStackedWidget* panes_;
    EditMode* editMode_;
    PrintCommands* printing_;
    FindBar* findBar_;
    ReloadBar* reloadBar_;
    InputWatcher* inputs_;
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
};

// The one main window, set while it exists; the document's host reaches it through this.
extern CMainFrame* g_pMainFrame;

}  // namespace tolvane
