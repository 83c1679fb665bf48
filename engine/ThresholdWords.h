// ThresholdWords: the search for common lines without candidates, for inputs where nearly every
// interval changes on every line (a few distinct lines over a wide band). The thresholds are a
// bit per first-file line, following the same rules line by line: in each interval that holds
// a member above its threshold, the smallest such member becomes the next threshold and the one
// that closed the interval gives way. Where the band's members fill it, that is one subtraction
// over the words of the band: with x the members or thresholds and y each threshold's next line
// (and line 0), the new thresholds are x & ((x - y) ^ x), the lowest bit of x from each
// threshold up. The chain is then read from the thresholds' history: its last line is the last
// threshold at the end; each line's match was made on the second-file line at which its bit last
// came on, and its predecessor is the largest threshold below it just before. That history is
// replayed from checkpoints, a fixed number per level, backwards through the second file.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/LineClasses.h"
#include "engine/LinePolls.h"
#include "engine/MatchedLine.h"
#include "engine/SummaryBits.h"

namespace tolvane {

class ThresholdWords {
public:
    // Matches are confined to first-file lines at most halfWidth from the second-file line.
    ThresholdWords(const LineClasses& classes, std::uint32_t firstCount, std::uint32_t secondCount,
                   std::int64_t halfWidth);

    // Walks every second-file line from the first, polling once for each line after
    // polledThrough (a search before this one polled up to there). False when the run was
    // cancelled.
    bool Run(LinePolls& polls, std::int64_t polledThrough);
    // The common lines of the chain written, in file order; once only, after Run.
    std::vector<MatchedLine> TakeChain() { return std::move(chain_); }

    // The thresholds alone, without the chain: per second-file line, the last threshold before
    // the line. Neither reports nor polls.
    void RecordTops(std::span<std::int32_t> tops);

private:
    // The thresholds before one second-file line, from the word of its band's first line up to
    // the last threshold: no later line changes the words below, and above there are none.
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

    Checkpoint Save(std::uint32_t j) const;
    void Restore(const Checkpoint& checkpoint);
    void MarkStale(std::size_t first, std::size_t last);
    void SetThresholdBit(std::size_t line, bool set);
    void NoteFull(std::size_t word);
    const SummaryBits& Summarized();
    void ApplyRow(std::uint32_t j);
    void ApplyRowByWords(std::span<const std::uint32_t> band, std::int32_t cls, std::int64_t low,
                         std::int64_t high);
    void ApplyRowByMembers(std::span<const std::uint32_t> band);
    void TraceSegment(std::uint32_t from, std::uint32_t to, const Checkpoint& start,
                      ChainTrace& trace);
    void TraceRows(std::uint32_t from, const Checkpoint& start, ChainTrace& trace);

    const LineClasses& classes_;
    std::uint32_t firstCount_;
    std::uint32_t secondCount_;
    std::int64_t halfWidth_;

    // The thresholds, one bit per first-file line, and the largest of them (or -1). Summaries
    // of the words from staleFirst_ to staleLast_ may be out of date; see Summarized.
    SummaryBits thresholds_;
    std::vector<std::uint64_t> fullWords_;  // per word of thresholds, set while all its lines are
    std::int32_t top_ = -1;
    std::size_t staleFirst_ = 1;
    std::size_t staleLast_ = 0;

    std::size_t lineWords_;                 // words of one set of bits per first-file line
    std::vector<std::int64_t> denseStart_;  // per class: its members' bits in denseBits_, or -1
    std::vector<std::uint64_t> denseBits_;  // the largest classes' members, as bits
    std::vector<std::uint64_t> matchBits_;  // a smaller class's members within one band
    std::vector<MatchedLine> chain_;
};

}  // namespace tolvane
