// LineChanges: what differs inside the lines of a change. PairLines matches a change's old
// lines with its new lines by similarity, keeping their order, so that a block of three old and
// four new lines pairs the lines that belong together and leaves the rest alone. ChangedParts
// then finds, word by word, the bytes of a pair that the other line does not share, narrowed to
// the characters that differ where one word replaced another. Plain C++: the view draws what it
// returns, only for the rows in sight.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace tolvane {

struct ByteRange {
    std::size_t from;  // bytes from..to of a line
    std::size_t to;
    bool operator==(const ByteRange&) const = default;
};

struct ChangedBytes {
    std::vector<ByteRange> oldLine;  // in order, not touching one another
    std::vector<ByteRange> newLine;
};

ChangedBytes ChangedParts(std::string_view oldLine, std::string_view newLine);

// For each old line, the index of the new line it pairs with, or -1. Pairs keep the order of
// both sides; lines too unlike any other pair with none. Blocks with more than
// kMaxPairedLines lines on a side are not paired at all.
inline constexpr std::size_t kMaxPairedLines = 1000;
std::vector<int> PairLines(const std::vector<std::string_view>& oldLines,
                           const std::vector<std::string_view>& newLines);

}  // namespace tolvane
