#include "document/SideChoice.h"

namespace tolvane {

bool HeldBy(std::uint8_t attribute, Origin side, bool merge) {
    const LineKind kind = KindOf(attribute);
    if (kind == LineKind::Common) return true;
    if (kind == LineKind::Edited) return false;
    const bool old = kind == LineKind::Deleted || kind == LineKind::ChangeFrom;
    if (!merge) return old == (side == Origin::First);
    // An old line stays in the file that did not remove it; a new line is in the file that
    // brought it, or in both.
    const Origin origin = OriginOf(attribute);
    const Origin other = side == Origin::First ? Origin::Second : Origin::First;
    return old ? origin == other : origin == side || origin == Origin::Both;
}

bool IncludedBy(SideChoice choice, std::uint8_t attribute, bool merge) {
    switch (choice) {
        case SideChoice::First:
            return HeldBy(attribute, Origin::First, merge);
        case SideChoice::Second:
            return HeldBy(attribute, Origin::Second, merge);
        case SideChoice::Both:
            return HeldBy(attribute, Origin::First, merge) ||
                   HeldBy(attribute, Origin::Second, merge);
        case SideChoice::Neither:
            break;
    }
    return false;
}

}  // namespace tolvane
