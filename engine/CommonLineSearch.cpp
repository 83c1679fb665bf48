#include "engine/CommonLineSearch.h"

#include <algorithm>
#include <bit>
#include <cstdlib>

namespace tolvane {
namespace {

constexpr std::uint64_t kAllOnes = ~std::uint64_t{0};

std::uint64_t AtAndBelow(std::int64_t bit) {
    return bit == 63 ? kAllOnes : (std::uint64_t{2} << bit) - 1;
}

// The smallest index a <= p with band[a] > low, given band[p] > low. Gallops down from p, as
// the answer is mostly a step or two away.
std::size_t FirstAbove(std::span<const std::uint32_t> band, std::size_t p, std::int32_t low) {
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

}  // namespace

CommonLineSearch::CommonLineSearch(const LineClasses& classes, std::uint32_t firstCount,
                                   std::uint32_t secondCount, bool workHarder, int lineWindow)
    : classes_(classes),
      m_(firstCount),
      n_(secondCount),
      workHarder_(workHarder),
      window_(std::llabs(static_cast<long long>(firstCount) - static_cast<long long>(secondCount)) +
              lineWindow),
      low_(static_cast<std::size_t>(firstCount) + 1, -1),
      chainEnd_(firstCount, -1),
      positionOf_(firstCount, 0) {
    const std::size_t classCount = classes_.ClassCount();
    memberStart_.assign(classCount + 1, 0);
    for (std::size_t c = 0; c < classCount; ++c) {
        const std::span<const std::uint32_t> members =
            classes_.Members(static_cast<std::int32_t>(c));
        memberStart_[c + 1] = memberStart_[c] + static_cast<std::uint32_t>(members.size());
        for (std::size_t p = 0; p < members.size(); ++p)
            positionOf_[members[p]] = memberStart_[c] + static_cast<std::uint32_t>(p);
    }
    std::size_t words = memberStart_[classCount];
    do {
        words = (words + 63) / 64;
        thresholdBits_.emplace_back(words, 0);
    } while (words > 1);

    candidates_.reserve(std::min<std::size_t>(firstCount, secondCount) + 16);
    if (!workHarder_) return;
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
    formers_.assign(static_cast<std::size_t>(firstCount) + 1, Formers{});
    formerGap_.assign(firstCount, 0);
    larger_.assign(firstCount, -1);
    smaller_.assign(firstCount, -1);
}

bool CommonLineSearch::Run(RunProgress& progress) {
    if (!workHarder_) return WalkRows<Pass::Plain>(&progress);
    PlanWorkHarder();
    if (!WalkRows<Pass::WorkHarder>(&progress)) return false;
    if (k_ > 0) {
        EnsureRoom(1);
        Materialize(low_[k_], static_cast<std::int32_t>(n_) - 1);
    }
    return true;
}

template <CommonLineSearch::Pass kPass>
bool CommonLineSearch::WalkRows(RunProgress* progress) {
    // Each class's members within the band; the band only moves forward as j grows, so the
    // cursors only advance, and no member outside it is visited.
    std::vector<std::uint32_t> bandFrom(classes_.ClassCount(), 0);
    std::vector<std::uint32_t> bandTo(classes_.ClassCount(), 0);
    // The percentage 30 + 60 * j / n changes only at a few lines: the next one is worked out
    // instead of dividing at every line.
    std::uint64_t nextChange = 0;
    for (std::uint32_t j = 0; j < n_; ++j) {
        if (progress != nullptr && progress->active) {
            if (j >= nextChange) {
                const std::uint64_t step = 60ull * j / n_;
                progress->ReportPercent(static_cast<int>(30 + step));
                nextChange = ((step + 1) * n_ + 59) / 60;
            }
            if (progress->CancelRequested()) return false;
        }
        const std::int32_t cls = classes_.ClassOfSecond(j);
        if (cls == LineClasses::kNoClass) continue;
        const std::span<const std::uint32_t> members = classes_.Members(cls);
        const std::int64_t bandLow = static_cast<std::int64_t>(j) - window_;
        const std::int64_t bandHigh = static_cast<std::int64_t>(j) + window_;
        std::uint32_t& to = bandTo[static_cast<std::size_t>(cls)];
        std::uint32_t& from = bandFrom[static_cast<std::size_t>(cls)];
        while (to < members.size() && members[to] <= bandHigh)
            ++to;
        while (from < to && members[from] < bandLow)
            ++from;
        if constexpr (kPass == Pass::Thresholds) cut_[j] = low_[k_];
        VisitRow<kPass>(members.subspan(from, to - from),
                        memberStart_[static_cast<std::size_t>(cls)] + from,
                        static_cast<std::int32_t>(j));
    }
    return true;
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
    const std::uint32_t top = k_;
    const auto base = static_cast<std::int64_t>(bandPosition);
    std::uint32_t r = k_;
    std::int64_t p = static_cast<std::int64_t>(band.size()) - 1;
    while (p >= 0) {
        const auto i = static_cast<std::int32_t>(band[static_cast<std::size_t>(p)]);
        r = FindInterval(i, r);
        const std::int32_t low = low_[r];
        if (low == i) {
            // With work harder the matches of these thresholds move to this line; that is
            // worked out when one of them is read.
            p = PreviousNonThreshold(base + p, base) - base;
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
            for (auto x = static_cast<std::size_t>(last) + 1; x-- > a;)
                VisitInterior(static_cast<std::int32_t>(band[x]), bandPosition + x, r, j);
        } else {
            // Each larger member would give way to the next smaller one with the same
            // predecessor, and without work harder nothing reads a chain end that is no
            // threshold.
            const auto line = static_cast<std::int32_t>(band[a]);
            if constexpr (kPass == Pass::Plain) {
                EnsureRoom(1);
                chainEnd_[static_cast<std::size_t>(line)] =
                    NewCandidate(line, j, low >= 0 ? chainEnd_[static_cast<std::size_t>(low)] : -1);
            }
            SetThreshold(r + 1, line, bandPosition + a);
        }
        p = static_cast<std::int64_t>(a) - 1;
    }
}

// A match of member i, inside interval r, with work harder.
void CommonLineSearch::VisitInterior(std::int32_t i, std::size_t position, std::uint32_t r,
                                     std::int32_t j) {
    EnsureRoom(3);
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
            formerGap_[static_cast<std::size_t>(here.largest)] >= MovedGap(low, j - 1))
            predecessor = chainEnd_[static_cast<std::size_t>(here.largest)];
        else
            predecessor = Materialize(low, j - 1);
    }
    if (r + 1 <= k_) {
        // The threshold replaced keeps its chain, as moved up to this line, as a former.
        const std::int32_t replaced = low_[r + 1];
        const std::int32_t end = Materialize(replaced, j);
        PushFormer(r + 1, replaced, gaps_[static_cast<std::size_t>(end)]);
    }
    const std::int32_t candidate = NewCandidate(i, j, predecessor);
    SetThreshold(r + 1, i, position);
    chainEnd_[static_cast<std::size_t>(i)] = candidate;
}

