#include "engine/CommonLineSearch.h"

#include <algorithm>
#include <cstdlib>

namespace tolvane {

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
      rankOf_(firstCount, -1) {
    low_[0] = 0;  // interval 0 covers every line until line 0 is matched
    if (firstCount > 0) rankOf_[0] = 0;
    candidates_.reserve(std::min<std::size_t>(firstCount, secondCount) + 16);
    if (workHarder_) {
        measures_.reserve(candidates_.capacity());
        lineMeasures_.assign(firstCount, ChainMeasure{0, 0});
        formers_.assign(static_cast<std::size_t>(firstCount) + 1, Formers{});
        larger_.assign(firstCount, -1);
        smaller_.assign(firstCount, -1);
    }
}

bool CommonLineSearch::Run(RunProgress& progress) {
    // Each class's members within the band; the band only moves forward as j grows, so the
    // cursors only advance, and no member outside it is visited.
    std::vector<std::uint32_t> bandFrom(classes_.ClassCount(), 0);
    std::vector<std::uint32_t> bandTo(classes_.ClassCount(), 0);
    // The percentage 30 + 60 * j / n changes only at a few lines: the next one is worked out
    // instead of dividing at every line.
    std::uint64_t nextChange = 0;
    for (std::uint32_t j = 0; j < n_; ++j) {
        if (progress.active) {
            if (j >= nextChange) {
                const std::uint64_t step = 60ull * j / n_;
                progress.ReportPercent(static_cast<int>(30 + step));
                nextChange = ((step + 1) * n_ + 59) / 60;
            }
            if (progress.CancelRequested()) return false;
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
        VisitBand(members.subspan(from, to - from), static_cast<std::int32_t>(j));
    }
    return true;
}

// Visits the band's members of one class, largest first: a second-file line never pairs with
// two first-file lines in one chain, and each visited line lies in an interval no higher than
// the previous one's.
void CommonLineSearch::VisitBand(std::span<const std::uint32_t> band, std::int32_t j) {
    std::size_t m = band.size();
    if (!workHarder_) {
        // Lines above the last threshold all lie in the last interval, where each would give
        // way to the next smaller one: only the smallest of them counts.
        const auto above = std::upper_bound(band.begin(), band.end(), low_[k_]);
        if (above != band.end()) m = static_cast<std::size_t>(above - band.begin()) + 1;
    }
    std::uint32_t searchTop = k_;
    std::int32_t previous = -1;
    while (m > 0) {
        --m;
        const auto i = static_cast<std::int32_t>(band[m]);
        const std::int32_t next = m > 0 ? static_cast<std::int32_t>(band[m - 1]) : -1;
        const std::int32_t rank = rankOf_[static_cast<std::size_t>(i)];
        if (rank >= 0) {
            // A threshold already: without work harder nothing changes (line 0 excepted).
            searchTop = static_cast<std::uint32_t>(rank);
            if (workHarder_ || i == 0) VisitMatch(i, next, j, searchTop);
        } else {
            // Near the diagonal the intervals are single lines, so the last one predicts this.
            const std::int64_t guess =
                previous < 0 ? searchTop : static_cast<std::int64_t>(searchTop) - (previous - i);
            searchTop =
                FindInterval(i, searchTop, guess < 0 ? 0 : static_cast<std::uint32_t>(guess));
            VisitMatch(i, next, j, searchTop);
        }
        previous = i;
    }
}

// Makes line the threshold of length r, in place of the line that was.
// Makes line the threshold of length r, in place of the line that was.
void CommonLineSearch::SetThreshold(std::uint32_t r, std::int32_t line) {
    const std::int32_t previous = low_[r];
    if (previous >= 0) rankOf_[static_cast<std::size_t>(previous)] = -1;
    low_[r] = line;
    rankOf_[static_cast<std::size_t>(line)] = static_cast<std::int32_t>(r);
    if (!workHarder_ || r == 0) return;
    // Interval r - 1 now ends below line: its former thresholds from line on leave it. The
    // threshold replaced stays in interval r, as its smallest former threshold.
    Formers& below = formers_[r - 1];
    while (below.largest >= line) {
        const std::int32_t gone = below.largest;
        below.largest = smaller_[static_cast<std::size_t>(gone)];
        if (below.largest >= 0)
            larger_[static_cast<std::size_t>(below.largest)] = -1;
        else
            below.smallest = -1;
    }
    if (previous >= 0) {
        Formers& here = formers_[r];
        larger_[static_cast<std::size_t>(previous)] = here.smallest;
        smaller_[static_cast<std::size_t>(previous)] = -1;
        if (here.smallest >= 0)
            smaller_[static_cast<std::size_t>(here.smallest)] = previous;
        else
            here.largest = previous;
        here.smallest = previous;
    }
}

// Returns r, the interval that holds line i, among intervals 0..top (i is known to lie there):
// the largest r with low_[r] <= i. Gallops from guess, then bisects.
std::uint32_t CommonLineSearch::FindInterval(std::int32_t i, std::uint32_t top,
                                             std::uint32_t guess) const {
    if (low_[top] <= i) return top;  // above the last threshold: most of the band's upper half
    std::uint32_t below;             // low_[below] <= i; interval 0's low (0 or -1) always is
    std::uint32_t above;             // top + 1, or low_[above] > i
    if (low_[guess] <= i) {
        below = guess;
        above = top + 1;
        for (std::uint32_t step = 1; below + step <= top; step *= 2) {
            if (low_[below + step] > i) {
                above = below + step;
                break;
            }
            below += step;
        }
    } else {
        above = guess;
        below = 0;
        for (std::uint32_t step = 1; above > step; step *= 2) {
            if (low_[above - step] <= i) {
                below = above - step;
                break;
            }
            above -= step;
        }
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

std::int32_t CommonLineSearch::NewCandidate(std::int32_t i, std::int32_t j,
                                            std::int32_t predecessor) {
    if (candidates_.size() == candidates_.capacity()) predecessor = CollectCandidates(predecessor);
    candidates_.push_back({i, j, predecessor});
    if (workHarder_) {
        ChainMeasure measure{0, 1};
        if (predecessor >= 0) {
            const Candidate& p = candidates_[static_cast<std::size_t>(predecessor)];
            const ChainMeasure& pm = measures_[static_cast<std::size_t>(predecessor)];
            measure.length = pm.length + 1;
            measure.gap = pm.gap + (i - p.first - 1) + (j - p.second - 1);
        }
        measures_.push_back(measure);
    }
    return static_cast<std::int32_t>(candidates_.size() - 1);
}

// Releases the candidates that no later step can reach and returns keep's new index. Reachable
// are the chains of the chain-end table; without work harder only the threshold lines' chain
// ends are ever read again, so the others are dropped from the table. Candidates keep their
// order, so a predecessor always precedes its successors.
std::int32_t CommonLineSearch::CollectCandidates(std::int32_t keep) {
    const std::size_t count = candidates_.size();
    std::vector<std::int32_t> remap(count, -1);  // -1 unreachable, then the new index
    auto mark = [&](std::int32_t c) {
        while (c >= 0 && remap[static_cast<std::size_t>(c)] < 0) {
            remap[static_cast<std::size_t>(c)] = 0;
            c = candidates_[static_cast<std::size_t>(c)].predecessor;
        }
    };
    if (workHarder_) {
        for (std::int32_t end : chainEnd_)
            mark(end);
    } else {
        for (std::uint32_t r = 0; r <= k_; ++r) {
            if (low_[r] >= 0) mark(chainEnd_[static_cast<std::size_t>(low_[r])]);
        }
    }
    mark(keep);

    std::int32_t next = 0;
    for (std::size_t c = 0; c < count; ++c) {
        if (remap[c] < 0) continue;
        Candidate moved = candidates_[c];
        if (moved.predecessor >= 0)
            moved.predecessor = remap[static_cast<std::size_t>(moved.predecessor)];
        remap[c] = next;
        if (workHarder_) measures_[static_cast<std::size_t>(next)] = measures_[c];
        candidates_[static_cast<std::size_t>(next++)] = moved;
    }
    for (std::int32_t& end : chainEnd_) {
        if (end >= 0) end = remap[static_cast<std::size_t>(end)];
    }
    const std::int32_t kept = keep >= 0 ? remap[static_cast<std::size_t>(keep)] : -1;
    candidates_.resize(static_cast<std::size_t>(next));
    if (workHarder_) measures_.resize(static_cast<std::size_t>(next));
    // Grow when a third of the room could not be freed, so collections stay rare.
    if (candidates_.size() * 3 > candidates_.capacity() * 2) {
        candidates_.reserve(candidates_.capacity() + candidates_.capacity() / 2);
        if (workHarder_) measures_.reserve(candidates_.capacity());
    }
    return kept;
}

// Without work harder, the chain ending at the interval's low line. With it, of the lines from
// low to i - 1 whose chains are as long as low's, the one with the largest gap, the later line
// winning ties.
std::int32_t CommonLineSearch::ChoosePredecessor(std::int32_t low, std::int32_t i,
                                                 std::uint32_t r) const {
    const std::int32_t lowEnd = chainEnd_[static_cast<std::size_t>(low)];
    if (!workHarder_ || lowEnd < 0) return lowEnd;
    // Only the interval's former thresholds can have chains as long as low's: any other line
    // of the interval ends a shorter chain. They are visited in increasing order.
    const std::int32_t length = lineMeasures_[static_cast<std::size_t>(low)].length;
    std::int32_t bestGap = lineMeasures_[static_cast<std::size_t>(low)].gap;
    std::int32_t bestLine = low;
    for (std::int32_t c = formers_[r].smallest; c >= 0 && c < i;
         c = larger_[static_cast<std::size_t>(c)]) {
        const ChainMeasure& m = lineMeasures_[static_cast<std::size_t>(c)];
        if (m.length == length && m.gap >= bestGap) {
            bestGap = m.gap;
            bestLine = c;
        }
    }
    return chainEnd_[static_cast<std::size_t>(bestLine)];
}

void CommonLineSearch::SetChainEnd(std::int32_t line, std::int32_t candidate) {
    chainEnd_[static_cast<std::size_t>(line)] = candidate;
    if (workHarder_)
        lineMeasures_[static_cast<std::size_t>(line)] =
            measures_[static_cast<std::size_t>(candidate)];
}

void CommonLineSearch::VisitMatch(std::int32_t i, std::int32_t next, std::int32_t j,
                                  std::uint32_t r) {
    const std::int32_t low = low_[r];
    if (i > 0 && i > low) {
        // When the next, smaller line of this class lies in the same interval, it will take
        // this line's place as threshold with the same predecessor. Without work harder
        // nothing reads a line's chain end once it is no threshold, so this match is skipped.
        if (!workHarder_ && next > low) return;
        const std::int32_t predecessor = ChoosePredecessor(low, i, r);
        SetChainEnd(i, NewCandidate(i, j, predecessor));
        SetThreshold(r + 1, i);  // interval r now ends at i - 1
        if (r + 1 > k_) k_ = r + 1;
    } else if (i > 0) {
        // i already is the threshold of length r. With work harder its match moves to this
        // later second-file line, keeping its predecessor.
        const std::int32_t end = chainEnd_[static_cast<std::size_t>(i)];
        if (workHarder_ && end >= 0) {
            const std::int32_t predecessor = candidates_[static_cast<std::size_t>(end)].predecessor;
            SetChainEnd(i, NewCandidate(i, j, predecessor));
        }
    } else if (r == 0) {
        // First-file line 0, matched for the first time: it starts a chain of length 1 and
        // interval 0 is retired below every line.
        SetChainEnd(0, NewCandidate(0, j, -1));
        low_[0] = -1;
        SetThreshold(1, 0);
        if (k_ == 0) k_ = 1;
    }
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
