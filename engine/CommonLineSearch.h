// CommonLineSearch: the longest-common-subsequence search over line classes (Hunt-Szymanski).
// Thresholds are kept as intervals of first-file lines: interval r runs from low[r], the
// smallest first-file line that ends a chain of length r, up to the line before low[r + 1].
// Matches are confined to a band around the diagonal whose half-width is the difference of the
// line counts plus the line window. With work harder, among equally long chains the one with
// the largest gap is kept, and a threshold line's match moves to later second-file lines.
// Candidates that no later step can reach are released as the search goes, which changes no
// result and keeps memory near the number of live chains.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/LineClasses.h"
#include "engine/RunProgress.h"

namespace tolvane {

struct MatchedLine {
    std::uint32_t first;
    std::uint32_t second;
};

class CommonLineSearch {
public:
    CommonLineSearch(const LineClasses& classes, std::uint32_t firstCount,
                     std::uint32_t secondCount, bool workHarder, int lineWindow);

    // Walks every second-file line, reporting engine percentages 30 to 90 and polling once per
    // line. Returns false when the run was cancelled.
    bool Run(RunProgress& progress);

    // The common lines of the chain written, in file order (increasing in both files).
    std::vector<MatchedLine> Chain() const;

private:
    struct Candidate {
        std::int32_t first;
        std::int32_t second;
        std::int32_t predecessor;  // index into candidates_, or -1
    };
    // Only work harder's choice among equally long chains looks at these; they are kept, in
    // step with candidates_, with work harder only.
    struct ChainMeasure {
        std::int32_t gap;
        std::int32_t length;
    };

    // A match of lines i and j, i lying in interval r; next is the class's next smaller line in
    // the band, or -1.
    void VisitMatch(std::int32_t i, std::int32_t next, std::int32_t j, std::uint32_t r);
    void VisitBand(std::span<const std::uint32_t> band, std::int32_t j);
    void SetThreshold(std::uint32_t r, std::int32_t line);
    std::uint32_t FindInterval(std::int32_t i, std::uint32_t top, std::uint32_t guess) const;
    std::int32_t ChoosePredecessor(std::int32_t low, std::int32_t i, std::uint32_t r) const;
    std::int32_t NewCandidate(std::int32_t i, std::int32_t j, std::int32_t predecessor);
    void SetChainEnd(std::int32_t line, std::int32_t candidate);
    std::int32_t CollectCandidates(std::int32_t keep);

    const LineClasses& classes_;
    std::uint32_t m_;
    std::uint32_t n_;
    bool workHarder_;
    std::int64_t window_;

    // low_[r] for r in 0..k_; interval 0 retired (-1) once first-file line 0 is matched.
    std::vector<std::int32_t> low_;
    std::uint32_t k_ = 0;
    std::vector<std::int32_t> chainEnd_;  // per first-file line: its latest candidate, or -1
    std::vector<std::int32_t> rankOf_;    // per first-file line: r when it is low_[r], else -1
    std::vector<Candidate> candidates_;
    std::vector<ChainMeasure> measures_;
    std::vector<ChainMeasure> lineMeasures_;  // per first-file line: its chain end's; length 0 none
    // With work harder: per interval r, its former thresholds of length r (lines that were
    // low_[r] and still lie in interval r), linked from the smallest to the largest.
    struct Formers {
        std::int32_t smallest = -1;
        std::int32_t largest = -1;
    };
    std::vector<Formers> formers_;
    std::vector<std::int32_t> larger_;   // per line: the next larger former of its interval
    std::vector<std::int32_t> smaller_;  // per line: the next smaller one
};

}  // namespace tolvane
