#include "engine/CandidateSearch.h"

#include <algorithm>

#include "engine/ClassBands.h"

namespace tolvane {

CandidateSearch::CandidateSearch(const LineClasses& classes, std::uint32_t firstCount,
                                 std::uint32_t secondCount, std::int64_t halfWidth,
                                 SearchMethod method, ThresholdIntervals intervals)
    : classes_(classes),
      firstCount_(firstCount),
      secondCount_(secondCount),
      halfWidth_(halfWidth),
      intervals_(std::move(intervals)),
      cost_(method, firstCount, secondCount) {}

CandidateSearch::Walk CandidateSearch::Run(LinePolls& polls) {
    chains_.emplace(firstCount_, secondCount_, false);
    return WalkRows<true>(&polls, {});
}

bool CandidateSearch::RecordTops(std::span<std::int32_t> tops) {
    return WalkRows<false>(nullptr, tops) == Walk::Done;
}

// A walk stops, before polling for the line, once it has done more than the threshold words
// would.
template <bool kCandidates>
CandidateSearch::Walk CandidateSearch::WalkRows(LinePolls* polls, std::span<std::int32_t> tops) {
    ClassBands bands(classes_, secondCount_, halfWidth_);
    for (std::uint32_t j = 0; j < secondCount_; ++j) {
        bands.Prefetch(j);
        if (cost_.WordsCheaper()) {
            stoppedAt_ = j;
            return Walk::TooCostly;
        }
        if (polls != nullptr && !polls->Poll(j)) return Walk::Cancelled;
        const std::int32_t cls = classes_.ClassOfSecond(j);
        if (cls == LineClasses::kNoClass) continue;
        const std::int32_t top = intervals_.Threshold(intervals_.Longest());
        cost_.WordsLine(std::max<std::int64_t>(0, static_cast<std::int64_t>(j) - halfWidth_), top);
        const ClassBands::Band band = bands.Within(cls, j);
        if constexpr (!kCandidates) tops[j] = top;
        VisitRow<kCandidates>(band.members, band.position, static_cast<std::int32_t>(j));
    }
    return Walk::Done;
}

// Visits the band's members of one class, largest first, as the search rules do: a second-file
// line never pairs with two first-file lines in one chain, and each member lies in an interval
// no higher than the previous one's. Only the thresholds as they stood before this line are
// read below the member at hand, so whole stretches can be settled at once: members that are
// thresholds change none, and of the members inside one interval only the smallest becomes
// its next threshold. Each larger member would give way to the next smaller one with the same
// predecessor, and nothing reads a chain end that is no threshold.
template <bool kCandidates>
void CandidateSearch::VisitRow(std::span<const std::uint32_t> band, std::size_t bandPosition,
                               std::int32_t j) {
    cost_.Visited();
    const auto base = static_cast<std::int64_t>(bandPosition);
    std::uint32_t r = intervals_.Longest();
    std::int64_t p = static_cast<std::int64_t>(band.size()) - 1;
    while (p >= 0) {
        cost_.Visited();
        const auto i = static_cast<std::int32_t>(band[static_cast<std::size_t>(p)]);
        r = intervals_.FindInterval(i, r);
        const std::int32_t low = intervals_.Threshold(r);
        if (low == i) {
            p = intervals_.PreviousNoThreshold(base + p, base) - base;
            continue;
        }
        const std::size_t a = FirstAbove(band, static_cast<std::size_t>(p), low);
        const auto line = static_cast<std::int32_t>(band[a]);
        if constexpr (kCandidates) {
            MakeRoom(1, j);
            chains_->Latest(line) = chains_->Make(line, j, low >= 0 ? chains_->Latest(low) : -1);
        }
        intervals_.Set(r + 1, line, bandPosition + a);
        p = static_cast<std::int64_t>(a) - 1;
    }
}

// Read again on second-file line row or later are only the chain ends of the thresholds of the
// intervals that can still take a match.
void CandidateSearch::MakeRoom(std::size_t count, std::int32_t row) {
    chains_->MakeRoom(count, [&](auto&& visit) {
        for (std::uint32_t r = intervals_.FirstLive(row - halfWidth_); r <= intervals_.Longest();
             ++r)
            visit(chains_->Latest(intervals_.Threshold(r)));
    });
}

std::vector<MatchedLine> CandidateSearch::TakeChain() {
    const std::uint32_t length = intervals_.Longest();
    if (length == 0) return {};
    // Only the candidates are read from here on: the rest goes before the chain is made.
    const std::int32_t last = chains_->Latest(intervals_.Threshold(length));
    intervals_.Release();
    return chains_->TakeChain(last, length);
}

}  // namespace tolvane
