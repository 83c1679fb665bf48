/*
 * Packs attribute changes of single stored lines into runs of neighbouring lines with one mask,
 * built in ascending order as ResultTracker::ApplyFlips needs them.
 */
#include "document/UndoStep.h"

namespace tolvane {

std::vector<AttributeFlip> FlipRuns(std::span<const std::uint32_t> storedLines, std::uint8_t mask) {
    std::vector<AttributeFlip> flips;
    for (const std::uint32_t stored : storedLines) {
        if (!flips.empty() && flips.back().first + flips.back().count == stored) {
            ++flips.back().count;
        } else {
            flips.push_back({stored, 1, mask});
        }
    }
    return flips;
}

std::vector<AttributeFlip> FlipsBetween(std::uint32_t first, std::span<const std::uint8_t> before,
                                        std::span<const std::uint8_t> after) {
    std::vector<AttributeFlip> flips;
    for (std::size_t i = 0; i < before.size() && i < after.size(); ++i) {
        const auto mask = static_cast<std::uint8_t>(before[i] ^ after[i]);
        const auto stored = static_cast<std::uint32_t>(first + i);
        if (mask == 0) continue;
        AttributeFlip* last = flips.empty() ? nullptr : &flips.back();
        if (last && last->mask == mask && last->first + last->count == stored) {
            ++last->count;
        } else {
            flips.push_back({stored, 1, mask});
        }
    }
    return flips;
}

}  // namespace tolvane
