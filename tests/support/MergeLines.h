// How the lines of a merge result relate to the three files, for checking merges: the
// attributes a merge gives, which lines are the predecessor's, and which lines each edited file
// holds.
#pragma once

#include <algorithm>
#include <cstdint>
#include <iterator>

#include "document/ResultLine.h"
#include "support/ResultAttributes.h"

namespace tolvane::testing {

// Every attribute a merge gives a line, leaving aside the conflict mark.
inline constexpr std::uint8_t kMergeAttributes[] = {
    Attribute(LineKind::Common),
    Attribute(LineKind::Deleted, Origin::First, attr::kExcluded),
    Attribute(LineKind::Deleted, Origin::Second, attr::kExcluded),
    Attribute(LineKind::Deleted, Origin::Both, attr::kExcluded),
    Attribute(LineKind::Added, Origin::First),
    Attribute(LineKind::Added, Origin::Second),
    Attribute(LineKind::Added, Origin::Both),
    Attribute(LineKind::ChangeFrom, Origin::First, attr::kExcluded),
    Attribute(LineKind::ChangeTo, Origin::First),
    Attribute(LineKind::ChangeFrom, Origin::Second, attr::kExcluded),
    Attribute(LineKind::ChangeTo, Origin::Second),
    Attribute(LineKind::ChangeFrom, Origin::Both, attr::kExcluded),
    Attribute(LineKind::ChangeTo, Origin::Both),
};

// Whether a merge can give a line this attribute: one of the above, a common line never marked
// as in conflict.
inline bool IsMergeAttribute(std::uint8_t attribute) {
    const auto plain = static_cast<std::uint8_t>(attribute & ~attr::kConflict);
    return std::find(std::begin(kMergeAttributes), std::end(kMergeAttributes), plain) !=
               std::end(kMergeAttributes) &&
           !(HasConflictMark(attribute) && plain == Attribute(LineKind::Common));
}

// Common, deleted and change-from lines: read in order, they are the predecessor.
inline bool IsPredecessorLine(std::uint8_t attribute) {
    const LineKind kind = KindOf(attribute);
    return kind == LineKind::Common || kind == LineKind::Deleted || kind == LineKind::ChangeFrom;
}

// Whether the side's file holds the line: common lines, the other side's removals, and new
// lines of its own or of both. Read in order, they are that file.
inline bool KeptBy(std::uint8_t attribute, Origin side) {
    const Origin origin = OriginOf(attribute);
    const Origin other = side == Origin::First ? Origin::Second : Origin::First;
    switch (KindOf(attribute)) {
        case LineKind::Common:
            return true;
        case LineKind::Deleted:
        case LineKind::ChangeFrom:
            return origin == other;
        case LineKind::Added:
        case LineKind::ChangeTo:
            return origin == side || origin == Origin::Both;
        default:
            return false;
    }
}

}  // namespace tolvane::testing
