#include "engine/CommonLineSearch.h"

#include <algorithm>
#include <bit>
#include <cstdlib>

#include "engine/ReleaseMemory.h"

namespace tolvane {
namespace {

using Bits = std::vector<std::vector<std::uint64_t>>;

// Segments the chain is traced back through, per level of replay, and the words of threshold
// bits kept per line at the last level around the chain's current line.
constexpr std::uint32_t kTraceBranches = 32;
constexpr std::int64_t kTraceWindow = 64;
// A line's own cost to the threshold words, in words of work (see WordsCheaper).
constexpr std::uint64_t kWordsPerLine = 80;

constexpr std::uint64_t kAllOnes = ~std::uint64_t{0};

std::uint64_t AtAndBelow(std::int64_t bit) {
    return bit == 63 ? kAllOnes : (std::uint64_t{2} << bit) - 1;
}

// A bit set with summaries: level 0 holds one bit per item, each level above one bit per word of
// the level below, set while that word has a bit set; the top level is a single word.
Bits MakeBits(std::size_t count, bool set) {
    Bits bits;
    std::size_t words = (count + 63) / 64;
    bits.emplace_back(words, 0);
    while (words > 1) {
        words = (words + 63) / 64;
        bits.emplace_back(words, 0);
    }
    if (set && count > 0) {
        std::fill(bits[0].begin(), bits[0].end(), kAllOnes);
        bits[0].back() = AtAndBelow(static_cast<std::int64_t>((count - 1) & 63));
        for (std::size_t level = 1; level < bits.size(); ++level) {
            const std::size_t below = bits[level - 1].size();
            std::fill(bits[level].begin(), bits[level].end(), kAllOnes);
            bits[level].back() = AtAndBelow(static_cast<std::int64_t>((below - 1) & 63));
        }
    }
    return bits;
}

// Brings the summaries up to date after level-0 words first..last changed.
void Summarize(Bits& bits, std::size_t first, std::size_t last) {
    for (std::size_t level = 0; level + 1 < bits.size(); ++level) {
        const std::vector<std::uint64_t>& below = bits[level];
        std::vector<std::uint64_t>& above = bits[level + 1];
        for (std::size_t summary = first >> 6; summary <= last >> 6; ++summary) {
            const std::size_t begin = std::max(first, summary * 64);
            const std::size_t end = std::min(last, summary * 64 + 63);
            std::uint64_t kept = above[summary];
            for (std::size_t word = begin; word <= end; ++word) {
                const std::uint64_t bit = std::uint64_t{1} << (word & 63);
                kept = (kept & ~bit) | (below[word] != 0 ? bit : 0);
            }
            above[summary] = kept;
        }
        first >>= 6;
        last >>= 6;
    }
}

void SetBit(Bits& bits, std::size_t position) {
    for (std::vector<std::uint64_t>& level : bits) {
        std::uint64_t& word = level[position >> 6];
        const bool wasEmpty = word == 0;
        word |= std::uint64_t{1} << (position & 63);
        if (!wasEmpty) return;
        position >>= 6;
    }
}

void ClearBit(Bits& bits, std::size_t position) {
    for (std::vector<std::uint64_t>& level : bits) {
        std::uint64_t& word = level[position >> 6];
        word &= ~(std::uint64_t{1} << (position & 63));
        if (word != 0) return;
        position >>= 6;
    }
}

// The largest set bit in from..position of one level, found through the levels above when
// whole words are empty; from - 1 when there is none.
std::int64_t PreviousSet(const Bits& bits, std::size_t level, std::int64_t position,
                         std::int64_t from) {
    const std::vector<std::uint64_t>& words = bits[level];
    const std::int64_t word = position >> 6;
    const std::uint64_t here = words[static_cast<std::size_t>(word)] & AtAndBelow(position & 63);
    std::int64_t found;
    if (here != 0) {
        found = word * 64 + 63 - std::countl_zero(here);
    } else {
        const std::int64_t fromWord = from >> 6;
        if (word <= fromWord || level + 1 == bits.size()) return from - 1;
        const std::int64_t below = PreviousSet(bits, level + 1, word - 1, fromWord);
        if (below < fromWord) return from - 1;
        found = below * 64 + 63 - std::countl_zero(words[static_cast<std::size_t>(below)]);
    }
    return found >= from ? found : from - 1;
}

std::int64_t PreviousSet(const Bits& bits, std::int64_t position, std::int64_t from) {
    return position < from ? from - 1 : PreviousSet(bits, 0, position, from);
}

// The smallest set bit in position..limit - 1 of one level, or limit when there is none.
std::int64_t NextSet(const Bits& bits, std::size_t level, std::int64_t position,
                     std::int64_t limit) {
    const std::vector<std::uint64_t>& words = bits[level];
    const std::int64_t word = position >> 6;
    const std::uint64_t here =
        words[static_cast<std::size_t>(word)] & (kAllOnes << (position & 63));
    std::int64_t found;
    if (here != 0) {
        found = word * 64 + std::countr_zero(here);
    } else {
        const std::int64_t lastWord = (limit - 1) >> 6;
        if (word >= lastWord || level + 1 == bits.size()) return limit;
        const std::int64_t above = NextSet(bits, level + 1, word + 1, lastWord + 1);
        if (above > lastWord) return limit;
        found = above * 64 + std::countr_zero(words[static_cast<std::size_t>(above)]);
    }
    return found < limit ? found : limit;
}

std::int64_t NextSet(const Bits& bits, std::int64_t position, std::int64_t limit) {
    return position >= limit ? limit : NextSet(bits, 0, position, limit);
}

// The largest set bit at or below position in plain words, or -1.
std::int64_t PreviousSetIn(const std::uint64_t* words, std::int64_t position) {
    for (std::int64_t word = position >> 6; position >= 0; position = --word * 64 + 63) {
        const std::uint64_t here = words[word] & AtAndBelow(position & 63);
        if (here != 0) return word * 64 + 63 - std::countl_zero(here);
    }
    return -1;
}

// The smallest index a <= p with band[a] > low, given band[p] > low. Gallops down from p, as
// the answer is mostly a step or two away.
std::size_t FirstAbove(std::span<const std::uint32_t> band, std::size_t p, std::int64_t low) {
    auto above = static_cast<std::int64_t>(p);
    std::int64_t below = -1;  // band[below] <= low, or -1
    for (std::int64_t step = 1; above - step >= 0; step *= 2) {
        if (static_cast<std::int64_t>(band[above - step]) <= low) {
            below = above - step;
            break;
        }
        above -= step;
    }
    while (above - below > 1) {
        const std::int64_t mid = below + (above - below) / 2;
        if (static_cast<std::int64_t>(band[mid]) > low)
            above = mid;
        else
            below = mid;
    }
    return static_cast<std::size_t>(above);
}

// The members of one class within low..high.
std::span<const std::uint32_t> MembersWithin(std::span<const std::uint32_t> members,
                                             std::int64_t low, std::int64_t high) {
    auto below = [](std::uint32_t line, std::int64_t value) { return line < value; };
    const auto from = std::lower_bound(members.begin(), members.end(), low, below);
    const auto to = std::lower_bound(from, members.end(), high + 1, below);
    return {from, to};
}

}  // namespace

CommonLineSearch::CommonLineSearch(const LineClasses& classes, std::uint32_t firstCount,
                                   std::uint32_t secondCount, bool workHarder, int lineWindow,
                                   Method method)
    : classes_(classes),
      m_(firstCount),
      n_(secondCount),
      workHarder_(workHarder),
      window_(std::llabs(static_cast<long long>(firstCount) - static_cast<long long>(secondCount)) +
              lineWindow),
      method_(method),
      low_(static_cast<std::size_t>(firstCount) + 1, -1),
      chainEnd_(firstCount, -1),
      positionOf_(firstCount, 0) {
    const std::span<const std::uint32_t> members = classes_.AllMembers();
    for (std::size_t p = 0; p < members.size(); ++p)
        positionOf_[members[p]] = static_cast<std::uint32_t>(p);
    nonThresholds_ = MakeBits(members.size(), true);
    floor_ = 4ull * (static_cast<std::uint64_t>(firstCount) + secondCount);

    // Room for a share of the longest chain possible; collections make more when it fills.
    const std::size_t most = std::min<std::size_t>(firstCount, secondCount) + 16;
    candidates_.reserve(std::min(most, std::max<std::size_t>(most / 8, 1 << 16)));
    if (!workHarder_) return;
    const std::size_t classCount = classes_.ClassCount();
    gaps_.reserve(candidates_.capacity());
    classOfFirst_.assign(firstCount, 0);
    for (std::size_t c = 0; c < classCount; ++c) {
        for (std::uint32_t line : classes_.Members(static_cast<std::int32_t>(c)))
            classOfFirst_[line] = static_cast<std::int32_t>(c);
    }
    rowStart_.assign(classCount + 1, 0);
    for (std::uint32_t j = 0; j < secondCount; ++j) {
        const std::int32_t cls = classes_.ClassOfSecond(j);
        if (cls != LineClasses::kNoClass) ++rowStart_[static_cast<std::size_t>(cls) + 1];
    }
    for (std::size_t c = 0; c < classCount; ++c)
        rowStart_[c + 1] += rowStart_[c];
    rows_.resize(rowStart_[classCount]);
    std::vector<std::uint32_t> filled(rowStart_.begin(), rowStart_.end() - 1);
    for (std::uint32_t j = 0; j < secondCount; ++j) {
        const std::int32_t cls = classes_.ClassOfSecond(j);
        if (cls != LineClasses::kNoClass)
            rows_[filled[static_cast<std::size_t>(cls)]++] = static_cast<std::int32_t>(j);
    }
    lastRow_.assign(classCount, -1);
    formers_.assign(static_cast<std::size_t>(firstCount) + 1, Formers{});
    formerGap_.assign(firstCount, 0);
    larger_.assign(firstCount, -1);
    smaller_.assign(firstCount, -1);
}

bool CommonLineSearch::Run(RunProgress& progress) {
    polls_ = LinePolls(&progress, n_);
    if (!workHarder_) {
        const Walk walk = WalkRows<Pass::Plain>(&progress);
        if (walk != Walk::TooCostly) return walk == Walk::Done;
        ReleaseMemory(candidates_);
        ReleaseMemory(chainEnd_);
        ReleaseMemory(positionOf_);
        ReleaseMemory(nonThresholds_);
        return RunWords(&progress, static_cast<std::int64_t>(stoppedAt_) - 1, false);
    }
    PlanWorkHarder();
    if (WalkRows<Pass::WorkHarder>(&progress) == Walk::Cancelled) return false;
    if (k_ > 0) {
        EnsureRoom(2, static_cast<std::int32_t>(n_));
        Materialize(low_[k_], static_cast<std::int32_t>(n_) - 1);
    }
    return true;
}

// Walks the second-file lines from the first. A walk without work harder stops, before polling
// for the line, once it has done more than the threshold words would.
template <CommonLineSearch::Pass kPass>
CommonLineSearch::Walk CommonLineSearch::WalkRows(RunProgress* progress) {
    // Each class's members within the band; the band only moves forward as j grows, so the
    // cursors only advance, and no member outside it is visited.
    struct Band {
        std::uint32_t from = 0;
        std::uint32_t to = 0;
    };
    std::vector<Band> bands(classes_.ClassCount());
    // Lines of different classes read far apart in the per-class tables, which large files
    // no longer keep in the caches: a later line's class entries, and then its next member,
    // are asked for some lines before they are read.
    constexpr std::uint32_t kClassAhead = 16;
    constexpr std::uint32_t kMemberAhead = 8;
    const std::uint32_t* const allMembers = classes_.AllMembers().data();
    for (std::uint32_t j = 0; j < n_; ++j) {
        if (j + kClassAhead < n_) {
            const std::int32_t later = classes_.ClassOfSecond(j + kClassAhead);
            if (later != LineClasses::kNoClass) {
                classes_.PrefetchClass(later);
                __builtin_prefetch(&bands[static_cast<std::size_t>(later)]);
            }
        }
        if (j + kMemberAhead < n_) {
            const std::int32_t later = classes_.ClassOfSecond(j + kMemberAhead);
            if (later != LineClasses::kNoClass) {
                __builtin_prefetch(allMembers + classes_.MembersStart(later) +
                                   bands[static_cast<std::size_t>(later)].to);
            }
        }
        if (kPass != Pass::WorkHarder && WordsCheaper()) {
            stoppedAt_ = j;
            return Walk::TooCostly;
        }
        if (!Poll(progress, j)) return Walk::Cancelled;
        const std::int32_t cls = classes_.ClassOfSecond(j);
        if (cls == LineClasses::kNoClass) continue;
        if constexpr (kPass != Pass::WorkHarder) {
            const std::int64_t low =
                std::max<std::int64_t>(0, static_cast<std::int64_t>(j) - window_);
            const std::int32_t top = low_[k_];
            wordWork_ += kWordsPerLine +
                         (top >= low ? static_cast<std::uint64_t>((top >> 6) - (low >> 6) + 1) : 0);
        }
        const std::span<const std::uint32_t> members = classes_.Members(cls);
        const std::int64_t bandLow = static_cast<std::int64_t>(j) - window_;
        const std::int64_t bandHigh = static_cast<std::int64_t>(j) + window_;
        Band& band = bands[static_cast<std::size_t>(cls)];
        std::uint32_t& to = band.to;
        std::uint32_t& from = band.from;
        while (to < members.size() && members[to] <= bandHigh)
            ++to;
        while (from < to && members[from] < bandLow)
            ++from;
        if constexpr (kPass == Pass::Thresholds) cut_[j] = low_[k_];
        VisitRow<kPass>(members.subspan(from, to - from), classes_.MembersStart(cls) + from,
                        static_cast<std::int32_t>(j));
        if constexpr (kPass == Pass::WorkHarder)
            lastRow_[static_cast<std::size_t>(cls)] = static_cast<std::int32_t>(j);
    }
    return Walk::Done;
}

// Whether the walk so far has cost more than the threshold words would have. Over all their
// replays those cost some 5 ns per word from the band's first line to the last threshold, and
// some 400 ns per line besides; a visit here, its candidates and their collection included,
// some 30 ns. Below the floor they are never worth their set-up.
bool CommonLineSearch::WordsCheaper() const {
    switch (method_) {
        case Method::Candidates:
            return false;
        case Method::ThresholdWords:
            return true;
        case Method::Automatic:
            break;
    }
    return work_ >= floor_ && work_ * 6 >= wordWork_;
}

// Reports the percentage for second-file line j when it changes, and polls; false when the run
// was cancelled. Passes that neither report nor poll are given no progress.
bool CommonLineSearch::Poll(RunProgress* progress, std::uint32_t j) {
    return progress == nullptr || polls_.Poll(j);
}

// Visits the band's members of one class, largest first, as the search rules do: a second-file
// line never pairs with two first-file lines in one chain, and each member lies in an interval
// no higher than the previous one's. Only the thresholds as they stood before this line are
// read below the member at hand, so whole stretches can be settled at once: members that are
// thresholds change none, and of the members inside one interval only the smallest becomes
// its next threshold.
template <CommonLineSearch::Pass kPass>
void CommonLineSearch::VisitRow(std::span<const std::uint32_t> band, std::size_t bandPosition,
                                std::int32_t j) {
    ++work_;
    const std::uint32_t top = k_;
    const auto base = static_cast<std::int64_t>(bandPosition);
    std::uint32_t r = k_;
    std::int64_t p = static_cast<std::int64_t>(band.size()) - 1;
    while (p >= 0) {
        ++work_;
        const auto i = static_cast<std::int32_t>(band[static_cast<std::size_t>(p)]);
        r = FindInterval(i, r);
        const std::int32_t low = low_[r];
        if (low == i) {
            // With work harder the matches of these thresholds move to this line; that is
            // worked out when one of them is read.
            p = PreviousSet(nonThresholds_, base + p, base) - base;
            continue;
        }
        const std::size_t a = FirstAbove(band, static_cast<std::size_t>(p), low);
        if constexpr (kPass == Pass::WorkHarder) {
            // Every member inside the interval makes a candidate, the larger ones becoming
            // former thresholds of the next length. Above the last threshold, of those after
            // the smallest only the ones below the cut can still be chosen by a later line.
            std::int64_t last = p;
            if (r == top) {
                const auto cut =
                    std::lower_bound(band.begin() + static_cast<std::ptrdiff_t>(a),
                                     band.begin() + p + 1, static_cast<std::uint32_t>(cut_[j]));
                last = std::max<std::int64_t>(static_cast<std::int64_t>(a), cut - band.begin() - 1);
            }
            LowChain lowChain{low >= 0 ? MovedGap(low, j - 1) : 0, false};
            const std::int32_t replaced = r + 1 <= k_ ? low_[r + 1] : -1;
            for (auto x = static_cast<std::size_t>(last) + 1; x-- > a;)
                VisitInterior(static_cast<std::int32_t>(band[x]), r, j, lowChain);
            // Of the members, only the smallest is a threshold once the interval is done.
            if (replaced >= 0)
                SetBit(nonThresholds_, positionOf_[static_cast<std::size_t>(replaced)]);
            ClearBit(nonThresholds_, bandPosition + a);
        } else {
            // Each larger member would give way to the next smaller one with the same
            // predecessor, and without work harder nothing reads a chain end that is no
            // threshold.
            const auto line = static_cast<std::int32_t>(band[a]);
            if constexpr (kPass == Pass::Plain) {
                EnsureRoom(1, j);
                chainEnd_[static_cast<std::size_t>(line)] =
                    NewCandidate(line, j, low >= 0 ? chainEnd_[static_cast<std::size_t>(low)] : -1);
            }
            SetThreshold(r + 1, line, bandPosition + a);
        }
        p = static_cast<std::int64_t>(a) - 1;
    }
}

// A match of member i, inside interval r, with work harder; the members of the interval come
// largest first, each taking the place of the one before as the threshold of length r + 1.
void CommonLineSearch::VisitInterior(std::int32_t i, std::uint32_t r, std::int32_t j,
                                     LowChain& lowChain) {
    EnsureRoom(5, j);
    // Interval r now ends below i: its formers from i up leave it.
    Formers& here = formers_[r];
    while (here.largest >= i)
        PopLargestFormer(here);
    // Of low and the formers below i, the largest gap wins, the later line on ties: that is
    // the largest former left, unless low's own gap is larger. low is visited on this line
    // after i, so its match stands as of the line before.
    const std::int32_t low = low_[r];
    std::int32_t predecessor = -1;
    if (low >= 0) {
        if (here.largest >= 0 &&
            formerGap_[static_cast<std::size_t>(here.largest)] >= lowChain.gap) {
            predecessor = chainEnd_[static_cast<std::size_t>(here.largest)];
        } else {
            if (!lowChain.moved) Materialize(low, j - 1);
            lowChain.moved = true;
            predecessor = chainEnd_[static_cast<std::size_t>(low)];
        }
    }
    if (r + 1 <= k_) {
        // The threshold replaced keeps its chain, as moved up to this line, as a former.
        const std::int32_t replaced = low_[r + 1];
        const std::int32_t end = Materialize(replaced, j);
        PushFormer(r + 1, replaced, gaps_[static_cast<std::size_t>(end)]);
    }
    chainEnd_[static_cast<std::size_t>(i)] = NewCandidate(i, j, predecessor);
    low_[r + 1] = i;  // its bit is left to the interval's end
    k_ = std::max(k_, r + 1);
}

// Work harder makes a candidate for every member above the last threshold, and with long runs
// of equal lines those are most of the band. After the line that made them, such a former is
// read only by a later line's member above it, whose candidate is such a former in turn, or
// it stays below the next line's new last threshold and is kept. A first pass over the
// thresholds alone, which move the same with and without work harder, finds from the end
// backwards the cut of each line: the formers at or above it can never be read. The pass
// neither reports nor polls.
void CommonLineSearch::PlanWorkHarder() {
    cut_.assign(n_, -1);
    if (WalkRows<Pass::Thresholds>(nullptr) == Walk::TooCostly) {
        ResetThresholds();
        RunWords(nullptr, n_, true);
        ReleaseMemory(words_);
        ReleaseMemory(denseBits_);
        ReleaseMemory(matchBits_);
    }
    // Both members sought lie near the band's top, which only moves down as j does: each
    // class keeps the end of its members within the band, and the search gallops from there.
    std::vector<std::uint32_t> bandTo(classes_.ClassCount());
    for (std::size_t c = 0; c < bandTo.size(); ++c)
        bandTo[c] =
            static_cast<std::uint32_t>(classes_.Members(static_cast<std::int32_t>(c)).size());
    std::int32_t cut = 0;  // after the last line no former is read again
    for (std::int64_t j = static_cast<std::int64_t>(n_) - 1; j >= 0; --j) {
        const std::int32_t top = cut_[static_cast<std::size_t>(j)];
        cut_[static_cast<std::size_t>(j)] = cut;
        const std::int32_t cls = classes_.ClassOfSecond(static_cast<std::uint32_t>(j));
        if (cls == LineClasses::kNoClass) continue;
        const std::span<const std::uint32_t> members = classes_.Members(cls);
        const std::int64_t bandLow = j - window_;
        std::uint32_t& to = bandTo[static_cast<std::size_t>(cls)];
        while (to > 0 && members[to - 1] > j + window_)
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
    ResetThresholds();
}

void CommonLineSearch::ResetThresholds() {
    std::fill(low_.begin() + 1, low_.begin() + k_ + 1, -1);
    k_ = 0;
    nonThresholds_ = MakeBits(classes_.AllMembers().size(), true);
}

// Returns r, the interval that holds line i, among intervals 0..top (i is known to lie there):
// the largest r with low_[r] <= i. Gallops down from top, then bisects.
std::uint32_t CommonLineSearch::FindInterval(std::int32_t i, std::uint32_t top) const {
    if (low_[top] <= i) return top;
    std::uint32_t above = top;  // low_[above] > i
    std::uint32_t below = 0;    // low_[below] <= i; low_[0] is -1
    for (std::uint32_t step = 1; step < above; step *= 2) {
        if (low_[above - step] <= i) {
            below = above - step;
            break;
        }
        above -= step;
    }
    while (above - below > 1) {
        const std::uint32_t mid = below + (above - below) / 2;
        if (low_[mid] <= i)
            below = mid;
        else
            above = mid;
    }
    return below;
}

// Makes line, at member position position, the threshold of length r.
void CommonLineSearch::SetThreshold(std::uint32_t r, std::int32_t line, std::size_t position) {
    if (r <= k_)
        SetBit(nonThresholds_, positionOf_[static_cast<std::size_t>(low_[r])]);
    else
        k_ = r;
    low_[r] = line;
    ClearBit(nonThresholds_, position);
}

std::int32_t CommonLineSearch::MovedSecond(std::int32_t t, std::int32_t row) const {
    const Candidate& end =
        candidates_[static_cast<std::size_t>(chainEnd_[static_cast<std::size_t>(t)])];
    if (t == 0) return end.second;  // line 0 is never moved
    // Since it became a threshold, t has been in the band of every line up to t + window_.
    const std::int64_t reach = std::min<std::int64_t>(row, t + window_);
    if (end.second >= reach) return end.second;
    const std::int32_t cls = classOfFirst_[static_cast<std::size_t>(t)];
    if (classes_.ClassOfSecond(static_cast<std::uint32_t>(reach)) == cls)
        return static_cast<std::int32_t>(reach);
    // The class's last line before the one walked, unless t's reach ends before it.
    const std::int32_t last = lastRow_[static_cast<std::size_t>(cls)];
    if (last <= reach) return std::max(end.second, last);
    const auto first = rows_.begin() + rowStart_[static_cast<std::size_t>(cls)];
    const auto after =
        std::upper_bound(first, rows_.begin() + rowStart_[static_cast<std::size_t>(cls) + 1], reach,
                         [](std::int64_t value, std::int32_t line) { return value < line; });
    return after == first ? end.second : std::max(end.second, *(after - 1));
}

std::int32_t CommonLineSearch::MovedGap(std::int32_t t, std::int32_t row) const {
    const std::int32_t end = chainEnd_[static_cast<std::size_t>(t)];
    const Candidate& current = candidates_[static_cast<std::size_t>(end)];
    if (current.run == 1 && current.predecessor < 0) return 0;  // a chain of one match
    return gaps_[static_cast<std::size_t>(end)] + (MovedSecond(t, row) - current.second);
}

// Gives threshold t a candidate for its match as moved by row, and returns it.
std::int32_t CommonLineSearch::Materialize(std::int32_t t, std::int32_t row) {
    const std::int32_t end = chainEnd_[static_cast<std::size_t>(t)];
    const Candidate current = candidates_[static_cast<std::size_t>(end)];
    const std::int32_t second = MovedSecond(t, row);
    if (second == current.second) return end;
    // Only the run's last match moves; the matches before it stay a run of their own.
    std::int32_t predecessor = current.predecessor;
    if (current.run > 1) {
        predecessor = static_cast<std::int32_t>(candidates_.size());
        candidates_.push_back({t - 1, current.second - 1, current.predecessor, current.run - 1});
        gaps_.push_back(gaps_[static_cast<std::size_t>(end)]);
    }
    const std::int32_t moved = NewCandidate(t, second, predecessor);
    chainEnd_[static_cast<std::size_t>(t)] = moved;
    return moved;
}

// Adds line, the threshold of length r just replaced and so below every former of r. The
// formers whose gaps are smaller than its gap can never be chosen again.
void CommonLineSearch::PushFormer(std::uint32_t r, std::int32_t line, std::int32_t gap) {
    Formers& formers = formers_[r];
    while (formers.smallest >= 0 && formerGap_[static_cast<std::size_t>(formers.smallest)] < gap) {
        formers.smallest = larger_[static_cast<std::size_t>(formers.smallest)];
        if (formers.smallest >= 0)
            smaller_[static_cast<std::size_t>(formers.smallest)] = -1;
        else
            formers.largest = -1;
    }
    const auto at = static_cast<std::size_t>(line);
    formerGap_[at] = gap;
    smaller_[at] = -1;
    larger_[at] = formers.smallest;
    if (formers.smallest >= 0)
        smaller_[static_cast<std::size_t>(formers.smallest)] = line;
    else
        formers.largest = line;
    formers.smallest = line;
}

void CommonLineSearch::PopLargestFormer(Formers& formers) {
    formers.largest = smaller_[static_cast<std::size_t>(formers.largest)];
    if (formers.largest >= 0)
        larger_[static_cast<std::size_t>(formers.largest)] = -1;
    else
        formers.smallest = -1;
}

// Callers make room first, so that no index they hold moves while they work.
std::int32_t CommonLineSearch::NewCandidate(std::int32_t i, std::int32_t j,
                                            std::int32_t predecessor) {
    Candidate made{i, j, predecessor, 1};
    std::int32_t gap = 0;
    if (predecessor >= 0) {
        const Candidate& p = candidates_[static_cast<std::size_t>(predecessor)];
        if (p.first == i - 1 && p.second == j - 1) {
            made.predecessor = p.predecessor;  // a step on along the run
            made.run = p.run + 1;
            if (workHarder_) gap = gaps_[static_cast<std::size_t>(predecessor)];
        } else if (workHarder_) {
            gap = gaps_[static_cast<std::size_t>(predecessor)] + (i - p.first - 1) +
                  (j - p.second - 1);
        }
    }
    candidates_.push_back(made);
    if (workHarder_) gaps_.push_back(gap);
    return static_cast<std::int32_t>(candidates_.size() - 1);
}

void CommonLineSearch::EnsureRoom(std::size_t count, std::int32_t row) {
    if (candidates_.size() + count <= candidates_.capacity()) return;
    CollectCandidates(row);
    if (candidates_.size() + count > candidates_.capacity()) {
        candidates_.reserve(candidates_.capacity() + count);
        if (workHarder_) gaps_.reserve(candidates_.capacity());
    }
}

// Releases the candidates that no later step can reach, on second-file line row. Read again
// are only the chain ends of the thresholds, and with work harder of the formers, of the
// intervals that can still take a match: those that end within the band of row or later, and
// the last, whose threshold starts the chain written. Candidates keep their order, so a
// predecessor always precedes its successors.
void CommonLineSearch::CollectCandidates(std::int32_t row) {
    const std::size_t count = candidates_.size();
    const auto ends = low_.begin() + 2;  // low_[r + 1] ends interval r
    const std::uint32_t live =
        k_ < 2 ? 1
               : static_cast<std::uint32_t>(
                     std::upper_bound(ends, low_.begin() + k_ + 1, row - window_) - ends) +
                     1;
    std::vector<std::int32_t> remap(count, -1);  // -1 unreachable, then the new index
    auto mark = [&](std::int32_t c) {
        while (c >= 0 && remap[static_cast<std::size_t>(c)] < 0) {
            remap[static_cast<std::size_t>(c)] = 0;
            c = candidates_[static_cast<std::size_t>(c)].predecessor;
        }
    };
    for (std::uint32_t r = live; r <= k_; ++r) {
        mark(chainEnd_[static_cast<std::size_t>(low_[r])]);
        if (!workHarder_) continue;
        for (std::int32_t f = formers_[r].smallest; f >= 0;
             f = larger_[static_cast<std::size_t>(f)])
            mark(chainEnd_[static_cast<std::size_t>(f)]);
    }

    std::int32_t next = 0;
    for (std::size_t c = 0; c < count; ++c) {
        if (remap[c] < 0) continue;
        Candidate moved = candidates_[c];
        if (moved.predecessor >= 0)
            moved.predecessor = remap[static_cast<std::size_t>(moved.predecessor)];
        remap[c] = next;
        if (workHarder_) gaps_[static_cast<std::size_t>(next)] = gaps_[c];
        candidates_[static_cast<std::size_t>(next++)] = moved;
    }
    // Other lines' chain ends are left stale: none is read before it is set anew.
    for (std::uint32_t r = live; r <= k_; ++r) {
        std::int32_t& end = chainEnd_[static_cast<std::size_t>(low_[r])];
        end = remap[static_cast<std::size_t>(end)];
        if (!workHarder_) continue;
        for (std::int32_t f = formers_[r].smallest; f >= 0;
             f = larger_[static_cast<std::size_t>(f)]) {
            std::int32_t& formerEnd = chainEnd_[static_cast<std::size_t>(f)];
            formerEnd = remap[static_cast<std::size_t>(formerEnd)];
        }
    }
    candidates_.resize(static_cast<std::size_t>(next));
    if (workHarder_) gaps_.resize(static_cast<std::size_t>(next));
    // Keep the live candidates within a third of the room, so that a collection frees at least
    // twice what it keeps and its cost stays a small multiple of the candidates made.
    if (candidates_.size() * 3 > candidates_.capacity()) {
        const std::size_t most = std::min<std::size_t>(m_, n_) + 16;
        const std::size_t wanted = candidates_.size() * 3;
        candidates_.reserve(wanted > most && candidates_.size() * 2 <= most ? most : wanted);
        if (workHarder_) gaps_.reserve(candidates_.capacity());
    }
}

// Threshold words.

// The search without candidates. The thresholds as a bit per first-file line follow the same
// rules line by line: in each interval that holds a member above its low, the smallest such
// member becomes the next threshold and the one that closed the interval gives way. Where the
// band's members fill it, that is one subtraction over the words of the band: with x the
// members or thresholds and y each threshold's next line (and line 0), the new thresholds are
// x & ((x - y) ^ x), the lowest bit of x from each threshold up. The chain is then read from
// the thresholds' history: its last line is the last threshold at the end; each line's match
// was made on the second-file line at which its bit last came on, and its predecessor is the
// largest threshold below it just before. That history is replayed from checkpoints,
// kTraceBranches per level, backwards through the second file. Returns false when cancelled.
bool CommonLineSearch::RunWords(RunProgress* progress, std::int64_t polledThrough,
                                bool recordTops) {
    PrepareWords();
    const std::uint32_t segment =
        std::max<std::uint32_t>(1, (n_ + kTraceBranches - 1) / kTraceBranches);
    std::vector<Checkpoint> starts;
    for (std::uint32_t j = 0; j < n_; ++j) {
        if (!recordTops && j % segment == 0) starts.push_back(SaveWords(j));
        if (static_cast<std::int64_t>(j) > polledThrough && !Poll(progress, j)) return false;
        if (recordTops) cut_[j] = words_.top;
        ApplyRow(j);
    }
    if (recordTops) return true;
    ChainTrace trace;
    trace.line = words_.top;
    trace.row = static_cast<std::int64_t>(n_) - 1;
    for (std::size_t s = starts.size(); s-- > 0 && trace.line >= 0;) {
        const auto from = static_cast<std::uint32_t>(s) * segment;
        TraceSegment(from, std::min(n_, from + segment), starts[s], trace);
    }
    wordChain_.assign(trace.chain.rbegin(), trace.chain.rend());
    usedWords_ = true;
    return true;
}

// Keeps the members of the largest classes as bits: at most 64 classes hold as many members as
// there are words of lines, so this takes no more than a word per line.
void CommonLineSearch::PrepareWords() {
    lineWords_ = (static_cast<std::size_t>(m_) + 63) / 64;
    words_ = {MakeBits(m_, false), {}, -1};
    words_.full.assign(words_.bits[0].size() / 64 + 1, 0);
    denseStart_.assign(classes_.ClassCount(), -1);
    denseBits_.clear();
    for (std::size_t c = 0; c < classes_.ClassCount(); ++c) {
        const std::span<const std::uint32_t> members =
            classes_.Members(static_cast<std::int32_t>(c));
        if (members.size() < lineWords_) continue;
        denseStart_[c] = static_cast<std::int64_t>(denseBits_.size());
        denseBits_.resize(denseBits_.size() + lineWords_, 0);
        std::uint64_t* bits = denseBits_.data() + denseStart_[c];
        for (std::uint32_t line : members)
            bits[line >> 6] |= std::uint64_t{1} << (line & 63);
    }
    matchBits_.assign(lineWords_, 0);
}

CommonLineSearch::Checkpoint CommonLineSearch::SaveWords(std::uint32_t j) const {
    Checkpoint checkpoint;
    const std::int64_t low = std::max<std::int64_t>(0, static_cast<std::int64_t>(j) - window_);
    checkpoint.first = static_cast<std::size_t>(low >> 6);
    checkpoint.top = words_.top;
    if (words_.top >= 0 && static_cast<std::size_t>(words_.top >> 6) >= checkpoint.first) {
        const std::vector<std::uint64_t>& words = words_.bits[0];
        checkpoint.words.assign(words.begin() + static_cast<std::ptrdiff_t>(checkpoint.first),
                                words.begin() + (words_.top >> 6) + 1);
    }
    return checkpoint;
}

// Puts the thresholds back as they were at a checkpoint. The lines replayed from it, and any
// replayed before, lie at or after its line, so the words below its first one are as every
// replay found them; above it the words that earlier replays filled are emptied.
void CommonLineSearch::RestoreWords(const Checkpoint& checkpoint) {
    std::vector<std::uint64_t>& words = words_.bits[0];
    if (words.empty()) return;
    const std::size_t end = checkpoint.first + checkpoint.words.size();
    const std::size_t filled = words_.top >= 0 ? static_cast<std::size_t>(words_.top >> 6) + 1 : 0;
    std::copy(checkpoint.words.begin(), checkpoint.words.end(),
              words.begin() + static_cast<std::ptrdiff_t>(checkpoint.first));
    for (std::size_t w = end; w < filled; ++w)
        words[w] = 0;
    const std::size_t last = std::max(end, filled);
    if (last > checkpoint.first) MarkDirty(checkpoint.first, last - 1);
    for (std::size_t w = checkpoint.first; w < last; ++w)
        NoteFull(w);
    words_.top = checkpoint.top;
}

// Sets or clears one line's threshold bit, keeping the summaries and its word's fullness.
void CommonLineSearch::SetWordBit(std::size_t line, bool set) {
    if (set)
        SetBit(words_.bits, line);
    else
        ClearBit(words_.bits, line);
    NoteFull(line >> 6);
}

void CommonLineSearch::NoteFull(std::size_t word) {
    const std::uint64_t bit = std::uint64_t{1} << (word & 63);
    std::uint64_t& full = words_.full[word >> 6];
    full = words_.bits[0][word] == kAllOnes ? full | bit : full & ~bit;
}

// Lines applied by words leave their summaries to be made when next read: a run of such lines
// then costs one summary of the words they touched, not one per line.
void CommonLineSearch::MarkDirty(std::size_t first, std::size_t last) {
    if (words_.dirtyFirst > words_.dirtyLast) {
        words_.dirtyFirst = first;
        words_.dirtyLast = last;
    } else {
        words_.dirtyFirst = std::min(words_.dirtyFirst, first);
        words_.dirtyLast = std::max(words_.dirtyLast, last);
    }
}

const CommonLineSearch::Bits& CommonLineSearch::Summarized() {
    if (words_.dirtyFirst <= words_.dirtyLast) {
        Summarize(words_.bits, words_.dirtyFirst, words_.dirtyLast);
        words_.dirtyFirst = 1;
        words_.dirtyLast = 0;
    }
    return words_.bits;
}

// Applies second-file line j to the thresholds: by words where its members fill the band
// below the last threshold, member by member where they are few.
void CommonLineSearch::ApplyRow(std::uint32_t j) {
    const std::int32_t cls = classes_.ClassOfSecond(j);
    if (cls == LineClasses::kNoClass) return;
    const std::int64_t low = std::max<std::int64_t>(0, static_cast<std::int64_t>(j) - window_);
    const std::int64_t high = std::min<std::int64_t>(static_cast<std::int64_t>(m_) - 1,
                                                     static_cast<std::int64_t>(j) + window_);
    if (low > high) return;
    const std::span<const std::uint32_t> band = MembersWithin(classes_.Members(cls), low, high);
    if (band.empty()) return;
    const std::int64_t words = words_.top >= low ? (words_.top >> 6) - (low >> 6) + 1 : 0;
    if (denseStart_[static_cast<std::size_t>(cls)] >= 0 ||
        static_cast<std::int64_t>(band.size()) * 16 >= words)
        ApplyRowByWords(band, cls, low, high);
    else
        ApplyRowByMembers(band);
}

void CommonLineSearch::ApplyRowByWords(std::span<const std::uint32_t> band, std::int32_t cls,
                                       std::int64_t low, std::int64_t high) {
    const std::int32_t top = words_.top;
    if (top >= low) {
        std::vector<std::uint64_t>& words = words_.bits[0];
        const auto first = static_cast<std::size_t>(low >> 6);
        const auto last = static_cast<std::size_t>(top >> 6);
        const std::int64_t dense = denseStart_[static_cast<std::size_t>(cls)];
        const std::uint64_t* members = dense >= 0 ? denseBits_.data() + dense : matchBits_.data();
        const std::int64_t reach = static_cast<std::int64_t>(last) * 64 + 63;
        if (dense < 0) {
            for (std::uint32_t line : band) {
                if (line > reach) break;
                matchBits_[line >> 6] |= std::uint64_t{1} << (line & 63);
            }
        }
        // Below the band nothing can close the interval that reaches into its first word, so
        // that interval starts, as far as the word goes, at its first line: one is subtracted
        // there whether a threshold lies just below, further below, or none (line 0).
        std::uint64_t carry = 1;
        std::uint64_t borrow = 0;
        const auto highWord = static_cast<std::size_t>(high >> 6);
        for (std::size_t w = first; w <= last;) {
            const std::size_t group = w >> 6;
            // Which words are all thresholds, 64 at a time: such a word stays as it is when
            // one is subtracted at its first line, and passes that on, every interval in it
            // being one line long. Whole groups of them are passed over.
            std::uint64_t groupFull = words_.full[group];
            const std::uint64_t before = (w & 63) == 0 ? 0 : AtAndBelow((w & 63) - 1);
            if ((carry ^ borrow) == 1 && (groupFull | before) == kAllOnes) {
                std::size_t next = group + 1;
                while (next <= last >> 6 && words_.full[next] == kAllOnes)
                    ++next;
                w = next * 64;
                carry = 1;
                borrow = 0;
                continue;
            }
            for (const std::size_t end = std::min(last, group * 64 + 63); w <= end; ++w) {
                std::uint64_t match = members[w];
                if (w == first) match &= kAllOnes << (low & 63);
                if (w == highWord) match &= AtAndBelow(high & 63);
                const std::uint64_t thresholds = words[w];
                const std::uint64_t x = match | thresholds;
                const std::uint64_t y = (thresholds << 1) | carry;
                carry = thresholds >> 63;
                std::uint64_t result;
                const bool borrowed = __builtin_sub_overflow(x, y, &result);
                borrow = static_cast<std::uint64_t>(
                    borrowed | __builtin_sub_overflow(result, borrow, &result));
                const std::uint64_t updated = x & (result ^ x);
                words[w] = updated;
                const std::uint64_t bit = std::uint64_t{1} << (w & 63);
                groupFull = updated == kAllOnes ? groupFull | bit : groupFull & ~bit;
            }
            words_.full[group] = groupFull;
        }
        if (dense < 0) {
            for (std::uint32_t line : band) {
                if (line > reach) break;
                matchBits_[line >> 6] = 0;
            }
        }
        MarkDirty(first, last);
    }
    // Above the last threshold the smallest member becomes the next one; else the last may
    // have given way to a member of its interval, which lies in the words just worked.
    const auto above =
        std::upper_bound(band.begin(), band.end(), top,
                         [](std::int64_t value, std::uint32_t line) { return value < line; });
    if (above != band.end()) {
        words_.top = static_cast<std::int32_t>(*above);
        SetWordBit(*above, true);
    } else {
        words_.top = static_cast<std::int32_t>(PreviousSetIn(words_.bits[0].data(), top));
    }
}

void CommonLineSearch::ApplyRowByMembers(std::span<const std::uint32_t> band) {
    Summarized();
    auto p = static_cast<std::int64_t>(band.size()) - 1;
    while (p >= 0) {
        const std::int64_t i = band[static_cast<std::size_t>(p)];
        const std::int64_t low = i > words_.top ? words_.top : PreviousSet(words_.bits, i, 0);
        if (low == i) {
            --p;
            continue;
        }
        const std::size_t a = FirstAbove(band, static_cast<std::size_t>(p), low);
        const std::uint32_t line = band[a];
        if (i < words_.top) {
            const std::int64_t closing = NextSet(words_.bits, i + 1, words_.top + 1);
            SetWordBit(static_cast<std::size_t>(closing), false);
            if (closing == words_.top) words_.top = static_cast<std::int32_t>(line);
        } else {
            words_.top = static_cast<std::int32_t>(line);
        }
        SetWordBit(line, true);
        p = static_cast<std::int64_t>(a) - 1;
    }
}

// Traces the chain back through second-file lines from..to - 1, given the thresholds before
// line from: replays them once, keeping checkpoints for kTraceBranches smaller segments, and
// traces those from the last.
void CommonLineSearch::TraceSegment(std::uint32_t from, std::uint32_t to, const Checkpoint& start,
                                    ChainTrace& trace) {
    if (to - from <= kTraceBranches) {
        TraceRows(from, start, trace);
        return;
    }
    const std::uint32_t segment = (to - from + kTraceBranches - 1) / kTraceBranches;
    RestoreWords(start);
    std::vector<Checkpoint> starts;
    for (std::uint32_t j = from; j < to; ++j) {
        if ((j - from) % segment == 0) starts.push_back(SaveWords(j));
        ApplyRow(j);
    }
    for (std::size_t s = starts.size(); s-- > 0 && trace.line >= 0;) {
        const std::uint32_t begin = from + static_cast<std::uint32_t>(s) * segment;
        TraceSegment(begin, std::min(to, begin + segment), starts[s], trace);
    }
}

// The last level: replays lines from up to the trace's row keeping, before each, the words of
// thresholds around the chain's current line, and walks them back. A predecessor below those
// words is found on a replay of its own, and the words are then taken around it.
void CommonLineSearch::TraceRows(std::uint32_t from, const Checkpoint& start, ChainTrace& trace) {
    std::vector<std::uint64_t> kept;
    while (trace.line >= 0 && trace.row >= from) {
        const auto last = static_cast<std::uint32_t>(trace.row);
        const std::int64_t highWord = trace.line >> 6;
        const std::int64_t lowWord = std::max<std::int64_t>(0, highWord - kTraceWindow + 1);
        const auto width = static_cast<std::size_t>(highWord - lowWord + 1);
        kept.resize((last - from + 1) * width);
        RestoreWords(start);
        for (std::uint32_t j = from; j <= last; ++j) {
            std::copy_n(words_.bits[0].begin() + lowWord, width, kept.begin() + (j - from) * width);
            ApplyRow(j);
        }
        bool beyond = false;
        for (std::int64_t j = last; j >= from && !beyond; --j) {
            const std::uint64_t* before = kept.data() + (j - from) * width;
            const std::int64_t at = trace.line - lowWord * 64;
            trace.row = j - 1;
            if ((before[at >> 6] >> (at & 63) & 1) != 0) continue;  // on already: made earlier
            trace.chain.push_back(
                {static_cast<std::uint32_t>(trace.line), static_cast<std::uint32_t>(j)});
            const std::int64_t below = PreviousSetIn(before, at - 1);
            if (below >= 0) {
                trace.line = static_cast<std::int32_t>(lowWord * 64 + below);
            } else if (lowWord == 0) {
                trace.line = -1;  // no threshold below: the chain is whole
                return;
            } else {
                RestoreWords(start);
                for (std::uint32_t x = from; x < j; ++x)
                    ApplyRow(x);
                trace.line =
                    static_cast<std::int32_t>(PreviousSet(Summarized(), trace.line - 1, 0));
                beyond = true;
            }
        }
    }
}

std::vector<MatchedLine> CommonLineSearch::TakeChain() {
    if (usedWords_) return std::move(wordChain_);
    std::vector<MatchedLine> chain;
    if (k_ == 0) return chain;
    // Only the candidates are read from here on: the rest goes before the chain is made.
    std::int32_t c = chainEnd_[static_cast<std::size_t>(low_[k_])];
    ReleaseMemory(low_);
    ReleaseMemory(chainEnd_);
    ReleaseMemory(positionOf_);
    ReleaseMemory(nonThresholds_);
    ReleaseMemory(gaps_);
    ReleaseMemory(cut_);
    ReleaseMemory(classOfFirst_);
    ReleaseMemory(rows_);
    ReleaseMemory(formers_);
    ReleaseMemory(formerGap_);
    ReleaseMemory(larger_);
    ReleaseMemory(smaller_);
    chain.reserve(k_);
    for (; c >= 0; c = candidates_[static_cast<std::size_t>(c)].predecessor) {
        const Candidate& cand = candidates_[static_cast<std::size_t>(c)];
        for (std::int32_t back = 0; back < cand.run; ++back)
            chain.push_back({static_cast<std::uint32_t>(cand.first - back),
                             static_cast<std::uint32_t>(cand.second - back)});
    }
    ReleaseMemory(candidates_);
    std::reverse(chain.begin(), chain.end());
    return chain;
}

}  // namespace tolvane
