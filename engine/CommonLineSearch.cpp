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
      chainEnd_(firstCount, -1) {
    low_[0] = 0;  // interval 0 covers every line until line 0 is matched
    candidates_.reserve(std::min<std::size_t>(firstCount, secondCount) + 16);
}

bool CommonLineSearch::Run(RunProgress& progress) {
    int lastPercent = -1;
    for (std::uint32_t j = 0; j < n_; ++j) {
        const int percent = static_cast<int>(30 + (60ull * j) / n_);
        if (percent != lastPercent) {
            progress.ReportPercent(percent);
            lastPercent = percent;
        }
        if (progress.CancelRequested()) return false;
        const std::int32_t cls = classes_.ClassOfSecond(j);
        if (cls == LineClasses::kNoClass) continue;
        // Only members within the band can match; the members are sorted, so the band is found
        // by binary search instead of visiting every member.
        const std::span<const std::uint32_t> members = classes_.Members(cls);
        const std::int64_t bandLow = static_cast<std::int64_t>(j) - window_;
        const std::int64_t bandHigh = static_cast<std::int64_t>(j) + window_;
        auto from = members.begin();
        if (bandLow > 0) from = std::lower_bound(members.begin(), members.end(), bandLow);
        auto to = members.end();
        if (bandHigh < static_cast<std::int64_t>(m_))
            to = std::upper_bound(from, members.end(), bandHigh);
        // Largest first: a second-file line never pairs with two first-file lines in one chain.
        // Each visited line lies in an interval no higher than the previous one's.
        std::uint32_t searchTop = k_;
        for (auto it = to; it != from;) {
            --it;
            VisitMatch(static_cast<std::int32_t>(*it), static_cast<std::int32_t>(j), searchTop);
        }
    }
    return true;
}

// Returns r, the interval that holds line i, among intervals 0..top (i is known to lie there).
std::uint32_t CommonLineSearch::FindInterval(std::int32_t i, std::uint32_t top) const {
    if (low_[top] <= i) return top;
    // Gallop down from top, then bisect: matches of one second-file line lie close together.
    std::uint32_t above = top;  // low_[above] > i
    std::uint32_t step = 1;
    std::uint32_t below;  // low_[below] <= i; interval 0's low (0 or -1) always is
    while (true) {
        if (above <= step) {
            below = 0;
            break;
        }
        below = above - step;
        if (low_[below] <= i) break;
        above = below;
        step *= 2;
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
    Candidate c{i, j, 0, 1, predecessor};
    if (predecessor >= 0) {
        const Candidate& p = candidates_[static_cast<std::size_t>(predecessor)];
        c.length = p.length + 1;
        c.gap = p.gap + (i - p.first - 1) + (j - p.second - 1);
    }
    candidates_.push_back(c);
    return static_cast<std::int32_t>(candidates_.size() - 1);
}

// Without work harder, the chain ending at the interval's low line. With it, of the lines from
// low to i - 1 whose chains are as long as low's, the one with the largest gap, the later line
// winning ties.
std::int32_t CommonLineSearch::ChoosePredecessor(std::int32_t low, std::int32_t i) const {
    const std::int32_t lowEnd = chainEnd_[static_cast<std::size_t>(low)];
    if (!workHarder_ || lowEnd < 0) return lowEnd;
    std::int32_t best = lowEnd;
    for (std::int32_t c = low + 1; c < i; ++c) {
        const std::int32_t end = chainEnd_[static_cast<std::size_t>(c)];
        if (end < 0) continue;
        const Candidate& e = candidates_[static_cast<std::size_t>(end)];
        const Candidate& b = candidates_[static_cast<std::size_t>(best)];
        if (e.length == b.length && e.gap >= b.gap) best = end;
    }
    return best;
}

void CommonLineSearch::VisitMatch(std::int32_t i, std::int32_t j, std::uint32_t& searchTop) {
    const std::uint32_t r = FindInterval(i, searchTop);
    searchTop = r;
    const std::int32_t low = low_[r];
    if (i > 0 && i > low) {
        const std::int32_t predecessor = ChoosePredecessor(low, i);
        chainEnd_[static_cast<std::size_t>(i)] = NewCandidate(i, j, predecessor);
        low_[r + 1] = i;  // interval r now ends at i - 1
        if (r + 1 > k_) k_ = r + 1;
    } else if (i > 0) {
        // i already is the threshold of length r. With work harder its match moves to this
        // later second-file line, keeping its predecessor.
        const std::int32_t end = chainEnd_[static_cast<std::size_t>(i)];
        if (workHarder_ && end >= 0) {
            const std::int32_t predecessor = candidates_[static_cast<std::size_t>(end)].predecessor;
            chainEnd_[static_cast<std::size_t>(i)] = NewCandidate(i, j, predecessor);
        }
    } else if (r == 0) {
        // First-file line 0, matched for the first time: it starts a chain of length 1 and
        // interval 0 is retired below every line.
        chainEnd_[0] = NewCandidate(0, j, -1);
        low_[1] = 0;
        low_[0] = -1;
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
        chain.push_back({static_cast<std::uint32_t>(cand.first), static_cast<std::uint32_t>(cand.second)});
    }
    std::reverse(chain.begin(), chain.end());
    return chain;
}

}  // namespace tolvane
