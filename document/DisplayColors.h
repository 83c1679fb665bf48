// The nine display colours, each red + 256 * green + 65536 * blue.
#pragma once

#include <array>
#include <cstdint>

namespace tolvane {

enum class ColorSlot : int {
    Background,
    Text,
    Excluded,
    Deleted,
    Added,
    ChangeFrom,
    ChangeTo,
    Edited,
    Selected,
};

inline constexpr int kColorSlotCount = 9;

constexpr std::uint32_t PackColor(int red, int green, int blue) {
    return static_cast<std::uint32_t>(red) | (static_cast<std::uint32_t>(green) << 8) |
           (static_cast<std::uint32_t>(blue) << 16);
}

struct DisplayColors {
    std::array<std::uint32_t, kColorSlotCount> values{};

    std::uint32_t& operator[](ColorSlot slot) { return values[static_cast<int>(slot)]; }
    std::uint32_t operator[](ColorSlot slot) const { return values[static_cast<int>(slot)]; }
    bool operator==(const DisplayColors&) const = default;
};

}  // namespace tolvane

namespace tolvane {

// The colours used where the settings name none; displays with a palette of exactly 256 entries
// get a set of their own, and so do dark desktops: dark bands under light text.
constexpr DisplayColors DefaultColors(bool palette256, bool dark = false) {
    if (palette256) {
        return DisplayColors{{PackColor(255, 255, 255), PackColor(0, 0, 0), PackColor(255, 0, 255),
                              PackColor(0, 255, 128), PackColor(0, 255, 255),
                              PackColor(255, 255, 128), PackColor(192, 220, 192),
                              PackColor(164, 200, 240), PackColor(192, 192, 192)}};
    }
    if (dark) {
        return DisplayColors{{PackColor(32, 32, 34), PackColor(222, 222, 222),
                              PackColor(255, 110, 190), PackColor(36, 92, 48),
                              PackColor(24, 78, 112), PackColor(92, 86, 26), PackColor(112, 44, 52),
                              PackColor(74, 74, 78), PackColor(66, 86, 132)}};
    }
    return DisplayColors{{PackColor(230, 230, 230), PackColor(0, 0, 0), PackColor(255, 0, 150),
                          PackColor(170, 255, 170), PackColor(120, 230, 255),
                          PackColor(255, 255, 150), PackColor(255, 200, 200),
                          PackColor(200, 200, 200), PackColor(255, 255, 255)}};
}

}  // namespace tolvane
