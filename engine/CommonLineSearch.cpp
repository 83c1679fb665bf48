/*
 * Picks a way to search, runs it, and hands its chain on through a variant that holds one way at a
 * time. Run must come before TakeChain, which asks whichever way ran last.
 */
#include "engine/CommonLineSearch.h"

#include <cstdlib>
#include <type_traits>

#include "engine/LinePolls.h"
#include "engine/ThresholdIntervals.h"

namespace tolvane {

// The band must span the difference in line counts to reach both file ends: 100 and 130 lines with
// a window of 20 give 50. Widening before subtracting keeps the unsigned counts from wrapping.
CommonLineSearch::CommonLineSearch(const LineClasses& classes, std::uint32_t firstCount,
                                   std::uint32_t secondCount, bool workHarder, int lineWindow,
                                   Method method)
    : classes_(classes),
      firstCount_(firstCount),
      secondCount_(secondCount),
      workHarder_(workHarder),
      halfWidth_(
          std::llabs(static_cast<long long>(firstCount) - static_cast<long long>(secondCount)) +
          lineWindow),
      method_(method) {}

bool CommonLineSearch::Run(RunProgress& progress) {
    LinePolls polls(&progress, secondCount_);
    if (workHarder_) {
        return way_
            .emplace<WorkHarderSearch>(classes_, firstCount_, secondCount_, halfWidth_, method_)
            .Run(polls);
    }
    CandidateSearch& candidates =
        way_.emplace<CandidateSearch>(classes_, firstCount_, secondCount_, halfWidth_, method_,
                                      ThresholdIntervals(classes_, firstCount_));
    const CandidateSearch::Walk walk = candidates.Run(polls);
    if (walk != CandidateSearch::Walk::TooCostly) return walk == CandidateSearch::Walk::Done;
    // The words go on from the line the candidates stopped at, which was not polled for yet.
    const std::int64_t polledThrough = static_cast<std::int64_t>(candidates.StoppedAt()) - 1;
    return way_.emplace<ThresholdWords>(classes_, firstCount_, secondCount_, halfWidth_)
        .Run(polls, polledThrough);
}

std::vector<MatchedLine> CommonLineSearch::TakeChain() {
    return std::visit(
        [](auto& way) -> std::vector<MatchedLine> {
            // Before Run the variant holds monostate, which has no TakeChain to compile against,
            // so the chain is empty.
            if constexpr (std::is_same_v<std::decay_t<decltype(way)>, std::monostate>)
                return {};
            else
                return way.TakeChain();
        },
        way_);
}

}  // namespace tolvane
