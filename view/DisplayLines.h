// DisplayLines: the rows the result view draws, in order: every stored result line while
// exclusions are shown, the lines without the excluded mark while they are hidden. Rebuilt at
// each relayout, so painting and navigation reach any row without walking the result from its
// first line; the rows and their numbering are exactly those of that walk.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/TextStore.h"

namespace tolvane {

class DisplayLines {
public:
    void Rebuild(TextStore& resultLines, bool showExclusions);
    void Clear() { rows_.clear(); }

    int Count() const { return static_cast<int>(rows_.size()); }
    std::uint8_t Attribute(int row) const { return static_cast<std::uint8_t>(rows_[row][0]); }
    std::string_view Text(int row) const { return rows_[row].substr(1); }

private:
    std::vector<std::string_view> rows_;  // attribute byte and text of each row
};

}  // namespace tolvane
