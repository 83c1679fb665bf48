// How the lines of a merge result relate to the three files, for checking merges: which lines
// are the predecessor's, and which lines each edited file holds.
#pragma once

#include <cstdint>

#include "document/ResultLine.h"

namespace tolvane::testing {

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
