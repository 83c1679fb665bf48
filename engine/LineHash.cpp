#include "engine/LineHash.h"

#include <sys/random.h>

#include <chrono>

namespace tolvane {

std::uint64_t HashSeed() {
    static const std::uint64_t seed = [] {
        std::uint64_t value = 0;
        if (::getrandom(&value, sizeof value, GRND_NONBLOCK) != sizeof value) {
            // No entropy to be had: the clock and where the stack lies still vary.
            value = static_cast<std::uint64_t>(
                        std::chrono::steady_clock::now().time_since_epoch().count()) ^
                    reinterpret_cast<std::uintptr_t>(&value);
        }
        return value | 1;
    }();
    return seed;
}

}  // namespace tolvane
