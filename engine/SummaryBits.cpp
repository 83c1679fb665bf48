/*
 * Builds and updates levels of bit words in which a bit on one level says whether the matching
 * word below is nonzero. The constructor adds levels until one word is enough; Summarize brings
 * the upper levels up to date after words of the lowest have changed.
 */
#include "engine/SummaryBits.h"

#include <algorithm>

namespace tolvane {

SummaryBits::SummaryBits(std::size_t count, bool set) {
    std::size_t words = (count + 63) / 64;
    levels_.emplace_back(words, 0);
    while (words > 1) {
        words = (words + 63) / 64;
        levels_.emplace_back(words, 0);
    }
    // For 130 items, level 0 has 3 words and level 1 has one, their last words set to
    // AtAndBelow(1) and AtAndBelow(2). With no items, back() would have no element.
    if (set && count > 0) {
        std::fill(levels_[0].begin(), levels_[0].end(), kAllOnes);
        levels_[0].back() = AtAndBelow(static_cast<std::int64_t>((count - 1) & 63));
        for (std::size_t level = 1; level < levels_.size(); ++level) {
            const std::size_t below = levels_[level - 1].size();
            std::fill(levels_[level].begin(), levels_[level].end(), kAllOnes);
            levels_[level].back() = AtAndBelow(static_cast<std::int64_t>((below - 1) & 63));
        }
    }
}

// Takes inclusive word indexes of level 0; 70 and 130 become 1 and 2 a level up. The order is
// upward because each level is computed from the one just updated.
void SummaryBits::Summarize(std::size_t first, std::size_t last) {
    for (std::size_t level = 0; level + 1 < levels_.size(); ++level) {
        const std::vector<std::uint64_t>& below = levels_[level];
        std::vector<std::uint64_t>& above = levels_[level + 1];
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

}  // namespace tolvane
