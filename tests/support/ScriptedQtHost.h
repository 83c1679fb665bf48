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
    // Recorded apart from the other questions and answered from conflictSaves, Cancel when none
    // is left; or, with realConflictQuestion, asked in the real message box.
    ConflictSave AskConflictSave(const std::string& text) override {
        conflictQuestions.push_back(text);
        if (realConflictQuestion) return QtHost::AskConflictSave(text);
        if (conflictSaves.empty()) return ConflictSave::Cancel;
        const ConflictSave answer = conflictSaves.front();
        conflictSaves.pop_front();
        return answer;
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
    std::vector<std::string> conflictQuestions;
    std::deque<ConflictSave> conflictSaves;
    bool realConflictQuestion = false;
    std::deque<Answer> answers;
    int saveDialogs = 0;
    int diffDialogs = 0;
    int mergeDialogs = 0;
    std::function<bool(SaveResultState&)> saveDialog;
    std::function<bool(DiffFilesState&)> diffDialog;
    std::function<bool(MergeFilesState&)> mergeDialog;
};

}  // namespace tolvane::testing
