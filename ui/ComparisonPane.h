// ComparisonPane: one comparison or merge in a tab of the main window. It owns the document with
// the host that serves it (PaneHost), the result view, edit mode, the find bar, the reload bar, the
// watcher of its files and its printing; it carries out every command that acts on its result and
// keeps what the window's results bar and status bar show of it. While one of its runs goes on the
// progress window covers the pane alone: the other tabs stay usable.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "app/SettingsFile.h"
#include "document/CTolvaneDoc.h"
#include "ui/PaneHost.h"
#include "ui/TabPage.h"

class QPlainTextEdit;
class QStackedWidget;

namespace tolvane {

class CTolvaneView;
class EditMode;
class FindBar;
class InputWatcher;
class PrintCommands;
class ReloadBar;

class ComparisonPane : public TabPage {
    Q_OBJECT

public:
    // What the results bar shows of the last run, in the order the document reports it.
    struct ResultTexts {
        std::string predecessor, first, second, differences, conflicts, lines;
    };
    // The window's services and actions a pane draws on.
    struct Window {
        DocumentHost& host;  // messages, questions and dialogs
        const SettingsFile& settings;
        std::function<QAction*(int)> action;  // the window's action of a command
        std::function<bool()> darkDesktop;
    };

    // The document starts from start.
    ComparisonPane(const Window& window, const DocumentSettings& start, QWidget* parent = nullptr);
    ~ComparisonPane() override;

    CTolvaneDoc& Document() { return *doc_; }
    const CTolvaneDoc& Document() const { return *doc_; }
    CTolvaneView& View() { return *view_; }
    const CTolvaneView& View() const { return *view_; }
    FindBar& Find() { return *findBar_; }
    ReloadBar& Reload() { return *reloadBar_; }
    InputWatcher& Inputs() { return *inputs_; }
    PrintCommands& Printing() { return *printing_; }
    bool InEditMode() const;
    QPlainTextEdit* EditView() const;
    // The window's title while the pane is current.
    QString WindowTitle() const;
    // Null until the first run reported.
    const ResultTexts* Results() const { return reported_ ? &results_ : nullptr; }

    QString Title() const override;
    bool IsModified() const override;
    bool MayClose() override;
    bool Busy() const override { return runs_ > 0; }
    bool Takes(int commandId) const override;
    void Run(int commandId) override;
    void UpdateCommands(const std::function<QAction*(int)>& action) override;

    // From the document's host.
    void UpdateResultsBar(const ResultTexts& texts);
    void UpdateAllViews(ViewHint hint);
    void BeginBlockEdit(const std::string& text);
    // Before the result is saved or replaced: typed edit-mode text is kept (as Save Edits keeps
    // it) or dropped, as the user answers; false when the user stays in edit mode.
    bool SettleEdits();
    std::unique_ptr<RunProgress> MakeProgress(int captionId);
    void TitleMayHaveChanged() { emit TitleChanged(); }

    void OnSaveEdits();
    void OnDiscardEdits();
    // The desktop turned dark or light: the colours the settings do not name follow it.
    void FollowDesktop(bool dark);

signals:
    void ResultsChanged();
    // A new result: the window lists it among the recent comparisons.
    void NewResult();
    // Edit mode began or ended: the window shows the menus and toolbar of the mode.
    void ModeChanged();
    // The current line, or the step last taken, changed.
    void PositionChanged();

private:
    class Progress;
    void ConnectHandlers();
    void LeaveEditMode();
    void OnNewResult();
    void OnReload();
    void OnNew();
    // Save, Save As and the close question: the program's own writes are no change on disk.
    void Saving(const std::function<void()>& save);

    const SettingsFile& settings_;
    PaneHost host_;
    std::unique_ptr<CTolvaneDoc> doc_;
    QWidget* content_;  // all but the progress window: what a run disables
    CTolvaneView* view_;
    QStackedWidget* stack_;
    EditMode* editMode_;
    PrintCommands* printing_;
    FindBar* findBar_;
    ReloadBar* reloadBar_;
    InputWatcher* inputs_;
    std::map<int, std::function<void()>> handlers_;
    ResultTexts results_;
    bool reported_ = false;
    int runs_ = 0;
};

}  // namespace tolvane
