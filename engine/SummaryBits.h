// SummaryBits: a set of bits with summaries, so that the nearest set bit is found without reading
// long runs of empty words. Level 0 holds one bit per item; each level above holds one bit per
// word of the level below, set while that word has a bit set; the top level is a single word.
// Also two helpers on plain words, which the threshold words use too.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace tolvane {

inline constexpr std::uint64_t kAllOnes = ~std::uint64_t{0};

// The bits of one word at and below bit.
inline std::uint64_t AtAndBelow(std::int64_t bit) {
    return bit == 63 ? kAllOnes : (std::uint64_t{2} << bit) - 1;
}

// The largest set bit at or below position in plain words, or -1.
inline std::int64_t PreviousSetIn(const std::uint64_t* words, std::int64_t position) {
    for (std::int64_t word = position >> 6; position >= 0; position = --word * 64 + 63) {
        const std::uint64_t here = words[word] & AtAndBelow(position & 63);
        if (here != 0) return word * 64 + 63 - std::countl_zero(here);
    }
    return -1;
}

class SummaryBits {
public:
    SummaryBits() = default;
    // count items, all set or all clear.
    SummaryBits(std::size_t count, bool set);

    void Set(std::size_t position) {
        for (std::vector<std::uint64_t>& level : levels_) {
            std::uint64_t& word = level[position >> 6];
            const bool wasEmpty = word == 0;
            word |= std::uint64_t{1} << (position & 63);
            if (!wasEmpty) return;
            position >>= 6;
        }
    }
    void Clear(std::size_t position) {
        for (std::vector<std::uint64_t>& level : levels_) {
            std::uint64_t& word = level[position >> 6];
            word &= ~(std::uint64_t{1} << (position & 63));
            if (word != 0) return;
            position >>= 6;
        }
    }

    // The largest set bit in from..position, or from - 1 when there is none.
    std::int64_t PreviousSet(std::int64_t position, std::int64_t from) const {
        return position < from ? from - 1 : PreviousSet(0, position, from);
    }
    // The smallest set bit in position..limit - 1, or limit when there is none.
    std::int64_t NextSet(std::int64_t position, std::int64_t limit) const {
        return position >= limit ? limit : NextSet(0, position, limit);
    }

    // The items' own words, for callers that change many at once; Summarize then brings the
    // summaries up to date.
    std::vector<std::uint64_t>& Words() { return levels_[0]; }
    const std::vector<std::uint64_t>& Words() const { return levels_[0]; }
    // After level-0 words first..last changed.
    void Summarize(std::size_t first, std::size_t last);

private:
    std::int64_t PreviousSet(std::size_t level, std::int64_t position, std::int64_t from) const {
        const std::vector<std::uint64_t>& words = levels_[level];
        const std::int64_t word = position >> 6;
        const std::uint64_t here =
            words[static_cast<std::size_t>(word)] & AtAndBelow(position & 63);
        std::int64_t found;
        if (here != 0) {
            found = word * 64 + 63 - std::countl_zero(here);
        } else {
            const std::int64_t fromWord = from >> 6;
            if (word <= fromWord || level + 1 == levels_.size()) return from - 1;
            const std::int64_t below = PreviousSet(level + 1, word - 1, fromWord);
            if (below < fromWord) return from - 1;
            found = below * 64 + 63 - std::countl_zero(words[static_cast<std::size_t>(below)]);
        }
        return found >= from ? found : from - 1;
    }
    std::int64_t NextSet(std::size_t level, std::int64_t position, std::int64_t limit) const {
        const std::vector<std::uint64_t>& words = levels_[level];
        const std::int64_t word = position >> 6;
        const std::uint64_t here =
            words[static_cast<std::size_t>(word)] & (kAllOnes << (position & 63));
        std::int64_t found;
        if (here != 0) {
            found = word * 64 + std::countr_zero(here);
        } else {
            const std::int64_t lastWord = (limit - 1) >> 6;
            if (word >= lastWord || level + 1 == levels_.size()) return limit;
            const std::int64_t above = NextSet(level + 1, word + 1, lastWord + 1);
            if (above > lastWord) return limit;
            found = above * 64 + std::countr_zero(words[static_cast<std::size_t>(above)]);
        }
        return found < limit ? found : limit;
    }

    std::vector<std::vector<std::uint64_t>> levels_;
};

}  // namespace tolvane
