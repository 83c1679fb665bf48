// ProgressLog: the progress of work done on another thread, kept to be shown later. It records
// the status texts, positions and cancel polls in order (a run of polls as one entry), and
// Replay makes the same calls on the window's progress, so the window sees what it would have
// seen had the work run on its own thread. Its polls answer from a flag that the window's
// thread sets when it sees Cancel, so the work stops early then.
#pragma once

#include <atomic>
#include <string>
#include <vector>

#include "engine/RunProgress.h"

namespace tolvane {

class ProgressLog : public RunProgress {
public:
    // Records only when shown would report (an active progress); base and span are the band
    // the work reports in.
    ProgressLog(const RunProgress& shown, int base, int span, const std::atomic<bool>& stop);

    void SetStatusText(const std::string& text) override;
    int SetPosition(int position) override;
    bool PollCancel() override;

    // Makes the recorded calls on shown; false as soon as one of its polls reports Cancel.
    bool Replay(RunProgress& shown) const;

private:
    enum class Kind { Status, Position, Polls };
    struct Entry {
        Kind kind;
        int value;  // the position, or how many polls
        std::string text;
    };
    std::vector<Entry> entries_;
    const std::atomic<bool>& stop_;
};

}  // namespace tolvane
