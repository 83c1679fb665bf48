// ConflictMarkers: how unresolved conflicts are written between git's markers. A block is a
// line of "<" and the first file's label, the first file's lines, in the diff3 styles a line of
// "|" and the predecessor's label with the predecessor's lines, a line of "=", the second
// file's lines, and a line of ">" with the second file's label. zdiff3 is diff3 with the lines
// both sides share at the start and end of a block moved out of it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tolvane {

enum class ConflictStyle { Merge, Diff3, ZDiff3 };

inline constexpr int kDefaultMarkerSize = 7;
// Longer markers are refused: a marker line is written for every block.
inline constexpr int kMaxMarkerSize = 1000;

struct ConflictMarkers {
    ConflictStyle style = ConflictStyle::Merge;
    int size = kDefaultMarkerSize;
    // The labels given, in the order predecessor, first, second; a file without one is
    // named by its name.
    std::vector<std::string> labels;

    // The label of file k (0 predecessor, 1 first, 2 second), or name when it has none.
    const std::string& Label(std::size_t k, const std::string& name) const {
        return k < labels.size() ? labels[k] : name;
    }
};

// "merge", "diff3" or "zdiff3".
std::optional<ConflictStyle> ConflictStyleNamed(std::string_view name);
std::string_view ConflictStyleName(ConflictStyle style);

// A marker line's text: size copies of sign, then a blank and the label unless it is empty.
std::string MarkerLine(char sign, int size, std::string_view label);

}  // namespace tolvane