// Work harder makes a candidate for every member above the last threshold, and with long runs
// of equal lines those are most of the band. After the line that made them, such a former is
// read only by a later line's member above it, whose candidate is such a former in turn, or
// it stays below the next line's new last threshold and is kept. A first pass over the
// thresholds alone, which move the same with and without work harder, finds from the end
// backwards the cut of each line: the formers at or above it can never be read.
void CommonLineSearch::PlanWorkHarder() {
    cut_.assign(n_, -1);
    WalkRows<Pass::Thresholds>(nullptr);
    std::int32_t cut = 0;  // after the last line no former is read again
    for (std::int64_t j = static_cast<std::int64_t>(n_) - 1; j >= 0; --j) {
        const std::int32_t top = cut_[static_cast<std::size_t>(j)];
        cut_[static_cast<std::size_t>(j)] = cut;
        const std::int32_t cls = classes_.ClassOfSecond(static_cast<std::uint32_t>(j));
        if (cls == LineClasses::kNoClass) continue;
        const std::span<const std::uint32_t> members = classes_.Members(cls);
        const std::int64_t bandLow = j - window_;
        const std::int64_t bandHigh = j + window_;
        // Line j's smallest member above the last threshold becomes the next one.
        const auto smallest = std::lower_bound(
            members.begin(), members.end(), std::max<std::int64_t>(top + 1, bandLow),
            [](std::uint32_t line, std::int64_t value) { return line < value; });
        if (smallest == members.end() || *smallest > bandHigh) continue;
        std::int64_t next = *smallest;
        // Formers below line j's largest member under the cut are read by that member.
        const auto reader = std::lower_bound(
            members.begin(), members.end(), std::min<std::int64_t>(cut, bandHigh + 1),
            [](std::uint32_t line, std::int64_t value) { return line < value; });
        if (reader != members.begin() && *(reader - 1) >= bandLow)
            next = std::max<std::int64_t>(next, *(reader - 1));
        cut = static_cast<std::int32_t>(next);
    }
    std::fill(low_.begin() + 1, low_.begin() + k_ + 1, -1);
    k_ = 0;
    for (std::vector<std::uint64_t>& level : thresholdBits_)
        std::fill(level.begin(), level.end(), 0);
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
        UnmarkThreshold(positionOf_[static_cast<std::size_t>(low_[r])]);
    else
        k_ = r;
    low_[r] = line;
    MarkThreshold(position);
}

