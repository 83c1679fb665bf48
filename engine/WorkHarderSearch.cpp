#include "engine/WorkHarderSearch.h"

#include <algorithm>

#include "engine/CandidateSearch.h"
#include "engine/ClassBands.h"
#include "engine/ReleaseMemory.h"
#include "engine/ThresholdWords.h"

namespace tolvane {

WorkHarderSearch::WorkHarderSearch(const LineClasses& classes, std::uint32_t firstCount,
                                   std::uint32_t secondCount, std::int64_t halfWidth,
                                   SearchMethod method)
    : classes_(classes),
      firstCount_(firstCount),
      secondCount_(secondCount),
      halfWidth_(halfWidth),
      method_(method),
      intervals_(classes, firstCount),
      chains_(firstCount, secondCount, true) {
    const std::size_t classCount = classes_.ClassCount();
    classOfFirst_.assign(firstCount, 0);
    for (std::size_t c = 0; c < classCount; ++c) {
        for (std::uint32_t line : classes_.Members(static_cast<std::int32_t>(c)))
            classOfFirst_[line] = static_cast<std::int32_t>(c);
    }
    classRowsStart_.assign(classCount + 1, 0);
    for (std::uint32_t j = 0; j < secondCount; ++j) {
        const std::int32_t cls = classes_.ClassOfSecond(j);
        if (cls != LineClasses::kNoClass) ++classRowsStart_[static_cast<std::size_t>(cls) + 1];
    }
    for (std::size_t c = 0; c < classCount; ++c)
        classRowsStart_[c + 1] += classRowsStart_[c];
    classRows_.resize(classRowsStart_[classCount]);
    std::vector<std::uint32_t> filled(classRowsStart_.begin(), classRowsStart_.end() - 1);
    for (std::uint32_t j = 0; j < secondCount; ++j) {
        const std::int32_t cls = classes_.ClassOfSecond(j);
        if (cls != LineClasses::kNoClass)
            classRows_[filled[static_cast<std::size_t>(cls)]++] = static_cast<std::int32_t>(j);
    }
    lastWalked_.assign(classCount, -1);
    formers_.assign(static_cast<std::size_t>(firstCount) + 1, Formers{});
    formerGap_.assign(firstCount, 0);
    nextLarger_.assign(firstCount, -1);
    nextSmaller_.assign(firstCount, -1);
}

bool WorkHarderSearch::Run(LinePolls& polls) {
    PlanCuts();
    ClassBands bands(classes_, secondCount_, halfWidth_);
    for (std::uint32_t j = 0; j < secondCount_; ++j) {
        bands.Prefetch(j);
        if (!polls.Poll(j)) return false;
        const std::int32_t cls = classes_.ClassOfSecond(j);
        if (cls == LineClasses::kNoClass) continue;
        const ClassBands::Band band = bands.Within(cls, j);
        VisitRow(band.members, band.position, static_cast<std::int32_t>(j));
        lastWalked_[static_cast<std::size_t>(cls)] = static_cast<std::int32_t>(j);
    }
    if (intervals_.Longest() > 0) {
        MakeRoom(2, static_cast<std::int32_t>(secondCount_));
        Materialize(intervals_.Threshold(intervals_.Longest()),
                    static_cast<std::int32_t>(secondCount_) - 1);
    }
    return true;
}

// With long runs of equal lines the members above the last threshold are most of the band, and
// each would make a candidate. After the line that made them, such a former is read only by a
// later line's member above it, whose candidate is such a former in turn, or it stays below the
// next line's new last threshold and is kept. The thresholds alone, which move the same with
// and without work harder, give each line's last threshold; from the end backwards they give the
// cut of each line: the formers at or above it can never be read. The pass neither reports nor
// polls.
void WorkHarderSearch::PlanCuts() {
    cutOf_.assign(secondCount_, -1);
    {
        CandidateSearch thresholds(classes_, firstCount_, secondCount_, halfWidth_, method_,
                                   std::move(intervals_));
        if (!thresholds.RecordTops(cutOf_))
            ThresholdWords(classes_, firstCount_, secondCount_, halfWidth_).RecordTops(cutOf_);
        intervals_ = thresholds.TakeIntervals();
    }
    // Both members sought lie near the band's top, which only moves down as j does: each
    // class keeps the end of its members within the band, and the search gallops from there.
    std::vector<std::uint32_t> bandTo(classes_.ClassCount());
    for (std::size_t c = 0; c < bandTo.size(); ++c)
        bandTo[c] =
            static_cast<std::uint32_t>(classes_.Members(static_cast<std::int32_t>(c)).size());
    std::int32_t cut = 0;  // after the last line no former is read again
    for (std::int64_t j = static_cast<std::int64_t>(secondCount_) - 1; j >= 0; --j) {
        const std::int32_t top = cutOf_[static_cast<std::size_t>(j)];
        cutOf_[static_cast<std::size_t>(j)] = cut;
        const std::int32_t cls = classes_.ClassOfSecond(static_cast<std::uint32_t>(j));
        if (cls == LineClasses::kNoClass) continue;
        const std::span<const std::uint32_t> members = classes_.Members(cls);
        const std::int64_t bandLow = j - halfWidth_;
        std::uint32_t& to = bandTo[static_cast<std::size_t>(cls)];
        while (to > 0 && members[to - 1] > j + halfWidth_)
            --to;
        // Line j's smallest member above the last threshold becomes the next one.
        const std::int64_t floor = std::max<std::int64_t>(top + 1, bandLow);
        if (to == 0 || members[to - 1] < floor) continue;
        std::int64_t next = members[FirstAbove(members, to - 1, floor - 1)];
        // Formers below line j's largest member under the cut are read by that member.
        const std::size_t readers = static_cast<std::int64_t>(members[to - 1]) < cut
                                        ? to
                                        : FirstAbove(members, to - 1, cut - 1);
        if (readers > 0 && members[readers - 1] >= bandLow)
            next = std::max<std::int64_t>(next, members[readers - 1]);
        cut = static_cast<std::int32_t>(next);
    }
    intervals_.Reset();
}

// Visits the band's members of one class, largest first, as the candidate search does; members
// that are thresholds have their matches moved to this line, which is worked out when one of
// them is read.
void WorkHarderSearch::VisitRow(std::span<const std::uint32_t> band, std::size_t bandPosition,
                                std::int32_t j) {
    const std::uint32_t top = intervals_.Longest();
    const auto base = static_cast<std::int64_t>(bandPosition);
    std::uint32_t r = top;
    std::int64_t p = static_cast<std::int64_t>(band.size()) - 1;
    while (p >= 0) {
        const auto i = static_cast<std::int32_t>(band[static_cast<std::size_t>(p)]);
        r = intervals_.FindInterval(i, r);
        const std::int32_t low = intervals_.Threshold(r);
        if (low == i) {
            p = intervals_.PreviousNoThreshold(base + p, base) - base;
            continue;
        }
        const std::size_t a = FirstAbove(band, static_cast<std::size_t>(p), low);
        // Every member inside the interval makes a candidate, the larger ones becoming former
        // thresholds of the next length. Above the last threshold, of those after the smallest
        // only the ones below the cut can still be chosen by a later line.
        std::int64_t last = p;
        if (r == top) {
            const auto cut =
                std::lower_bound(band.begin() + static_cast<std::ptrdiff_t>(a),
                                 band.begin() + p + 1, static_cast<std::uint32_t>(cutOf_[j]));
            last = std::max<std::int64_t>(static_cast<std::int64_t>(a), cut - band.begin() - 1);
        }
        LowChain lowChain{low >= 0 ? MovedGap(low, j - 1) : 0, false};
        const std::int32_t replaced =
            r + 1 <= intervals_.Longest() ? intervals_.Threshold(r + 1) : -1;
        for (auto x = static_cast<std::size_t>(last) + 1; x-- > a;)
            VisitInterior(static_cast<std::int32_t>(band[x]), r, j, lowChain);
        // Of the members, only the smallest is a threshold once the interval is done.
        if (replaced >= 0) intervals_.MarkNoThreshold(replaced);
        intervals_.MarkThreshold(bandPosition + a);
        p = static_cast<std::int64_t>(a) - 1;
    }
}

// A match of member i, inside interval r; the members of the interval come largest first, each
// taking the place of the one before as the threshold of length r + 1.
void WorkHarderSearch::VisitInterior(std::int32_t i, std::uint32_t r, std::int32_t j,
                                     LowChain& lowChain) {
    MakeRoom(5, j);
    // Interval r now ends below i: its formers from i up leave it.
    Formers& here = formers_[r];
    while (here.largest >= i)
        PopLargestFormer(here);
    // Of low and the formers below i, the largest gap wins, the later line on ties: that is
    // the largest former left, unless low's own gap is larger. low is visited on this line
    // after i, so its match stands as of the line before.
    const std::int32_t low = intervals_.Threshold(r);
    std::int32_t predecessor = -1;
    if (low >= 0) {
        if (here.largest >= 0 &&
            formerGap_[static_cast<std::size_t>(here.largest)] >= lowChain.gap) {
            predecessor = chains_.Latest(here.largest);
        } else {
            if (!lowChain.moved) Materialize(low, j - 1);
            lowChain.moved = true;
            predecessor = chains_.Latest(low);
        }
    }
    if (r + 1 <= intervals_.Longest()) {
        // The threshold replaced keeps its chain, as moved up to this line, as a former.
        const std::int32_t replaced = intervals_.Threshold(r + 1);
        const std::int32_t end = Materialize(replaced, j);
        PushFormer(r + 1, replaced, chains_.Gap(end));
    }
    chains_.Latest(i) = chains_.Make(i, j, predecessor);
    intervals_.Place(r + 1, i);  // its mark is left to the interval's end
}

// Read again on second-file line row or later are only the chain ends of the thresholds and of
// the formers of the intervals that can still take a match.
void WorkHarderSearch::MakeRoom(std::size_t count, std::int32_t row) {
    chains_.MakeRoom(count, [&](auto&& visit) {
        for (std::uint32_t r = intervals_.FirstLive(row - halfWidth_); r <= intervals_.Longest();
             ++r) {
            visit(chains_.Latest(intervals_.Threshold(r)));
            for (std::int32_t f = formers_[r].smallest; f >= 0;
                 f = nextLarger_[static_cast<std::size_t>(f)])
                visit(chains_.Latest(f));
        }
    });
}

std::int32_t WorkHarderSearch::MovedSecond(std::int32_t t, std::int32_t row) const {
    const CandidateChains::Candidate& end = chains_[chains_.Latest(t)];
    if (t == 0) return end.second;  // line 0 is never moved
    // Since it became a threshold, t has been in the band of every line up to t + halfWidth_.
    const std::int64_t reach = std::min<std::int64_t>(row, t + halfWidth_);
    if (end.second >= reach) return end.second;
    const std::int32_t cls = classOfFirst_[static_cast<std::size_t>(t)];
    if (classes_.ClassOfSecond(static_cast<std::uint32_t>(reach)) == cls)
        return static_cast<std::int32_t>(reach);
    // The class's last line before the one walked, unless t's reach ends before it.
    const std::int32_t last = lastWalked_[static_cast<std::size_t>(cls)];
    if (last <= reach) return std::max(end.second, last);
    const auto first = classRows_.begin() + classRowsStart_[static_cast<std::size_t>(cls)];
    const auto after = std::upper_bound(
        first, classRows_.begin() + classRowsStart_[static_cast<std::size_t>(cls) + 1], reach,
        [](std::int64_t value, std::int32_t line) { return value < line; });
    return after == first ? end.second : std::max(end.second, *(after - 1));
}

std::int32_t WorkHarderSearch::MovedGap(std::int32_t t, std::int32_t row) const {
    const std::int32_t end = chains_.Latest(t);
    const CandidateChains::Candidate& current = chains_[end];
    if (current.run == 1 && current.predecessor < 0) return 0;  // a chain of one match
    return chains_.Gap(end) + (MovedSecond(t, row) - current.second);
}

// Gives threshold t a candidate for its match as moved by row, and returns it.
std::int32_t WorkHarderSearch::Materialize(std::int32_t t, std::int32_t row) {
    const std::int32_t end = chains_.Latest(t);
    const CandidateChains::Candidate current = chains_[end];
    const std::int32_t second = MovedSecond(t, row);
    if (second == current.second) return end;
    // Only the run's last match moves; the matches before it stay a run of their own.
    const std::int32_t predecessor =
        current.run > 1 ? chains_.SplitOffHead(end) : current.predecessor;
    const std::int32_t moved = chains_.Make(t, second, predecessor);
    chains_.Latest(t) = moved;
    return moved;
}

// Adds line, the threshold of length r just replaced and so below every former of r. The
// formers whose gaps are smaller than its gap can never be chosen again.
void WorkHarderSearch::PushFormer(std::uint32_t r, std::int32_t line, std::int32_t gap) {
    Formers& formers = formers_[r];
    while (formers.smallest >= 0 && formerGap_[static_cast<std::size_t>(formers.smallest)] < gap) {
        formers.smallest = nextLarger_[static_cast<std::size_t>(formers.smallest)];
        if (formers.smallest >= 0)
            nextSmaller_[static_cast<std::size_t>(formers.smallest)] = -1;
        else
            formers.largest = -1;
    }
    const auto at = static_cast<std::size_t>(line);
    formerGap_[at] = gap;
    nextSmaller_[at] = -1;
    nextLarger_[at] = formers.smallest;
    if (formers.smallest >= 0)
        nextSmaller_[static_cast<std::size_t>(formers.smallest)] = line;
    else
        formers.largest = line;
    formers.smallest = line;
}

void WorkHarderSearch::PopLargestFormer(Formers& formers) {
    formers.largest = nextSmaller_[static_cast<std::size_t>(formers.largest)];
    if (formers.largest >= 0)
        nextLarger_[static_cast<std::size_t>(formers.largest)] = -1;
    else
        formers.smallest = -1;
}

std::vector<MatchedLine> WorkHarderSearch::TakeChain() {
    const std::uint32_t length = intervals_.Longest();
    if (length == 0) return {};
    // Only the candidates are read from here on: the rest goes before the chain is made.
    const std::int32_t last = chains_.Latest(intervals_.Threshold(length));
    intervals_.Release();
    ReleaseMemory(cutOf_);
    ReleaseMemory(classOfFirst_);
    ReleaseMemory(classRows_);
    ReleaseMemory(formers_);
    ReleaseMemory(formerGap_);
    ReleaseMemory(nextLarger_);
    ReleaseMemory(nextSmaller_);
    return chains_.TakeChain(last, length);
}

}  // namespace tolvane
