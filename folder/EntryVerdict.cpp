/*
 * Decides an entry's status from the kinds of its sides and the verdicts stored for its pairs of
 * files; nothing is read from disk here. NeedsPair tells which pairs the decision depends on and
 * DecideEntry then consults them, so a caller fills entry.pairs between the two. Equality of files
 * is judged by SameEntries in both the two-way and the three-way rules.
 */
#include "folder/EntryVerdict.h"

namespace tolvane {
namespace {

bool Same(const FolderEntry& entry, unsigned a, unsigned b) {
    return SameEntries(entry.sides[a].kind, entry.sides[b].kind, entry.pairs[PairIndex(a, b)]);
}

// Meaningful only when the two kinds or contents differ: None to None would come out as Added.
// DecideThreeWay works it out for both sides but uses it only for a side that changed.
ChangeKind Transition(EntryKind from, EntryKind to) {
    if (from == EntryKind::None) return ChangeKind::Added;
    if (to == EntryKind::None) return ChangeKind::Deleted;
    if (from == EntryKind::File && to == EntryKind::File) return ChangeKind::Changed;
    return ChangeKind::KindChanged;
}

EntryStatus TwoWayStatus(const FolderEntry& entry) {
    const EntryKind first = entry.sides[0].kind;
    const EntryKind second = entry.sides[1].kind;
    if (first == EntryKind::None) return EntryStatus::OnlySecond;
    if (second == EntryKind::None) return EntryStatus::OnlyFirst;
    if (first == EntryKind::File && second == EntryKind::File)
        return Same(entry, 0, 1) ? EntryStatus::Same : EntryStatus::Changed;
    // Two folders are the same here whatever they contain. Two entries of kind Other fall through
    // to KindDiffers.
    if (first == EntryKind::Folder && second == EntryKind::Folder) return EntryStatus::Same;
    return EntryStatus::KindDiffers;
}

void DecideThreeWay(FolderEntry& entry) {
    const bool firstChanged = !Same(entry, kBaseSide, 1);
    const bool secondChanged = !Same(entry, kBaseSide, 2);
    // Where the parent is no folder on one side, its line covers what agrees with it here.
    const bool covered = entry.absentSide == 0   ? Same(entry, 1, 2)
                         : entry.absentSide == 1 ? Same(entry, kBaseSide, 2)
                         : entry.absentSide == 2 ? Same(entry, kBaseSide, 1)
                                                 : false;
    // With absentSide 1, for example, an entry on which the base and side 2 agree is Same, even
    // though side 1 differs from both.
    if ((!firstChanged && !secondChanged) || covered) {
        entry.status = EntryStatus::Same;
        return;
    }
    entry.status = EntryStatus::Changed;
    const EntryKind base = entry.sides[kBaseSide].kind;
    const ChangeKind first = Transition(base, entry.sides[1].kind);
    const ChangeKind second = Transition(base, entry.sides[2].kind);
    if (!secondChanged) {
        entry.origin = ChangeOrigin::First;
        entry.change = first;
    } else if (!firstChanged) {
        entry.origin = ChangeOrigin::Second;
        entry.change = second;
    } else if (Same(entry, 1, 2)) {
        entry.origin = ChangeOrigin::Both;
        entry.change = first;
    } else {
        // Different changes: a deletion says most, then a change of kind.
        entry.origin = ChangeOrigin::Conflict;
        // Deleted against Changed gives Deleted, Changed against KindChanged gives KindChanged,
        // and two edits with different contents stay Changed. Added can meet only Added, as both
        // sides start from the same base.
        entry.change = first == second ? first
                       : first == ChangeKind::Deleted || second == ChangeKind::Deleted
                           ? ChangeKind::Deleted
                           : ChangeKind::KindChanged;
    }
}

}  // namespace

// The files verdict counts only when both are files; Other and Unreadable equal nothing, not even
// their own kind.
bool SameEntries(EntryKind a, EntryKind b, PairVerdict files) {
    if (a != b) return false;
    if (a == EntryKind::None || a == EntryKind::Folder) return true;
    if (a == EntryKind::File) return files == PairVerdict::Identical || files == PairVerdict::Same;
    return false;
}

// Where the base has no file, sides 1 and 2 both differ from it by kind, so their files are
// compared without any base pair having been read.
bool NeedsPair(const FolderEntry& entry, unsigned a, unsigned b) {
    if (entry.sides[a].kind != EntryKind::File || entry.sides[b].kind != EntryKind::File)
        return false;
    if (entry.sideCount == 2 || a == kBaseSide) return true;
    // The two edited files matter only when both changed the base's entry.
    return !Same(entry, kBaseSide, 1) && !Same(entry, kBaseSide, 2);
}

void DecideEntry(FolderEntry& entry) {
    for (unsigned side = 0; side < entry.sideCount; ++side) {
        // Checked first, since an unreadable side equals nothing and could otherwise pass for a
        // change.
        if (entry.sides[side].kind == EntryKind::Unreadable) {
            entry.status = EntryStatus::Unreadable;
            return;
        }
    }
    if (entry.sideCount == 2) {
        entry.status = TwoWayStatus(entry);
    } else {
        DecideThreeWay(entry);
    }
}

// Sides without the entry are ignored, but at least one must have it; a single side of another
// kind outweighs the folders.
bool ShownAsFolder(const FolderEntry& entry) {
    bool any = false;
    for (unsigned side = 0; side < entry.sideCount; ++side) {
        const EntryKind kind = entry.sides[side].kind;
        if (kind == EntryKind::None) continue;
        if (kind != EntryKind::Folder) return false;
        any = true;
    }
    return any;
}

}  // namespace tolvane