std::int32_t CommonLineSearch::MovedSecond(std::int32_t t, std::int32_t row) const {
    const Candidate& end =
        candidates_[static_cast<std::size_t>(chainEnd_[static_cast<std::size_t>(t)])];
    if (t == 0) return end.second;  // line 0 is never moved
    // Since it became a threshold, t has been in the band of every line up to t + window_.
    const std::int64_t reach = std::min<std::int64_t>(row, t + window_);
    const auto cls = static_cast<std::size_t>(classOfFirst_[static_cast<std::size_t>(t)]);
    const auto first = rows_.begin() + rowStart_[cls];
    const auto after =
        std::upper_bound(first, rows_.begin() + rowStart_[cls + 1], reach,
                         [](std::int64_t value, std::int32_t line) { return value < line; });
    return after == first ? end.second : std::max(end.second, *(after - 1));
}

std::int32_t CommonLineSearch::MovedGap(std::int32_t t, std::int32_t row) const {
    const Candidate& end =
        candidates_[static_cast<std::size_t>(chainEnd_[static_cast<std::size_t>(t)])];
    if (end.predecessor < 0) return 0;
    const Candidate& p = candidates_[static_cast<std::size_t>(end.predecessor)];
    return gaps_[static_cast<std::size_t>(end.predecessor)] + (t - p.first - 1) +
           (MovedSecond(t, row) - p.second - 1);
}

// Gives threshold t a candidate for its match as moved by row, and returns it.
std::int32_t CommonLineSearch::Materialize(std::int32_t t, std::int32_t row) {
    const std::int32_t end = chainEnd_[static_cast<std::size_t>(t)];
    const Candidate current = candidates_[static_cast<std::size_t>(end)];
    const std::int32_t second = MovedSecond(t, row);
    if (second == current.second) return end;
    const std::int32_t moved = NewCandidate(t, second, current.predecessor);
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
    candidates_.push_back({i, j, predecessor});
    if (workHarder_) {
        std::int32_t gap = 0;
        if (predecessor >= 0) {
            const Candidate& p = candidates_[static_cast<std::size_t>(predecessor)];
            gap = gaps_[static_cast<std::size_t>(predecessor)] + (i - p.first - 1) +
                  (j - p.second - 1);
        }
        gaps_.push_back(gap);
    }
    return static_cast<std::int32_t>(candidates_.size() - 1);
}

