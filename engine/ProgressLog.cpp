/*
 * Stores progress calls as a list of entries and plays them back in the order they came. The list
 * has no lock, so the working thread must have finished recording before another thread calls
 * Replay.
 */
#include "engine/ProgressLog.h"

namespace tolvane {

ProgressLog::ProgressLog(const RunProgress& shown, int base, int span,
                         const std::atomic<bool>& stop)
    : stop_(stop) {
    // Copied so that the base class's Report calls and CancelRequested skip the log when shown is
    // inactive.
    active = shown.active;
    progressBase = base;
    progressSpan = span;
}

void ProgressLog::SetStatusText(const std::string& text) {
    entries_.push_back({Kind::Status, 0, text});
}

int ProgressLog::SetPosition(int position) {
    entries_.push_back({Kind::Position, position, {}});
    return position;
}

// Three polls in a row make one entry of value 3, which Replay turns back into three polls.
bool ProgressLog::PollCancel() {
    if (!entries_.empty() && entries_.back().kind == Kind::Polls)
        ++entries_.back().value;
    else
        entries_.push_back({Kind::Polls, 1, {}});
    return stop_.load(std::memory_order_relaxed);
}

bool ProgressLog::Replay(RunProgress& shown) const {
    for (const Entry& entry : entries_) {
        switch (entry.kind) {
            case Kind::Status:
                shown.SetStatusText(entry.text);
                break;
            case Kind::Position:
                shown.SetPosition(entry.value);
                break;
            case Kind::Polls:
                for (int i = 0; i < entry.value; ++i) {
                    if (shown.PollCancel()) return false;
                }
                break;
        }
    }
    return true;
}

}  // namespace tolvane
