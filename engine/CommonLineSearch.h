// CommonLineSearch: the longest-common-subsequence search over line classes (Hunt-Szymanski).
// Thresholds are kept as intervals of first-file lines: interval r runs from low[r], the
// smallest first-file line that ends a chain of length r, up to the line before low[r + 1].
// Matches are confined to a band around the diagonal whose half-width is the difference of the
// line counts plus the line window. With work harder, among equally long chains the one with
// the largest gap is kept, and a threshold line's match moves to later second-file lines.
// Each second-file line costs in proportion to the thresholds it changes, not to the size of
// its class: members that already are thresholds are passed over together, and only the
// matches that can still reach the chain written are made into candidates.
#pragma once

#include <cstdint>
#include <span>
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
    // With work harder, per interval r: the former thresholds of length r that can still be
    // chosen as a predecessor, linked from the smallest line to the largest. Their gaps never
    // decrease along the list: a former with a smaller line and a larger gap hides the rest.
    struct Formers {
        std::int32_t smallest = -1;
        std::int32_t largest = -1;
    };
    enum class Pass {
        Thresholds,  // the thresholds alone, recording each line's top threshold
        Plain,       // without work harder
        WorkHarder,
    };

    template <Pass kPass>
    bool WalkRows(RunProgress* progress);
    template <Pass kPass>
    void VisitRow(std::span<const std::uint32_t> band, std::size_t bandPosition, std::int32_t j);
    void VisitInterior(std::int32_t i, std::size_t position, std::uint32_t r, std::int32_t j);
    void PlanWorkHarder();

    std::uint32_t FindInterval(std::int32_t i, std::uint32_t top) const;
    void SetThreshold(std::uint32_t r, std::int32_t line, std::size_t position);

    // Where line t's match stands by second-file line row while t is a threshold: with work
    // harder it has moved to the last line of its class within reach.
    std::int32_t MovedSecond(std::int32_t t, std::int32_t row) const;
    std::int32_t MovedGap(std::int32_t t, std::int32_t row) const;
    std::int32_t Materialize(std::int32_t t, std::int32_t row);
    void PushFormer(std::uint32_t r, std::int32_t line, std::int32_t gap);
    void PopLargestFormer(Formers& formers);

    std::int32_t NewCandidate(std::int32_t i, std::int32_t j, std::int32_t predecessor);
    void EnsureRoom(std::size_t count);
    void CollectCandidates();

    void MarkThreshold(std::size_t position);
    void UnmarkThreshold(std::size_t position);
    std::int64_t PreviousNonThreshold(std::int64_t position, std::int64_t from) const;
    std::int64_t PreviousClear(std::size_t level, std::int64_t position, std::int64_t from) const;

    const LineClasses& classes_;
    std::uint32_t m_;
    std::uint32_t n_;
    bool workHarder_;
    std::int64_t window_;

    // low_[r] for r in 0..k_; low_[0] stays -1, below every line.
    std::vector<std::int32_t> low_;
    std::uint32_t k_ = 0;
    std::vector<std::int32_t> chainEnd_;  // per first-file line: its latest candidate, or -1
    std::vector<Candidate> candidates_;

    // Class members laid out class after class: position memberStart_[c] + index.
    std::vector<std::uint32_t> memberStart_;
    std::vector<std::uint32_t> positionOf_;  // per first-file line
    // thresholdBits_[0]: per member position, set while that line is a threshold;
    // thresholdBits_[l + 1]: per word of level l, set while that word is all ones.
    std::vector<std::vector<std::uint64_t>> thresholdBits_;

    // Work harder only.
    std::vector<std::int32_t> gaps_;  // per candidate
    std::vector<std::int32_t> cut_;   // per second-file line: see PlanWorkHarder
    std::vector<std::int32_t> classOfFirst_;
    std::vector<std::uint32_t> rowStart_;  // class c's second-file lines: rows_[rowStart_[c]..]
    std::vector<std::int32_t> rows_;
    std::vector<Formers> formers_;
    std::vector<std::int32_t> formerGap_;
    std::vector<std::int32_t> larger_;   // per former: the next larger former of its interval
    std::vector<std::int32_t> smaller_;  // per former: the next smaller one
};

}  // namespace tolvane
