// Result-line attributes as the tests write and print them: a kind, an origin and marks, from
// the names in document/ResultLine.h, so that an expected attribute and a failure's report both
// read as what the line is rather than as a number.
#pragma once

#include <cstdint>
#include <string>

#include "document/ResultLine.h"

namespace tolvane::testing {

// The parts of an attribute by their short names, for tables of expected lines: `using
// namespace attrparts;` and write Attribute(Deleted, Both, kExcluded).
namespace attrparts {
using enum LineKind;
using enum Origin;
using attr::kConflict;
using attr::kExcluded;
}  // namespace attrparts

// marks: attr::kConflict, attr::kExcluded, or both.
constexpr std::uint8_t Attribute(LineKind kind, Origin origin = Origin::None,
                                 std::uint8_t marks = 0) {
    return static_cast<std::uint8_t>(MakeAttribute(kind, origin) | marks);
}

// "Deleted, Both, excluded": the kind, the origin, then each mark set. Every bit shows, so two
// attributes that differ never read alike.
inline std::string DescribeAttribute(std::uint8_t attribute) {
    static constexpr const char* kKinds[] = {"no kind", "Common", "ChangeTo", "ChangeFrom",
                                             "Deleted", "Added",  "Edited",   "kind 7"};
    static constexpr const char* kOrigins[] = {"None", "Second", "First", "Both"};
    std::string text = kKinds[attribute & attr::kKindMask];
    text += ", ";
    text += kOrigins[static_cast<int>(OriginOf(attribute))];
    if (HasConflictMark(attribute)) text += ", conflict";
    if (IsExcluded(attribute)) text += ", excluded";
    if (attribute & attr::kNoLineEnd) text += ", no line end";
    return text;
}

}  // namespace tolvane::testing
