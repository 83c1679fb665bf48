// CandidateChains: the candidates of the search for common lines, each a run of matches one line
// apart in both files with the candidate before the run as its predecessor, so that a chain is
// read back from its last candidate. Per first-file line, its latest candidate. With work harder
// each candidate also keeps its gap: the lines its chain leaves out in both files. Candidates no
// later step can reach are collected when room runs out; they keep their order, so a
// predecessor always precedes its successors.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/MatchedLine.h"

namespace tolvane {

class CandidateChains {
public:
    // A run of matches ending at first and second; predecessor is that of the run's first
    // match. Such runs are what identical stretches leave, and they all share the gap of their
    // first match.
    struct Candidate {
        std::int32_t first;
        std::int32_t second;
        std::int32_t predecessor;  // a candidate, or -1
        std::int32_t run;
    };

    CandidateChains(std::uint32_t firstCount, std::uint32_t secondCount, bool keepsGaps);

    const Candidate& operator[](std::int32_t c) const {
        return candidates_[static_cast<std::size_t>(c)];
    }
    std::int32_t Gap(std::int32_t c) const { return gaps_[static_cast<std::size_t>(c)]; }
    // First-file line's latest candidate, or -1; read only while the line is a threshold (or
    // with work harder a former one), as collections leave the others stale.
    std::int32_t& Latest(std::int32_t line) { return latest_[static_cast<std::size_t>(line)]; }
    std::int32_t Latest(std::int32_t line) const { return latest_[static_cast<std::size_t>(line)]; }

    // A match of first-file line i with second-file line j after predecessor (or -1), which
    // goes on predecessor's run where it is the next step along it. Callers make room first,
    // so that no index they hold moves while they work.
    std::int32_t Make(std::int32_t i, std::int32_t j, std::int32_t predecessor) {
        Candidate made{i, j, predecessor, 1};
        std::int32_t gap = 0;
        if (predecessor >= 0) {
            const Candidate& p = candidates_[static_cast<std::size_t>(predecessor)];
            if (p.first == i - 1 && p.second == j - 1) {
                made.predecessor = p.predecessor;  // a step on along the run
                made.run = p.run + 1;
                if (keepsGaps_) gap = gaps_[static_cast<std::size_t>(predecessor)];
            } else if (keepsGaps_) {
                gap = gaps_[static_cast<std::size_t>(predecessor)] + (i - p.first - 1) +
                      (j - p.second - 1);
            }
        }
        candidates_.push_back(made);
        if (keepsGaps_) gaps_.push_back(gap);
        return static_cast<std::int32_t>(candidates_.size() - 1);
    }
    // The matches of c's run before its last, as a run of their own; c must be longer than one.
    std::int32_t SplitOffHead(std::int32_t c);

    // Makes room for count more candidates. eachLiveEnd(visit) calls visit(end) on every chain
    // end a later step can still read; the candidates on no such chain are let go of and the
    // ends are renumbered in place.
    template <typename EachLiveEnd>
    void MakeRoom(std::size_t count, EachLiveEnd&& eachLiveEnd) {
        if (candidates_.size() + count <= candidates_.capacity()) return;
        std::vector<std::int32_t> renumbered(candidates_.size(), -1);  // -1 unreachable
        eachLiveEnd([&](std::int32_t& end) { MarkReachable(end, renumbered); });
        Compact(renumbered);
        eachLiveEnd([&](std::int32_t& end) { end = renumbered[static_cast<std::size_t>(end)]; });
        KeepRoom(count);
    }

    // The chain that ends at candidate last, in file order; once only, as it lets go of the
    // candidates.
    std::vector<MatchedLine> TakeChain(std::int32_t last, std::uint32_t length);

private:
    void MarkReachable(std::int32_t c, std::vector<std::int32_t>& renumbered) const;
    void Compact(std::vector<std::int32_t>& renumbered);
    void KeepRoom(std::size_t count);

    bool keepsGaps_;
    std::size_t mostNeeded_;  // room for the longest chain possible
    std::vector<Candidate> candidates_;
    std::vector<std::int32_t> gaps_;    // per candidate, with work harder
    std::vector<std::int32_t> latest_;  // per first-file line
};

}  // namespace tolvane