void CommonLineSearch::EnsureRoom(std::size_t count) {
    if (candidates_.size() + count <= candidates_.capacity()) return;
    CollectCandidates();
    if (candidates_.size() + count > candidates_.capacity()) {
        candidates_.reserve(candidates_.capacity() + count);
        if (workHarder_) gaps_.reserve(candidates_.capacity());
    }
}

// Releases the candidates that no later step can reach: only the chain ends of the thresholds,
// and with work harder of the formers, are ever read again. Candidates keep their order, so a
// predecessor always precedes its successors.
void CommonLineSearch::CollectCandidates() {
    const std::size_t count = candidates_.size();
    std::vector<std::int32_t> remap(count, -1);  // -1 unreachable, then the new index
    auto mark = [&](std::int32_t c) {
        while (c >= 0 && remap[static_cast<std::size_t>(c)] < 0) {
            remap[static_cast<std::size_t>(c)] = 0;
            c = candidates_[static_cast<std::size_t>(c)].predecessor;
        }
    };
    for (std::uint32_t r = 1; r <= k_; ++r) {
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
    // Other lines' chain ends are left stale: each is set anew before it is read.
    for (std::uint32_t r = 1; r <= k_; ++r) {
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
        candidates_.reserve(candidates_.size() * 3);
        if (workHarder_) gaps_.reserve(candidates_.capacity());
    }
}

void CommonLineSearch::MarkThreshold(std::size_t position) {
    for (std::vector<std::uint64_t>& level : thresholdBits_) {
        std::uint64_t& word = level[position >> 6];
        word |= std::uint64_t{1} << (position & 63);
        if (word != kAllOnes) return;
        position >>= 6;
    }
}

void CommonLineSearch::UnmarkThreshold(std::size_t position) {
    for (std::vector<std::uint64_t>& level : thresholdBits_) {
        std::uint64_t& word = level[position >> 6];
        const bool wasFull = word == kAllOnes;
        word &= ~(std::uint64_t{1} << (position & 63));
        if (!wasFull) return;
        position >>= 6;
    }
}

// The largest member position from position down to from whose line is no threshold, or
// from - 1 when there is none.
std::int64_t CommonLineSearch::PreviousNonThreshold(std::int64_t position,
                                                    std::int64_t from) const {
    return PreviousClear(0, position, from);
}

// The same on one level of thresholdBits_: the largest clear bit in from..position, found
// through the levels above when whole words are set.
std::int64_t CommonLineSearch::PreviousClear(std::size_t level, std::int64_t position,
                                             std::int64_t from) const {
    const std::vector<std::uint64_t>& words = thresholdBits_[level];
    const std::int64_t word = position >> 6;
    const std::uint64_t clear = ~words[static_cast<std::size_t>(word)] & AtAndBelow(position & 63);
    std::int64_t found;
    if (clear != 0) {
        found = word * 64 + 63 - std::countl_zero(clear);
    } else {
        const std::int64_t fromWord = from >> 6;
        if (word <= fromWord || level + 1 == thresholdBits_.size()) return from - 1;
        const std::int64_t partial = PreviousClear(level + 1, word - 1, fromWord);
        if (partial < fromWord) return from - 1;
        found = partial * 64 + 63 - std::countl_zero(~words[static_cast<std::size_t>(partial)]);
    }
    return found >= from ? found : from - 1;
}

std::vector<MatchedLine> CommonLineSearch::Chain() const {
    std::vector<MatchedLine> chain;
    if (k_ == 0) return chain;
    chain.reserve(k_);
    for (std::int32_t c = chainEnd_[static_cast<std::size_t>(low_[k_])]; c >= 0;
         c = candidates_[static_cast<std::size_t>(c)].predecessor) {
        const Candidate& cand = candidates_[static_cast<std::size_t>(c)];
        chain.push_back(
            {static_cast<std::uint32_t>(cand.first), static_cast<std::uint32_t>(cand.second)});
    }
    std::reverse(chain.begin(), chain.end());
    return chain;
}

}  // namespace tolvane
