// NullHost: the host of a document that shows nothing. Messages and questions go nowhere (a
// question is answered Cancel, which keeps everything as it is), there is no view, no window
// and no progress, and a font is a name and a size only. The batch run's host and the tests'
// hosts start from it and override what they do differently.
#pragma once

#include "document/DocumentHost.h"

namespace tolvane {

class NullHost : public DocumentHost {
public:
    void ShowMessage(const std::string&) override {}
    Answer AskYesNoCancel(const std::string&) override { return Answer::Cancel; }
    ConflictSave AskConflictSave(const std::string&) override { return ConflictSave::Cancel; }
    void UpdateResultsBar(const std::string&, const std::string&, const std::string&,
                          const std::string&, const std::string&, const std::string&) override {}
    void UpdateAllViews(ViewHint) override {}
    void BeginBlockEdit(const std::string&) override {}
    bool EndBlockEdit() override { return true; }
    std::unique_ptr<RunProgress> MakeProgress(int) override {
        return std::make_unique<RunProgress>();
    }
    bool RunSaveDialog(SaveResultState&) override { return false; }
    bool RunDiffFilesDialog(DiffFilesState&) override { return false; }
    bool RunMergeFilesDialog(MergeFilesState&) override { return false; }
    void PathNameChanged(const std::string&) override {}
    void GetMainWindowSize(int& height, int& width) override { height = width = 0; }
    void SetMainWindowSize(int, int) override {}
    void BeginWaitCursor() override {}
    void EndWaitCursor() override {}
    std::unique_ptr<DisplayFont> CreateDisplayFont(const std::string&, int) override {
        return std::make_unique<DisplayFont>();
    }
};

}  // namespace tolvane
