// LinePolls: the progress of the search for common lines, which polls for Cancel once per
// second-file line and reports the percentage from its stage's start to its end in proportion
// to the lines walked, each time it changes. A search that changes its way midway goes on with
// the same polls: a line already polled for is not polled for again.
#pragma once

#include <cstdint>

#include "engine/ComparisonStages.h"
#include "engine/RunProgress.h"

namespace tolvane {

class LinePolls {
public:
    // Without a progress window (null), or with an inactive one, Poll does nothing.
    LinePolls(RunProgress* progress, std::uint32_t lines) : progress_(progress), lines_(lines) {}

    // Reports the percentage for line j when it changes, and polls; false when the run was
    // cancelled.
    bool Poll(std::uint32_t j) {
        if (progress_ == nullptr || !progress_->active) return true;
        if (static_cast<std::int64_t>(j) <= polledThrough_) return true;
        polledThrough_ = j;
        // The percentage changes only at a few lines: the next one is worked out instead of
        // dividing at every line.
        if (j >= nextChange_) {
            const std::uint64_t step = kSpan * j / lines_;
            progress_->ReportPercent(static_cast<int>(kStart + step));
            nextChange_ = ((step + 1) * lines_ + kSpan - 1) / kSpan;
        }
        return !progress_->CancelRequested();
    }

private:
    static constexpr int kStart = StartPercent(ComparisonStage::FindingCommonLines);
    static constexpr std::uint64_t kSpan =
        StepOf(ComparisonStage::FindingCommonLines).endPercent - kStart;

    RunProgress* progress_;
    std::uint32_t lines_;
    std::uint64_t nextChange_ = 0;
    std::int64_t polledThrough_ = -1;
};

}  // namespace tolvane
