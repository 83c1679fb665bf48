/*
 * Stores runs of matches in one array, linked by index, and reclaims those no live chain end leads
 * to. When room runs out, MarkReachable flags the chains still needed, Compact slides them down
 * and renumbers their links, and KeepRoom sets the capacity for what follows. TakeChain reads one
 * chain backwards and empties the store, so it comes last.
 */
#include "engine/CandidateChains.h"

#include <algorithm>

#include "engine/ReleaseMemory.h"

namespace tolvane {

CandidateChains::CandidateChains(std::uint32_t firstCount, std::uint32_t secondCount,
                                 bool keepsGaps)
    : keepsGaps_(keepsGaps),
      mostNeeded_(std::min<std::size_t>(firstCount, secondCount) + 16),
      latest_(firstCount, -1) {
    // Room for a share of the longest chain possible; collections make more when it fills.
    candidates_.reserve(std::min(mostNeeded_, std::max<std::size_t>(mostNeeded_ / 8, 1 << 16)));
    if (keepsGaps_) gaps_.reserve(candidates_.capacity());
}

// A run of 4 ending at (10, 20) yields a run of 3 ending at (9, 19) with the same predecessor and
// gap; c itself is unchanged. Gaps are read without testing keepsGaps_, so the chains must have
// been made with them.
std::int32_t CandidateChains::SplitOffHead(std::int32_t c) {
    const Candidate whole = candidates_[static_cast<std::size_t>(c)];
    candidates_.push_back({whole.first - 1, whole.second - 1, whole.predecessor, whole.run - 1});
    gaps_.push_back(gaps_[static_cast<std::size_t>(c)]);
    return static_cast<std::int32_t>(candidates_.size() - 1);
}

void CandidateChains::MarkReachable(std::int32_t c, std::vector<std::int32_t>& renumbered) const {
    // A marked candidate has its whole tail marked already, so a tail shared by several chains is
    // walked once.
    while (c >= 0 && renumbered[static_cast<std::size_t>(c)] < 0) {
        renumbered[static_cast<std::size_t>(c)] = 0;
        c = candidates_[static_cast<std::size_t>(c)].predecessor;
    }
}

void CandidateChains::Compact(std::vector<std::int32_t>& renumbered) {
    std::int32_t next = 0;
    for (std::size_t c = 0; c < candidates_.size(); ++c) {
        if (renumbered[c] < 0) continue;
        Candidate moved = candidates_[c];
        // A predecessor has a lower index, so its entry already holds its final number, not the
        // mark 0.
        if (moved.predecessor >= 0)
            moved.predecessor = renumbered[static_cast<std::size_t>(moved.predecessor)];
        renumbered[c] = next;
        if (keepsGaps_) gaps_[static_cast<std::size_t>(next)] = gaps_[c];
        // next never passes c, so no unread slot is overwritten: keeping 0, 2 and 4 moves them to
        // 0, 1 and 2.
        candidates_[static_cast<std::size_t>(next++)] = moved;
    }
    candidates_.resize(static_cast<std::size_t>(next));
    if (keepsGaps_) gaps_.resize(static_cast<std::size_t>(next));
}

void CandidateChains::KeepRoom(std::size_t count) {
    // Keep the live candidates within a third of the room, so that a collection frees at least
    // twice what it keeps and its cost stays a small multiple of the candidates made.
    if (candidates_.size() * 3 > candidates_.capacity()) {
        const std::size_t wanted = candidates_.size() * 3;
        // With mostNeeded_ at 1000, 400 live candidates get room for 1000 instead of 1200, while
        // 600 get 1800.
        candidates_.reserve(
            wanted > mostNeeded_ && candidates_.size() * 2 <= mostNeeded_ ? mostNeeded_ : wanted);
        if (keepsGaps_) gaps_.reserve(candidates_.capacity());
    }
    if (candidates_.size() + count > candidates_.capacity()) {
        candidates_.reserve(candidates_.capacity() + count);
        if (keepsGaps_) gaps_.reserve(candidates_.capacity());
    }
}

std::vector<MatchedLine> CandidateChains::TakeChain(std::int32_t last, std::uint32_t length) {
    ReleaseMemory(latest_);
    ReleaseMemory(gaps_);
    std::vector<MatchedLine> chain;
    chain.reserve(length);
    for (std::int32_t c = last; c >= 0; c = candidates_[static_cast<std::size_t>(c)].predecessor) {
        const Candidate& run = candidates_[static_cast<std::size_t>(c)];
        // A run of 3 ending at (7, 9) gives (7, 9), (6, 8), (5, 7); the final reverse puts the
        // whole chain in file order.
        for (std::int32_t back = 0; back < run.run; ++back)
            chain.push_back({static_cast<std::uint32_t>(run.first - back),
                             static_cast<std::uint32_t>(run.second - back)});
    }
    ReleaseMemory(candidates_);
    std::reverse(chain.begin(), chain.end());
    return chain;
}

}  // namespace tolvane
