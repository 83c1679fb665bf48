/*
 * Builds, empties and frees the thresholds, whose marks go by member position, not by line.
 */
#include "engine/ThresholdIntervals.h"

#include <algorithm>

#include "engine/ReleaseMemory.h"

namespace tolvane {

ThresholdIntervals::ThresholdIntervals(const LineClasses& classes, std::uint32_t firstCount)
    : memberCount_(classes.AllMembers().size()),
      threshold_(static_cast<std::size_t>(firstCount) + 1, -1),
      memberPosition_(firstCount, 0),
      notThresholds_(memberCount_, true) {
    const std::span<const std::uint32_t> members = classes.AllMembers();
    // Lines outside AllMembers keep 0, also the first member's position, so look up members only.
    for (std::size_t p = 0; p < members.size(); ++p)
        memberPosition_[members[p]] = static_cast<std::uint32_t>(p);
}

void ThresholdIntervals::Reset() {
    // Needs the old longest_: writes never pass that slot, so with 3, refilling slots 1 to 3
    // suffices.
    std::fill(threshold_.begin() + 1, threshold_.begin() + longest_ + 1, -1);
    longest_ = 0;
    notThresholds_ = SummaryBits(memberCount_, true);
}

void ThresholdIntervals::Release() {
    ReleaseMemory(threshold_);
    ReleaseMemory(memberPosition_);
    ReleaseMemory(notThresholds_);
    longest_ = 0;
}

}  // namespace tolvane
