// EntryVerdict: the verdict on an entry from its sides' kinds and its files' pair verdicts, for
// the two-way and the three-way comparison, and which of its file pairs must be read for it.
#pragma once

#include "folder/FolderEntry.h"

namespace tolvane {

// Whether two sides' entries are the same: both folders, both absent, or both files whose pair
// verdict is Identical or Same.
bool SameEntries(EntryKind a, EntryKind b, PairVerdict files);

// Whether the pair of sides a and b (a < b) must be read to decide the entry, given the pairs
// read so far in the order 0-1, 0-2, 1-2.
bool NeedsPair(const FolderEntry& entry, unsigned a, unsigned b);

// Sets status (and, three-way, origin and change) from the kinds and pairs. An entry with an
// unreadable side is Unreadable. A three-way entry that no side changed is Same, and so is one
// whose change its parent's line already says (see FolderEntry::absentSide).
void DecideEntry(FolderEntry& entry);

// Whether the entry is a folder on every side that has it: its listed path ends in "/".
bool ShownAsFolder(const FolderEntry& entry);

}  // namespace tolvane
