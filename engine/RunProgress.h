// The channel between a run and its progress window: a percent band for the current step, an
// active flag (false in batch, where every call is skipped) and the cancel poll. The window
// itself belongs to the GUI; this base class is the inactive form used by batch runs.
#pragma once

#include <string>

namespace tolvane {

class RunProgress {
public:
    virtual ~RunProgress() = default;

    // Creates the window (disabling the main window); false when it cannot be created.
    virtual bool Create() { return false; }
    virtual void SetRange(int lower, int upper) {
        (void)lower;
        (void)upper;
    }
    virtual int SetStep(int step) { return step; }
    virtual void SetStatusText(const std::string& text) { (void)text; }
    // Moves the bar, refreshes the percentage text and dispatches waiting events.
    virtual int SetPosition(int position) { return position; }
    // Dispatches waiting events and reports whether Cancel was pressed.
    virtual bool PollCancel() { return false; }

    // Reports percent p of the current step's band; multiplies before dividing, in integers.
    void ReportPercent(int p) {
        if (active) SetPosition(progressBase + progressSpan * p / 100);
    }
    void ReportStatus(const std::string& text) {
        if (active) SetStatusText(text);
    }
    bool CancelRequested() { return active && PollCancel(); }

    int progressBase = 0;
    int progressSpan = 100;
    bool active = false;
};

}  // namespace tolvane
