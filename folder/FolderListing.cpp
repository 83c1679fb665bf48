/*
 * Turns a decided entry into its line of text. The three switches map verdicts to single symbols;
 * ListingLine picks one symbol for two sides or an origin and a change symbol for three, then adds
 * the path.
 */
#include "folder/FolderListing.h"

#include "folder/EntryVerdict.h"

namespace tolvane {
namespace {

char StatusSymbol(EntryStatus status) {
    switch (status) {
        case EntryStatus::Changed:
            return 'c';
        case EntryStatus::OnlyFirst:
            return '-';
        case EntryStatus::OnlySecond:
            return '+';
        case EntryStatus::KindDiffers:
            return 't';
        // ListingLine does not get here: it handles Unreadable itself and returns early for Same
        // and Pending.
        default:
            return '!';
    }
}

char OriginSymbol(ChangeOrigin origin) {
    switch (origin) {
        case ChangeOrigin::First:
            return '<';
        case ChangeOrigin::Second:
            return '>';
        case ChangeOrigin::Both:
            return '=';
        default:
            return '*';
    }
}

char ChangeSymbol(ChangeKind change) {
    switch (change) {
        case ChangeKind::Changed:
            return 'c';
        case ChangeKind::Added:
            return '+';
        case ChangeKind::Deleted:
            return '-';
        default:
            return 't';
    }
}

}  // namespace

std::string ListingLine(const FolderEntry& entry) {
    if (!entry.Listed()) return "";
    std::string line;
    if (entry.status == EntryStatus::Unreadable) {
        line = entry.sideCount == 2 ? "!" : "!!";
    } else if (entry.sideCount == 2) {
        line = StatusSymbol(entry.status);
    } else {
        // The braces make a string of two characters: an entry a/b that only the second side added
        // gives ">+ a/b".
        line = {OriginSymbol(entry.origin), ChangeSymbol(entry.change)};
    }
    line += ' ';
    line += entry.path;
    if (ShownAsFolder(entry)) line += '/';
    line += '\n';
    return line;
}

}  // namespace tolvane
