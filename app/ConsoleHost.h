// ConsoleHost: the document's host in a batch run. Messages go to standard error as
// "tolvane: <text>"; there is no window, no view and no progress.
#pragma once

#include <cstdio>

#include "document/DocumentHost.h"

namespace tolvane {

class ConsoleHost : public DocumentHost {
public:
    explicit ConsoleHost(std::FILE* errors = stderr) : errors_(errors) {}

    void ShowMessage(const std::string& text) override;
    Answer AskYesNoCancel(const std::string& text) override;
    void UpdateResultsBar(const std::string&, const std::string&, const std::string&,
                          const std::string&, const std::string&, const std::string&) override {}
    void UpdateAllViews(ViewHint) override {}
    void BeginBlockEdit(const std::string&) override {}
    std::unique_ptr<RunProgress> MakeProgress(int) override;
    bool RunSaveDialog(SaveResultState&) override { return false; }
    bool RunDiffFilesDialog(DiffFilesState&) override { return false; }
    bool RunMergeFilesDialog(MergeFilesState&) override { return false; }
    void PathNameChanged(const std::string&) override {}
    void GetMainWindowSize(int& height, int& width) override { height = width = 0; }
    void SetMainWindowSize(int, int) override {}
    void BeginWaitCursor() override {}
    void EndWaitCursor() override {}
    std::unique_ptr<DisplayFont> CreateDisplayFont(const std::string&, int) override;

private:
    std::FILE* errors_;
};

}  // namespace tolvane
