/*
 * Sorts folder entries into display groups and gives each group its name, status text and colour.
 * GroupOf makes the decision, from the entry's status and, with three sides, from the origin of
 * the change; StatusText goes through it, so a row's text follows the same grouping. Nothing is
 * kept between calls but two constant lists. Texts are looked up with QCoreApplication::translate
 * under one context, since free functions have no tr of their own.
 */
#include "ui/FolderRowGroup.h"

#include <QCoreApplication>

namespace tolvane {
namespace {

// In lower case because StatusText sets it behind a prefix, as in "First: added"; None gives an
// empty text.
QString ChangeText(ChangeKind change) {
    switch (change) {
        case ChangeKind::Changed:
            return QCoreApplication::translate("FolderRowGroup", "changed");
        case ChangeKind::Added:
            return QCoreApplication::translate("FolderRowGroup", "added");
        case ChangeKind::Deleted:
            return QCoreApplication::translate("FolderRowGroup", "deleted");
        case ChangeKind::KindChanged:
            return QCoreApplication::translate("FolderRowGroup", "file against folder");
        case ChangeKind::None:
            break;
    }
    return {};
}

}  // namespace

// Pending, Unreadable and Same are settled first and outrank the origin: a three-sided entry still
// Pending is Pending whatever its origin holds. After that the number of sides decides which field
// counts. With status Changed and origin Second, three sides give ChangedInSecond, while two sides
// pass over the origin and give Changed.
FolderRowGroup GroupOf(const FolderEntry& entry) {
    switch (entry.status) {
        case EntryStatus::Pending:
            return FolderRowGroup::Pending;
        case EntryStatus::Unreadable:
            return FolderRowGroup::Unreadable;
        case EntryStatus::Same:
            return FolderRowGroup::Same;
        default:
            break;
    }
    if (entry.sideCount == 3) {
        switch (entry.origin) {
            case ChangeOrigin::First:
                return FolderRowGroup::ChangedInFirst;
            case ChangeOrigin::Second:
                return FolderRowGroup::ChangedInSecond;
            case ChangeOrigin::Both:
                return FolderRowGroup::ChangedInBoth;
            case ChangeOrigin::Conflict:
                return FolderRowGroup::Conflict;
            // With three sides the origin has the last word: without one the entry counts as Same,
            // though its status was not Same above.
            case ChangeOrigin::None:
                return FolderRowGroup::Same;
        }
    }
    switch (entry.status) {
        case EntryStatus::Changed:
            return FolderRowGroup::Changed;
        case EntryStatus::OnlyFirst:
            return FolderRowGroup::OnlyFirst;
        case EntryStatus::OnlySecond:
            return FolderRowGroup::OnlySecond;
        // Takes whatever status was not named before, so one added to the enum later would land
        // here too.
        default:
            return FolderRowGroup::KindDiffers;
    }
}

// Pending is in neither list, so a caller that walks them does not meet it. The lists are built on
// the first call and live until the program ends, which keeps the returned reference valid. Any
// count other than 3 gets the two-sided list.
const std::vector<FolderRowGroup>& GroupsOfSides(unsigned sides) {
    using G = FolderRowGroup;
    static const std::vector<G> kTwo = {G::Changed,     G::OnlyFirst,  G::OnlySecond,
                                        G::KindDiffers, G::Unreadable, G::Same};
    static const std::vector<G> kThree = {G::ChangedInFirst, G::ChangedInSecond, G::ChangedInBoth,
                                          G::Conflict,       G::Unreadable,      G::Same};
    return sides == 3 ? kThree : kTwo;
}

// Without a default case a compiler that checks enum switches can point out a group that has no
// name yet; the empty text at the end is for values outside the enum.
QString GroupName(FolderRowGroup group) {
    switch (group) {
        case FolderRowGroup::Pending:
            return QCoreApplication::translate("FolderRowGroup", "Comparing");
        case FolderRowGroup::Same:
            return QCoreApplication::translate("FolderRowGroup", "Same");
        case FolderRowGroup::Changed:
            return QCoreApplication::translate("FolderRowGroup", "Changed");
        case FolderRowGroup::OnlyFirst:
            return QCoreApplication::translate("FolderRowGroup", "Only in first");
        case FolderRowGroup::OnlySecond:
            return QCoreApplication::translate("FolderRowGroup", "Only in second");
        case FolderRowGroup::KindDiffers:
            return QCoreApplication::translate("FolderRowGroup", "File against folder");
        case FolderRowGroup::ChangedInFirst:
            return QCoreApplication::translate("FolderRowGroup", "First changed");
        case FolderRowGroup::ChangedInSecond:
            return QCoreApplication::translate("FolderRowGroup", "Second changed");
        case FolderRowGroup::ChangedInBoth:
            return QCoreApplication::translate("FolderRowGroup", "Both alike");
        case FolderRowGroup::Conflict:
            return QCoreApplication::translate("FolderRowGroup", "Conflicts");
        case FolderRowGroup::Unreadable:
            return QCoreApplication::translate("FolderRowGroup", "Unreadable");
    }
    return {};
}

// Only the three-sided groups add the kind of change: origin First with change Deleted reads
// "First: deleted". The two-sided groups, Same and Unreadable show the bare group name.
QString StatusText(const FolderEntry& entry) {
    const FolderRowGroup group = GroupOf(entry);
    switch (group) {
        case FolderRowGroup::ChangedInFirst:
            return QCoreApplication::translate("FolderRowGroup", "First: %1")
                .arg(ChangeText(entry.change));
        case FolderRowGroup::ChangedInSecond:
            return QCoreApplication::translate("FolderRowGroup", "Second: %1")
                .arg(ChangeText(entry.change));
        case FolderRowGroup::ChangedInBoth:
            return QCoreApplication::translate("FolderRowGroup", "Both alike: %1")
                .arg(ChangeText(entry.change));
        case FolderRowGroup::Conflict:
            return QCoreApplication::translate("FolderRowGroup", "Conflict: %1")
                .arg(ChangeText(entry.change));
        case FolderRowGroup::Pending:
            return QCoreApplication::translate("FolderRowGroup", "Comparing...");
        default:
            return GroupName(group);
    }
}

// A side keeps its colour in both kinds of comparison: OnlyFirst shares blue with ChangedInFirst,
// OnlySecond shares green with ChangedInSecond. Same falls through to a default QColor, so callers
// must test isValid before painting with the result.
QColor GroupColor(FolderRowGroup group) {
    switch (group) {
        case FolderRowGroup::Changed:
        case FolderRowGroup::Conflict:
            return QColor(0xc0, 0x20, 0x20);
        case FolderRowGroup::OnlyFirst:
        case FolderRowGroup::ChangedInFirst:
            return QColor(0x20, 0x50, 0xd0);
        case FolderRowGroup::OnlySecond:
        case FolderRowGroup::ChangedInSecond:
            return QColor(0x10, 0x90, 0x30);
        case FolderRowGroup::KindDiffers:
        case FolderRowGroup::ChangedInBoth:
            return QColor(0x90, 0x30, 0xb0);
        case FolderRowGroup::Unreadable:
        case FolderRowGroup::Pending:
            return QColor(0x80, 0x80, 0x80);
        case FolderRowGroup::Same:
            break;
    }
    return {};
}

}  // namespace tolvane
