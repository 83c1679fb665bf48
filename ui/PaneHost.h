// PaneHost: the host of one comparison pane's document. What belongs to the comparison (its
// views and edit mode, the results it reports, its title, the progress window of its runs) goes
// to its pane; messages, questions, dialogs, fonts and the window's size are the window's and go
// to the window's host.
#pragma once

#include "document/DocumentHost.h"

namespace tolvane {

class ComparisonPane;

class PaneHost : public DocumentHost {
public:
    PaneHost(ComparisonPane& pane, DocumentHost& window) : pane_(pane), window_(window) {}

    void ShowMessage(const std::string& text) override { window_.ShowMessage(text); }
    Answer AskYesNoCancel(const std::string& text) override { return window_.AskYesNoCancel(text); }
    ConflictSave AskConflictSave(const std::string& text) override {
        return window_.AskConflictSave(text);
    }
    void ResultSaved(const std::string& fileName, bool conflictsOpen) override {
        window_.ResultSaved(fileName, conflictsOpen);
    }
    bool RunSaveDialog(SaveResultState& state) override { return window_.RunSaveDialog(state); }
    bool RunDiffFilesDialog(DiffFilesState& state) override {
        return window_.RunDiffFilesDialog(state);
    }
    bool RunMergeFilesDialog(MergeFilesState& state) override {
        return window_.RunMergeFilesDialog(state);
    }
    void GetMainWindowSize(int& height, int& width) override {
        window_.GetMainWindowSize(height, width);
    }
    void SetMainWindowSize(int height, int width) override {
        window_.SetMainWindowSize(height, width);
    }
    bool OpenFolders(const std::vector<std::string>& names, const KeySwitches& switches) override {
        return window_.OpenFolders(names, switches);
    }
    void BeginWaitCursor() override { window_.BeginWaitCursor(); }
    void EndWaitCursor() override { window_.EndWaitCursor(); }
    std::unique_ptr<DisplayFont> CreateDisplayFont(const std::string& faceName,
                                                   int height) override {
        return window_.CreateDisplayFont(faceName, height);
    }

    void UpdateResultsBar(const std::string& predecessor, const std::string& first,
                          const std::string& second, const std::string& differences,
                          const std::string& conflicts, const std::string& lines) override;
    void UpdateAllViews(ViewHint hint) override;
    void BeginBlockEdit(const std::string& text) override;
    bool EndBlockEdit() override;
    std::unique_ptr<RunProgress> MakeProgress(int captionId) override;
    void PathNameChanged(const std::string& pathName) override;
    void ModifiedChanged(bool modified) override;

private:
    ComparisonPane& pane_;
    DocumentHost& window_;
};

}  // namespace tolvane
