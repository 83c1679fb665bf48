// The conditional text of two files, walked without being written: the markers and the lines
// of both files in the order the text would hold them, given the files' common lines.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/ConditionalText.h"
#include "engine/LoadedFile.h"
#include "engine/MatchedLine.h"

namespace tolvane {

// Walks the conditional text of two files with their common lines, calling marker(tag) for
// each marker and line(input, line number, end) for each line of text, in order. A common line
// is the first input's line with the second input's end.
template <typename Marker, typename Line>
void WalkConditional(const LoadedFile& first, const LoadedFile& second,
                     const std::vector<MatchedLine>& common, Marker marker, Line line) {
    // One differing block: first-file lines [x, xEnd) replaced by second-file lines [y, yEnd).
    auto block = [&](std::uint32_t x, std::uint32_t xEnd, std::uint32_t y, std::uint32_t yEnd) {
        if (x < xEnd) {
            marker(CondTag::IfNDef);
            for (; x < xEnd; ++x)
                line(0, x, first.EndOf(x));
            if (y < yEnd) {
                marker(CondTag::Else);
                for (; y < yEnd; ++y)
                    line(1, y, second.EndOf(y));
            }
            marker(CondTag::EndIf);
        } else if (y < yEnd) {
            marker(CondTag::IfDef);
            for (; y < yEnd; ++y)
                line(1, y, second.EndOf(y));
            marker(CondTag::EndIf);
        }
    };
    std::uint32_t x = 0;
    std::uint32_t y = 0;
    for (const MatchedLine& match : common) {
        block(x, match.first, y, match.second);
        line(0, match.first, second.EndOf(match.second));
        x = match.first + 1;
        y = match.second + 1;
    }
    block(x, first.LineCount(), y, second.LineCount());
}

}  // namespace tolvane
