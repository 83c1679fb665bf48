// CommonLineSearch: the longest-common-subsequence search over line classes, and the one door
// to its three ways, each a class of its own: the candidates (CandidateSearch), work harder
// (WorkHarderSearch) and the threshold words (ThresholdWords). Matches are confined to a band
// around the diagonal whose half-width is the difference of the line counts plus the line
// window. Without work harder the search starts with candidates and moves to the threshold words
// once they would cost less; with work harder the chain kept among equally long ones is the one
// with the largest gap. Every way gives the same chain for the same work-harder setting.
#pragma once

#include <cstdint>
#include <variant>
#include <vector>

#include "engine/CandidateSearch.h"
#include "engine/LineClasses.h"
#include "engine/MatchedLine.h"
#include "engine/RunProgress.h"
#include "engine/ThresholdWords.h"
#include "engine/WordsCost.h"
#include "engine/WorkHarderSearch.h"

namespace tolvane {

class CommonLineSearch {
public:
    using Method = SearchMethod;

    CommonLineSearch(const LineClasses& classes, std::uint32_t firstCount,
                     std::uint32_t secondCount, bool workHarder, int lineWindow,
                     Method method = Method::Automatic);

    // Walks every second-file line, reporting engine percentages 30 to 90 and polling once per
    // line. Returns false when the run was cancelled.
    bool Run(RunProgress& progress);

    // The common lines of the chain written, in file order (increasing in both files). Once
    // only, after Run: the search gives up what it holds as it makes the chain.
    std::vector<MatchedLine> TakeChain();

private:
    const LineClasses& classes_;
    std::uint32_t firstCount_;
    std::uint32_t secondCount_;
    bool workHarder_;
    std::int64_t halfWidth_;
    Method method_;
    // The way that ran last; one way gives up its memory before the next is made.
    std::variant<std::monostate, CandidateSearch, WorkHarderSearch, ThresholdWords> way_;
};

}  // namespace tolvane
