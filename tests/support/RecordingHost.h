// A DocumentHost for tests: records everything the document asks of the screen and answers
// questions and dialogs from scripted replies, so no test ever blocks on a modal box.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "document/NullHost.h"

namespace tolvane::testing {

// A progress channel that records what it was told and presses Cancel at a chosen poll.
class RecordingProgress : public RunProgress {
public:
    // The log is held by shared_ptr from both the host and the progress object, so a test can
    // still read it after the document has destroyed its progress object.
    struct Log {
        std::vector<int> positions;
        std::vector<std::string> statuses;
        int polls = 0;
        int cancelAtPoll = -1;  // 1-based poll that finds Cancel pressed; -1 never
        bool created = false;
        bool destroyed = false;
    };

    explicit RecordingProgress(std::shared_ptr<Log> log) : log_(std::move(log)) {}
    // Sets the flag in the shared log, which is how a test sees that the run let go of its
    // progress object.
    ~RecordingProgress() override { log_->destroyed = true; }

    bool Create() override {
        log_->created = true;
        return true;
    }
    void SetStatusText(const std::string& text) override { log_->statuses.push_back(text); }
    int SetPosition(int position) override {
        log_->positions.push_back(position);
        return position;
    }
    bool PollCancel() override {
        ++log_->polls;
        // Cancel stays pressed once it has been found. With cancelAtPoll at 3, polls 1 and 2
        // return false and poll 3 and later ones return true; zero or a negative number never
        // cancels.
        if (log_->cancelAtPoll > 0 && log_->polls >= log_->cancelAtPoll) cancelled_ = true;
        return cancelled_;
    }

private:
    std::shared_ptr<Log> log_;
    bool cancelled_ = false;
};

class RecordingHost : public NullHost {
public:
    struct ResultsBar {
        std::string predecessor, first, second, differences, conflicts, lines;
        // Memberwise equality lets a test compare the whole bar with one expected value.
        bool operator==(const ResultsBar&) const = default;
    };

    void ShowMessage(const std::string& text) override { messages.push_back(text); }
    Answer AskYesNoCancel(const std::string& text) override {
        questions.push_back(text);
        // The front answer is copied before it is popped. With no answer left the reply is Cancel,
        // so an unexpected question ends in the Cancel path rather than in a wait.
        Answer answer = answers.empty() ? Answer::Cancel : answers.front();
        if (!answers.empty()) answers.pop_front();
        return answer;
    }
    // Recorded apart from the other questions and answered from conflictSaves; Cancel when
    // none is left.
    ConflictSave AskConflictSave(const std::string& text) override {
        conflictQuestions.push_back(text);
        if (conflictSaves.empty()) return ConflictSave::Cancel;
        const ConflictSave answer = conflictSaves.front();
        conflictSaves.pop_front();
        return answer;
    }
    void ResultSaved(const std::string& fileName, bool conflictsOpen) override {
        // Keyed by file name, so a second save to the same file replaces what the first one
        // recorded.
        savedOpen[fileName] = conflictsOpen;
    }
    void UpdateResultsBar(const std::string& predecessor, const std::string& first,
                          const std::string& second, const std::string& differences,
                          const std::string& conflicts, const std::string& lines) override {
        // Only the latest contents are kept; the counter tells a test whether an update came that
        // left the text the same.
        resultsBar = {predecessor, first, second, differences, conflicts, lines};
        ++resultsBarUpdates;
    }
    void UpdateAllViews(ViewHint hint) override { hints.push_back(hint); }
    void BeginBlockEdit(const std::string& text) override { blockEdits.push_back(text); }
    std::unique_ptr<RunProgress> MakeProgress(int captionId) override {
        progressCaptions.push_back(captionId);
        // Each progress object gets a fresh log, so progressLog tells of the latest run only.
        // cancelAtPoll is copied here, which means a test has to set it before the run asks for
        // its progress.
        progressLog = std::make_shared<RecordingProgress::Log>();
        progressLog->cancelAtPoll = cancelAtPoll;
        return std::make_unique<RecordingProgress>(progressLog);
    }
    bool RunSaveDialog(SaveResultState& state) override {
        ++saveDialogs;
        // Calling an empty std::function would throw, so a dialog without a scripted reply counts
        // as cancelled.
        if (!saveDialogReply) return false;
        return saveDialogReply(state);
    }
    bool RunDiffFilesDialog(DiffFilesState& state) override {
        ++fileDialogs;
        // The diff and merge dialogs share one reply and one counter; the reply tells them apart
        // by which pointer is not null.
        return fileDialogReply && fileDialogReply(&state, nullptr);
    }
    bool RunMergeFilesDialog(MergeFilesState& state) override {
        ++fileDialogs;
        return fileDialogReply && fileDialogReply(nullptr, &state);
    }
    void PathNameChanged(const std::string& pathName) override { pathNames.push_back(pathName); }
    // Height comes before width, here and in the setter. The size set last is the one read back,
    // starting from 600 high and 700 wide.
    void GetMainWindowSize(int& height, int& width) override {
        height = windowHeight;
        width = windowWidth;
    }
    void SetMainWindowSize(int height, int width) override {
        windowHeight = height;
        windowWidth = width;
    }
    // Begin and end calls are only counted, so a depth of 0 after an operation means that they
    // were balanced.
    void BeginWaitCursor() override { ++waitDepth; }
    void EndWaitCursor() override { --waitDepth; }
    std::unique_ptr<DisplayFont> CreateDisplayFont(const std::string& faceName, int) override {
        fontsAsked.push_back(faceName);
        // Asking for the name in unavailableFont gives null, which lets a test take the path where
        // a font cannot be made. The size asked for is not recorded.
        if (faceName == unavailableFont) return nullptr;
        return std::make_unique<DisplayFont>();
    }

    std::vector<std::string> messages;
    std::vector<std::string> questions;
    std::vector<std::string> conflictQuestions;
    std::deque<ConflictSave> conflictSaves;
    std::map<std::string, bool> savedOpen;  // each file saved to: whether conflicts were left
    std::deque<Answer> answers;
    ResultsBar resultsBar;
    int resultsBarUpdates = 0;
    std::vector<ViewHint> hints;
    std::vector<std::string> blockEdits;
    std::vector<int> progressCaptions;
    std::shared_ptr<RecordingProgress::Log> progressLog;
    int cancelAtPoll = -1;
    int saveDialogs = 0;
    std::function<bool(SaveResultState&)> saveDialogReply;
    int fileDialogs = 0;
    // Edits the diff or the merge dialog's state (the other is null); false for Cancel.
    std::function<bool(DiffFilesState*, MergeFilesState*)> fileDialogReply;
    std::vector<std::string> pathNames;
    int waitDepth = 0;
    int windowHeight = 600;
    int windowWidth = 700;
    std::vector<std::string> fontsAsked;
    std::string unavailableFont = "No Such Font";
};

}  // namespace tolvane::testing
