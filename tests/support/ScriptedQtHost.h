// The windowed program's host with its modal parts scripted: messages and questions are recorded
// and answered from a list, and the dialogs are handed to the test (or cancelled), so a GUI test
// never blocks on a modal box. Everything else (results bar, views, edit mode, progress window)
// is the real thing.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "ui/QtHost.h"

namespace tolvane::testing {

class ScriptedQtHost : public QtHost {
public:
    void ShowMessage(const std::string& text) override { messages.push_back(text); }
    Answer AskYesNoCancel(const std::string& text) override {
        questions.push_back(text);
        if (answers.empty()) return Answer::Cancel;
        const Answer answer = answers.front();
        answers.pop_front();
        return answer;
    }
    // Recorded among the questions, and apart as one without a No; a scripted No is Cancel.
    Answer AskYesCancel(const std::string& text) override {
        withoutNo.push_back(text);
        return AskYesNoCancel(text) == Answer::Yes ? Answer::Yes : Answer::Cancel;
    }
    bool RunSaveDialog(SaveResultState& state) override {
        ++saveDialogs;
        return saveDialog && saveDialog(state);
    }
    bool RunDiffFilesDialog(DiffFilesState& state) override {
        ++diffDialogs;
        return diffDialog && diffDialog(state);
    }
    bool RunMergeFilesDialog(MergeFilesState& state) override {
        ++mergeDialogs;
        return mergeDialog && mergeDialog(state);
    }

    std::vector<std::string> messages;
    std::vector<std::string> questions;
    std::vector<std::string> withoutNo;
    std::deque<Answer> answers;
    int saveDialogs = 0;
    int diffDialogs = 0;
    int mergeDialogs = 0;
    std::function<bool(SaveResultState&)> saveDialog;
    std::function<bool(DiffFilesState&)> diffDialog;
    std::function<bool(MergeFilesState&)> mergeDialog;
};

}  // namespace tolvane::testing
