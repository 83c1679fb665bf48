// WorkHarderSearch: the search for common lines with work harder. Among equally long chains the
// one with the largest gap is kept, and a threshold line's match moves to the last second-file
// line of its class within reach. Every member inside an interval makes a candidate, the larger
// ones becoming former thresholds of the next length, which a later line may still choose as its
// predecessor for their gap. A first pass over the thresholds alone finds, per second-file line,
// the cut above which no former it leaves can be read again, so that only the matches that can
// still reach the chain written are made into candidates.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/CandidateChains.h"
#include "engine/LineClasses.h"
#include "engine/LinePolls.h"
#include "engine/MatchedLine.h"
#include "engine/ThresholdIntervals.h"
#include "engine/WordsCost.h"

namespace tolvane {

class WorkHarderSearch {
public:
    // Matches are confined to first-file lines at most halfWidth from the second-file line; the
    // method is the one the first pass takes.
    WorkHarderSearch(const LineClasses& classes, std::uint32_t firstCount,
                     std::uint32_t secondCount, std::int64_t halfWidth, SearchMethod method);

    // Walks every second-file line from the first, polling once per line; false when the run
    // was cancelled.
    bool Run(LinePolls& polls);
    // The common lines of the chain written, in file order; once only, after Run.
    std::vector<MatchedLine> TakeChain();

private:
    // Per interval r: the former thresholds of length r that can still be chosen as a
    // predecessor, linked from the smallest line to the largest. Their gaps never decrease along
    // the list: a former with a smaller line and a larger gap hides the rest.
    struct Formers {
        std::int32_t smallest = -1;
        std::int32_t largest = -1;
    };
    // Interval r's threshold on one second-file line, before that line moves it: its gap, and
    // whether it has been given a candidate as moved.
    struct LowChain {
        std::int32_t gap;
        bool moved;
    };

    void PlanCuts();
    void VisitRow(std::span<const std::uint32_t> band, std::size_t bandPosition, std::int32_t j);
    void VisitInterior(std::int32_t i, std::uint32_t r, std::int32_t j, LowChain& lowChain);
    void MakeRoom(std::size_t count, std::int32_t row);

    // Where line t's match stands by second-file line row while t is a threshold: it has moved
    // to the last line of its class within reach.
    std::int32_t MovedSecond(std::int32_t t, std::int32_t row) const;
    std::int32_t MovedGap(std::int32_t t, std::int32_t row) const;
    std::int32_t Materialize(std::int32_t t, std::int32_t row);
    void PushFormer(std::uint32_t r, std::int32_t line, std::int32_t gap);
    void PopLargestFormer(Formers& formers);

    const LineClasses& classes_;
    std::uint32_t firstCount_;
    std::uint32_t secondCount_;
    std::int64_t halfWidth_;
    SearchMethod method_;
    ThresholdIntervals intervals_;
    CandidateChains chains_;

    std::vector<std::int32_t> cutOf_;            // per second-file line: see PlanCuts
    std::vector<std::int32_t> classOfFirst_;     // per first-file line
    std::vector<std::uint32_t> classRowsStart_;  // class c's second-file lines start here
    std::vector<std::int32_t> classRows_;        // in classRows_, class after class
    std::vector<std::int32_t> lastWalked_;   // per class: its last second-file line walked, or -1
    std::vector<Formers> formers_;           // per interval
    std::vector<std::int32_t> formerGap_;    // per former, by its first-file line
    std::vector<std::int32_t> nextLarger_;   // per former: the next larger of its interval
    std::vector<std::int32_t> nextSmaller_;  // per former: the next smaller one
};

}  // namespace tolvane
