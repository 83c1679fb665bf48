// The hash of a comparison key. Equal keys hash equally, so lines whose hashes differ are never
// compared; lines whose hashes agree are still compared byte for byte, so the hash decides only
// how fast classing is, never which lines match. The seed differs from run to run, so no input
// can be made to collide on purpose.
#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>

namespace tolvane {

std::uint64_t HashSeed();

inline std::uint64_t HashMix(std::uint64_t a, std::uint64_t b) {
    const unsigned __int128 product = static_cast<unsigned __int128>(a) * b;
    return static_cast<std::uint64_t>(product) ^ static_cast<std::uint64_t>(product >> 64);
}

inline std::uint64_t HashKey(std::string_view key, std::uint64_t seed) {
    constexpr std::uint64_t k0 = 0xa0761d6478bd642full;
    constexpr std::uint64_t k1 = 0xe7037ed1a0b428dbull;
    constexpr std::uint64_t k2 = 0x8ebc6af09c88c6e3ull;
    const char* p = key.data();
    std::size_t n = key.size();
    std::uint64_t h = seed ^ (n * k2);
    auto word = [](const char* at) {
        std::uint64_t w;
        std::memcpy(&w, at, 8);
        return w;
    };
    while (n > 16) {
        h = HashMix(word(p) ^ k0, word(p + 8) ^ h);
        p += 16;
        n -= 16;
    }
    std::uint64_t a = 0;
    std::uint64_t b = 0;
    if (n >= 8) {
        a = word(p);
        b = word(p + n - 8);
    } else if (n >= 4) {
        std::uint32_t x;
        std::uint32_t y;
        std::memcpy(&x, p, 4);
        std::memcpy(&y, p + n - 4, 4);
        a = x;
        b = y;
    } else if (n > 0) {
        a = (std::uint64_t(static_cast<unsigned char>(p[0])) << 16) |
            (std::uint64_t(static_cast<unsigned char>(p[n / 2])) << 8) |
            static_cast<unsigned char>(p[n - 1]);
    }
    return HashMix(HashMix(a ^ k0, b ^ h) ^ k1, key.size() ^ k2);
}

}  // namespace tolvane
