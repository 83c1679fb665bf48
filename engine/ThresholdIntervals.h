// ThresholdIntervals: the thresholds of the search for common lines, kept as intervals of
// first-file lines. The threshold of length r is the smallest first-file line that ends a chain
// of r matches so far; interval r runs from it up to the line before the threshold of length
// r + 1. Beside them, per member of the line classes (class after class, as AllMembers lists
// them), whether it is no threshold, so that members that are thresholds can be passed over
// together.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/LineClasses.h"
#include "engine/SummaryBits.h"

namespace tolvane {

class ThresholdIntervals {
public:
    ThresholdIntervals(const LineClasses& classes, std::uint32_t firstCount);

    // The threshold of length r for r in 0..Longest(); that of length 0 stays -1, below every
    // line.
    std::int32_t Threshold(std::uint32_t r) const { return threshold_[r]; }
    // The length of the longest chain so far.
    std::uint32_t Longest() const { return longest_; }
    // The shortest length whose threshold a line with its band from bandLow on, or a later
    // line, can still read: that of each interval that ends within the band or above it, and
    // of the last, which starts the chain written.
    std::uint32_t FirstLive(std::int64_t bandLow) const {
        if (longest_ < 2) return 1;
        const auto ends = threshold_.begin() + 2;  // threshold r + 1 ends interval r
        return static_cast<std::uint32_t>(
                   std::upper_bound(ends, threshold_.begin() + longest_ + 1, bandLow) - ends) +
               1;
    }

    // The interval that holds line i among intervals 0..top (i is known to lie there): the
    // largest r whose threshold is at most i. Gallops down from top, then bisects.
    std::uint32_t FindInterval(std::int32_t i, std::uint32_t top) const {
        if (threshold_[top] <= i) return top;
        std::uint32_t above = top;  // threshold_[above] > i
        std::uint32_t below = 0;    // threshold_[below] <= i; threshold_[0] is -1
        for (std::uint32_t step = 1; step < above; step *= 2) {
            if (threshold_[above - step] <= i) {
                below = above - step;
                break;
            }
            above -= step;
        }
        while (above - below > 1) {
            const std::uint32_t mid = below + (above - below) / 2;
            if (threshold_[mid] <= i)
                below = mid;
            else
                above = mid;
        }
        return below;
    }

    // Makes line, at member position position, the threshold of length r; the threshold it
    // replaces is a threshold no more.
    void Set(std::uint32_t r, std::int32_t line, std::size_t position) {
        if (r <= longest_)
            notThresholds_.Set(memberPosition_[static_cast<std::size_t>(threshold_[r])]);
        else
            longest_ = r;
        threshold_[r] = line;
        notThresholds_.Clear(position);
    }
    // Makes line the threshold of length r and leaves the members' marks to the caller.
    void Place(std::uint32_t r, std::int32_t line) {
        threshold_[r] = line;
        if (r > longest_) longest_ = r;
    }
    void MarkThreshold(std::size_t position) { notThresholds_.Clear(position); }
    void MarkNoThreshold(std::int32_t line) {
        notThresholds_.Set(memberPosition_[static_cast<std::size_t>(line)]);
    }
    // The largest member position in from..position that holds no threshold, or from - 1.
    std::int64_t PreviousNoThreshold(std::int64_t position, std::int64_t from) const {
        return notThresholds_.PreviousSet(position, from);
    }

    // Back to no thresholds at all, as before the first line.
    void Reset();
    // Lets go of everything, once the thresholds are read no more.
    void Release();

private:
    std::size_t memberCount_;
    std::vector<std::int32_t> threshold_;  // per chain length 0..first-file lines
    std::uint32_t longest_ = 0;
    std::vector<std::uint32_t> memberPosition_;  // per first-file line
    SummaryBits notThresholds_;                  // per member position
};

}  // namespace tolvane
