// CandidateSearch: the search for common lines without work harder (Hunt-Szymanski). Each
// second-file line's class members within its band move the thresholds; the smallest member
// inside an interval becomes its next threshold and is given a candidate whose predecessor is
// the chain of the interval's threshold. A line costs in proportion to the thresholds it changes,
// not to the size of its class: members that already are thresholds are passed over together.
// Where nearly every interval changes on every line (a few distinct lines over a wide band) the
// walk finds itself costlier than the threshold words and stops, for them to go on.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/CandidateChains.h"
#include "engine/LineClasses.h"
#include "engine/LinePolls.h"
#include "engine/MatchedLine.h"
#include "engine/ThresholdIntervals.h"
#include "engine/WordsCost.h"

namespace tolvane {

class CandidateSearch {
public:
    enum class Walk { Done, Cancelled, TooCostly };

    // Matches are confined to first-file lines at most halfWidth from the second-file line.
    // The search works on intervals, which a caller may lend it and take back.
    CandidateSearch(const LineClasses& classes, std::uint32_t firstCount, std::uint32_t secondCount,
                    std::int64_t halfWidth, SearchMethod method, ThresholdIntervals intervals);

    // Walks every second-file line from the first, polling once per line. TooCostly when it
    // stopped, before polling for line StoppedAt(), as the threshold words would cost less.
    Walk Run(LinePolls& polls);
    std::uint32_t StoppedAt() const { return stoppedAt_; }
    // The common lines of the chain written, in file order; once only, after a complete Run.
    std::vector<MatchedLine> TakeChain();

    // The thresholds alone, which move the same with and without work harder: per second-file
    // line of a class, the last threshold before the line moved it. Neither reports nor polls;
    // false when it stopped as too costly.
    bool RecordTops(std::span<std::int32_t> tops);
    ThresholdIntervals TakeIntervals() { return std::move(intervals_); }

private:
    template <bool kCandidates>
    Walk WalkRows(LinePolls* polls, std::span<std::int32_t> tops);
    template <bool kCandidates>
    void VisitRow(std::span<const std::uint32_t> band, std::size_t bandPosition, std::int32_t j);
    void MakeRoom(std::size_t count, std::int32_t row);

    const LineClasses& classes_;
    std::uint32_t firstCount_;
    std::uint32_t secondCount_;
    std::int64_t halfWidth_;
    ThresholdIntervals intervals_;
    std::optional<CandidateChains> chains_;  // made by Run
    WordsCost cost_;
    std::uint32_t stoppedAt_ = 0;
};

}  // namespace tolvane
