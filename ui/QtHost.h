// QtHost: the windowed program's host, the part of it that is the main window's. Messages and
// questions are message boxes titled "Tolvane", in the window's language (HostTexts), over the
// window; the dialogs are the program's own; fonts, the wait cursor and the window's size are the
// window's. What belongs to one comparison (its views, results, edit mode and title) is its pane's
// (PaneHost, which hands the rest on to this); a document served by this host alone has no pane
// and those calls do nothing. It keeps what every tab saved where, which outlives the tabs and
// tells the window program's exit status. Tests replace the modal parts by deriving from it.
#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
#include <map>
#include <string>

#include "document/DocumentHost.h"

namespace tolvane {

class QtHost : public DocumentHost {
public:
    void ShowMessage(const std::string& text) override;
    Answer AskYesNoCancel(const std::string& text) override;
    ConflictSave AskConflictSave(const std::string& text) override;
    void ResultSaved(const std::string& fileName, bool conflictsOpen) override;
    void UpdateResultsBar(const std::string& predecessor, const std::string& first,
                          const std::string& second, const std::string& differences,
                          const std::string& conflicts, const std::string& lines) override;
    void UpdateAllViews(ViewHint hint) override;
    void BeginBlockEdit(const std::string& text) override;
    bool EndBlockEdit() override;
    std::unique_ptr<RunProgress> MakeProgress(int captionId) override;
    bool RunSaveDialog(SaveResultState& state) override;
    bool RunDiffFilesDialog(DiffFilesState& state) override;
    bool RunMergeFilesDialog(MergeFilesState& state) override;
    void PathNameChanged(const std::string& pathName) override;
    void ModifiedChanged(bool modified) override;
    void GetMainWindowSize(int& height, int& width) override;
    void SetMainWindowSize(int height, int width) override;
    void BeginWaitCursor() override;
    void EndWaitCursor() override;
    std::unique_ptr<DisplayFont> CreateDisplayFont(const std::string& faceName,
                                                   int height) override;

    // Asks openFolders, where the window has set it.
    bool OpenFolders(const std::vector<std::string>& names, const KeySwitches& switches) override;
    std::function<bool(const std::vector<std::string>&, const KeySwitches&)> openFolders;

    // The window the modal boxes belong to; null until the main window is made.
    void SetWindow(QWidget* window) { window_ = window; }
    QWidget* Window() const { return window_; }
    // Whether the last save to fileName, from any tab, wrote a merge with no conflict left open
    // (none between markers, none joined as shown); false when nothing was saved there. A file
    // is the same by whatever name it was saved under (relative, absolute, through a link).
    bool SavedResolved(const std::string& fileName) const;

protected:
    QWidget* Owner() const { return window_; }

private:
    QPointer<QWidget> window_;
    std::map<std::string, bool> savedOpen_;  // by the file's canonical name
};

}  // namespace tolvane
