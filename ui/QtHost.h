// QtHost: the document's host in the windowed program. Messages and questions are message boxes
// titled "Tolvane", in the window's language (HostTexts), the dialogs are the program's own, the
// results bar, the views and edit mode are the main window's, and each windowed run gets a progress
// window. Tests replace the modal parts by deriving from it.
#pragma once

#include "document/DocumentHost.h"

class QWidget;

namespace tolvane {

class QtHost : public DocumentHost {
public:
    void ShowMessage(const std::string& text) override;
    Answer AskYesNoCancel(const std::string& text) override;
    Answer AskYesCancel(const std::string& text) override;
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

protected:
    // The window the modal boxes belong to: the main window, once there is one.
    static QWidget* Owner();
};

}  // namespace tolvane
