// CommonLineSearch: the longest-common-subsequence search over line classes (Hunt-Szymanski).
// Thresholds are kept as intervals of first-file lines: interval r runs from low[r], the
// smallest first-file line that ends a chain of length r, up to the line before low[r + 1].
// Matches are confined to a band around the diagonal whose half-width is the difference of the
// line counts plus the line window. With work harder, among equally long chains the one with
// the largest gap is kept, and a threshold line's match moves to later second-file lines.
// Each second-file line costs in proportion to the thresholds it changes, not to the size of
// its class: members that already are thresholds are passed over together, and only the
// matches that can still reach the chain written are made into candidates. Where nearly every
// interval changes on every line (a few distinct lines over a wide band) the search without
// work harder moves to thresholds held as bits and updated a word at a time, and finds the
// chain afterwards from their history.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/LineClasses.h"
#include "engine/LinePolls.h"
#include "engine/RunProgress.h"

namespace tolvane {

struct MatchedLine {
    std::uint32_t first;
    std::uint32_t second;
};

class CommonLineSearch {
public:
    // How the thresholds are followed; each way gives the same chain. Automatic starts with
    // candidates and moves to threshold words once they would cost less.
    enum class Method { Automatic, Candidates, ThresholdWords };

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
    using Bits = std::vector<std::vector<std::uint64_t>>;  // see MakeBits in the .cpp

    // A run of matches one line apart in both files, ending at first and second; the
    // predecessor is that of the run's first match. Such runs are what identical stretches
    // leave, and they all share the gap of their first match.
    struct Candidate {
        std::int32_t first;
        std::int32_t second;
        std::int32_t predecessor;  // index into candidates_, or -1
        std::int32_t run;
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
    enum class Walk { Done, Cancelled, TooCostly };
    // Interval r's low threshold on one second-file line, before that line moves it: its gap,
    // and whether it has been given a candidate as moved.
    struct LowChain {
        std::int32_t gap;
        bool moved;
    };
    // The thresholds as bits, one per first-file line, and the largest of them (or -1).
    // Summaries of the words from dirtyFirst to dirtyLast may be stale; see Summarized.
    struct WordState {
        Bits bits;
        std::vector<std::uint64_t> full;  // per word of bits[0], set while all its lines are
        std::int32_t top = -1;
        std::size_t dirtyFirst = 1;
        std::size_t dirtyLast = 0;
    };
    // The thresholds before one second-file line, from the word of its band's first line up
    // to the last threshold: no later line changes the words below, and above there are none.
    struct Checkpoint {
        std::size_t first = 0;
        std::vector<std::uint64_t> words;
        std::int32_t top = -1;
    };
    // Finding the chain backwards: line is the chain's next line, whose match is sought, and
    // the second-file lines are looked at from row down; line is -1 once the chain is whole.
    struct ChainTrace {
        std::int32_t line = -1;
        std::int64_t row = -1;
        std::vector<MatchedLine> chain;  // last match first
    };

    template <Pass kPass>
    Walk WalkRows(RunProgress* progress);
    bool WordsCheaper() const;
    bool Poll(RunProgress* progress, std::uint32_t j);
    template <Pass kPass>
    void VisitRow(std::span<const std::uint32_t> band, std::size_t bandPosition, std::int32_t j);
    void VisitInterior(std::int32_t i, std::uint32_t r, std::int32_t j, LowChain& lowChain);
    void PlanWorkHarder();
    void ResetThresholds();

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
    void EnsureRoom(std::size_t count, std::int32_t row);
    void CollectCandidates(std::int32_t row);

    // The search on threshold words. polledThrough is the last line already polled for.
    bool RunWords(RunProgress* progress, std::int64_t polledThrough, bool recordTops);
    void PrepareWords();
    Checkpoint SaveWords(std::uint32_t j) const;
    void RestoreWords(const Checkpoint& checkpoint);
    void MarkDirty(std::size_t first, std::size_t last);
    void SetWordBit(std::size_t line, bool set);
    void NoteFull(std::size_t word);
    const Bits& Summarized();
    void ApplyRow(std::uint32_t j);
    void ApplyRowByWords(std::span<const std::uint32_t> band, std::int32_t cls, std::int64_t low,
                         std::int64_t high);
    void ApplyRowByMembers(std::span<const std::uint32_t> band);
    void TraceSegment(std::uint32_t from, std::uint32_t to, const Checkpoint& start,
                      ChainTrace& trace);
    void TraceRows(std::uint32_t from, const Checkpoint& start, ChainTrace& trace);

    const LineClasses& classes_;
    std::uint32_t m_;
    std::uint32_t n_;
    bool workHarder_;
    std::int64_t window_;
    Method method_;

    LinePolls polls_{nullptr, 0};
    std::uint64_t work_ = 0;        // lines and intervals visited so far
    std::uint64_t wordWork_ = 0;    // what the threshold words would have done on those lines
    std::uint64_t floor_ = 0;       // the least work at which they take over
    std::uint32_t stoppedAt_ = 0;   // the line a walk that found itself too costly stopped at

    // low_[r] for r in 0..k_; low_[0] stays -1, below every line.
    std::vector<std::int32_t> low_;
    std::uint32_t k_ = 0;
    std::vector<std::int32_t> chainEnd_;  // per first-file line: its latest candidate, or -1
    std::vector<Candidate> candidates_;

    // Per first-file line, its position among the classes' members (see AllMembers).
    std::vector<std::uint32_t> positionOf_;
    Bits nonThresholds_;  // per member position, set while it is no threshold

    // Work harder only.
    std::vector<std::int32_t> gaps_;  // per candidate
    std::vector<std::int32_t> cut_;   // per second-file line: see PlanWorkHarder
    std::vector<std::int32_t> classOfFirst_;
    std::vector<std::uint32_t> rowStart_;  // class c's second-file lines: rows_[rowStart_[c]..]
    std::vector<std::int32_t> rows_;
    std::vector<std::int32_t> lastRow_;  // per class: its last second-file line walked, or -1
    std::vector<Formers> formers_;
    std::vector<std::int32_t> formerGap_;
    std::vector<std::int32_t> larger_;   // per former: the next larger former of its interval
    std::vector<std::int32_t> smaller_;  // per former: the next smaller one

    // Threshold words only.
    WordState words_;
    std::size_t lineWords_ = 0;             // words of one set of threshold bits
    std::vector<std::int64_t> denseStart_;  // per class: its members' bits in denseBits_, or -1
    std::vector<std::uint64_t> denseBits_;  // the largest classes' members, as bits
    std::vector<std::uint64_t> matchBits_;  // a smaller class's members within one band
    std::vector<MatchedLine> wordChain_;
    bool usedWords_ = false;
};

}  // namespace tolvane
