// The bit set with summaries against a plain one: the nearest set bit either way is found
// through every level of summaries, after single changes and after words changed in bulk and
// summarized afterwards.
#include "engine/SummaryBits.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

namespace tolvane {
namespace {

std::int64_t PlainPrevious(const std::vector<bool>& bits, std::int64_t position,
                           std::int64_t from) {
    for (std::int64_t at = position; at >= from; --at)
        if (bits[static_cast<std::size_t>(at)]) return at;
    return from - 1;
}

std::int64_t PlainNext(const std::vector<bool>& bits, std::int64_t position, std::int64_t limit) {
    for (std::int64_t at = position; at < limit; ++at)
        if (bits[static_cast<std::size_t>(at)]) return at;
    return limit;
}

void ExpectSameQueries(const SummaryBits& bits, const std::vector<bool>& plain,
                       std::mt19937& random) {
    const auto count = static_cast<std::int64_t>(plain.size());
    for (int query = 0; query < 200; ++query) {
        const std::int64_t a = static_cast<std::int64_t>(random() % plain.size());
        const std::int64_t b = static_cast<std::int64_t>(random() % plain.size());
        const std::int64_t low = std::min(a, b);
        const std::int64_t high = std::max(a, b);
        ASSERT_EQ(bits.PreviousSet(high, low), PlainPrevious(plain, high, low))
            << "previous from " << high << " down to " << low;
        ASSERT_EQ(bits.NextSet(low, high + 1), PlainNext(plain, low, high + 1))
            << "next from " << low << " below " << high + 1;
        ASSERT_EQ(bits.NextSet(low, count), PlainNext(plain, low, count));
        ASSERT_EQ(bits.PreviousSet(high, 0), PlainPrevious(plain, high, 0));
    }
}

TEST(SummaryBits, FindsTheNearestSetBitThroughEveryLevel) {
    // One word, a word and a bit, two levels, three levels; sparse sets leave whole words and
    // whole summary words empty.
    for (const std::size_t count : {1u, 64u, 65u, 4097u, 270000u}) {
        for (const bool set : {false, true}) {
            SCOPED_TRACE(testing::Message() << count << " items, starting " << set);
            std::mt19937 random(static_cast<unsigned>(count));
            SummaryBits bits(count, set);
            std::vector<bool> plain(count, set);
            ExpectSameQueries(bits, plain, random);
            for (int round = 0; round < 4; ++round) {
                // Clear many and set a few at random, so that words and summary words go empty.
                const std::size_t changes = count / 2 + 1;
                for (std::size_t n = 0; n < changes; ++n) {
                    const std::size_t at = random() % count;
                    const bool on = random() % 1024 == 0;
                    if (on)
                        bits.Set(at);
                    else
                        bits.Clear(at);
                    plain[at] = on;
                }
                ExpectSameQueries(bits, plain, random);
            }
        }
    }
}

TEST(SummaryBits, WordsChangedInBulkAreFoundOnceSummarized) {
    const std::size_t count = 270000;
    SummaryBits bits(count, false);
    std::vector<bool> plain(count, false);
    std::mt19937 random(5);
    std::vector<std::uint64_t>& words = bits.Words();
    // A stretch of words written directly, far from the rest, and one word at the end.
    const std::size_t first = 1000, last = 1200;
    for (std::size_t w = first; w <= last; ++w) {
        words[w] = random() % 4 == 0 ? (std::uint64_t{1} << (random() % 64)) : 0;
        for (std::size_t bit = 0; bit < 64; ++bit)
            plain[w * 64 + bit] = (words[w] >> bit & 1) != 0;
    }
    words.back() = 1;
    plain[(words.size() - 1) * 64] = true;
    bits.Summarize(first, last);
    bits.Summarize(words.size() - 1, words.size() - 1);
    ExpectSameQueries(bits, plain, random);
}

}  // namespace
}  // namespace tolvane
