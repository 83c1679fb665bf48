/*
 * Translates conflict styles to and from their names through one table, so both directions agree,
 * and builds the text of marker lines.
 */
#include "document/ConflictMarkers.h"

namespace tolvane {
namespace {

constexpr std::pair<ConflictStyle, std::string_view> kStyleNames[] = {
    {ConflictStyle::Merge, "merge"},
    {ConflictStyle::Diff3, "diff3"},
    {ConflictStyle::ZDiff3, "zdiff3"},
};

}  // namespace

// The match is exact and case-sensitive: "Diff3" gives nullopt.
std::optional<ConflictStyle> ConflictStyleNamed(std::string_view name) {
    for (const auto& [style, styleName] : kStyleNames) {
        if (styleName == name) return style;
    }
    return std::nullopt;
}

std::string_view ConflictStyleName(ConflictStyle style) {
    for (const auto& [named, styleName] : kStyleNames) {
        if (named == style) return styleName;
    }
    return "merge";
}

// Size must not be negative, as the cast would make it huge. The text has no line end.
std::string MarkerLine(char sign, int size, std::string_view label) {
    std::string line(static_cast<std::size_t>(size), sign);
    if (!label.empty()) {
        line += ' ';
        line += label;
    }
    return line;
}

}  // namespace tolvane
