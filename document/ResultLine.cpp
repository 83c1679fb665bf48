/*
 * Maps a line's kind and origin to one margin character each, with a space where there is nothing
 * to show.
 */
#include "document/ResultLine.h"

namespace tolvane {

char KindSymbol(LineKind kind) {
    switch (kind) {
        case LineKind::ChangeTo:
            return 'C';
        case LineKind::ChangeFrom:
            return 'c';
        case LineKind::Deleted:
            return '-';
        case LineKind::Added:
            return '+';
        case LineKind::Edited:
            return 'E';
        case LineKind::Common:
            break;
    }
    // Also reached by values outside the enumeration: KindOf casts three bits unchecked, so 0 and
    // 7 can arrive.
    return ' ';
}

char OriginSymbol(Origin origin) {
    switch (origin) {
        case Origin::Second:
            return '>';
        case Origin::First:
            return '<';
        case Origin::Both:
            return '=';
        case Origin::None:
            break;
    }
    return ' ';
}

}  // namespace tolvane
