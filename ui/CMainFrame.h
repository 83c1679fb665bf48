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
class QLabel;
class QMenu;
class QPageSetupDialog;
class QPlainTextEdit;
class QPrinter;
class QStackedWidget;
class QToolBar;
class QTextBrowser;

namespace tolvane {

class ResultsBar;

class CMainFrame : public QMainWindow {
    Q_OBJECT

public:
    CMainFrame(CTolvaneDoc& doc, const SettingsFile& settings, QWidget* parent = nullptr);
    ~CMainFrame() override;

    void UpdateResultsBar(const std::string& predecessor, const std::string& first,
                          const std::string& second, const std::string& differences,
                          const std::string& conflicts, const std::string& lines);
    void BeginBlockEdit(const std::string& text);
    void OnSaveEdits();
    void OnDiscardEdits();
    // Runs a comparison (two names) or a merge (three) as files dropped on the window do.
    void OpenDroppedFiles(const std::vector<std::string>& names);
    void SetTitleFromPath(const std::string& pathName);

    // A command, as a menu item, toolbar button or accelerator issues it.
    QAction* Action(int id) const;
    // Brings the check marks up to date with the view and the bars.
    void UpdateCommandStates();

    CTolvaneView& View() { return *view_; }
    CTolvaneDoc& Document() { return doc_; }
    ResultsBar& Results() { return *resultsBar_; }
    QToolBar* MainToolBar() const { return toolBar_; }
    QToolBar* ResultsToolBar() const { return resultsToolBar_; }
    bool InEditMode() const { return editMode_; }
    QPlainTextEdit* EditView() const { return editView_; }

    // Where the help index lives; empty when it cannot be found.
    static QString HelpIndexPath();

    // Printing. PrintTo is the print command's path after its dialog; the page setup dialog's
    // run can be replaced (by tests) and returns the dialog's result.
    void PrintTo(QPrinter& printer);
    std::function<int(QPageSetupDialog&)> runPageSetup;
    ResultPrinter& Printer() { return printer_; }

protected:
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
    void OnNew();
    void OnHelpIndex();
    void OnProperties();
    void OnPageSetup();
    void OnPrint();
    void OnPrintPreview();
    void PrepareJob(QPrinter& printer) const;

    CTolvaneDoc& doc_;
    const SettingsFile& settings_;
    CTolvaneView* view_;
    QStackedWidget* panes_;
    QPlainTextEdit* editView_ = nullptr;
    bool editMode_ = false;
    bool loadingEditText_ = false;
    bool editLatin1_ = false;  // the block being edited is not UTF-8
    std::map<int, QAction*> actions_;
    std::map<int, std::function<void()>> handlers_;
    std::vector<QMenu*> mainMenus_;
    std::vector<QMenu*> editMenus_;
    QToolBar* toolBar_ = nullptr;
    QToolBar* resultsToolBar_ = nullptr;
    ResultsBar* resultsBar_ = nullptr;
    QPointer<QTextBrowser> help_;
    ResultPrinter printer_;
    // The page setup dialog's printer: created on first use, it keeps the margins last shown.
    std::unique_ptr<QPrinter> pageSetupPrinter_;
};

// The one main window, set while it exists; the document's host reaches it through this.
extern CMainFrame* g_pMainFrame;

}  // namespace tolvane
