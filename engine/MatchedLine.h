// MatchedLine: one pair of the common lines a search finds, a first-file line and the
// second-file line it is matched with (both counted from 0).
#pragma once

#include <cstdint>

namespace tolvane {

struct MatchedLine {
    std::uint32_t first;
    std::uint32_t second;
};

}  // namespace tolvane
