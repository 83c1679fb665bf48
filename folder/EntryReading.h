// EntryReading: an entry's verdict from reading its files: the pairs of sides it needs read,
// read in the order the verdict rules expect them. The scan decides its entries so; a window
// decides one entry again so once a file of it has changed on disk.
#pragma once

#include <string>
#include <vector>

#include "folder/ContentComparer.h"
#include "folder/FolderEntry.h"

namespace tolvane {

// Whether some pair of the entry's files must be read to decide it.
bool NeedsReading(const FolderEntry& entry);

// Reads the pairs the entry needs and decides it; a file that cannot be read makes it
// Unreadable, with its reason.
void ReadAndDecide(FolderEntry& entry, const std::vector<std::string>& roots,
                   ContentComparer& comparer);

// Learns a file entry's sides afresh from disk and decides it again. Sides the entry is absent
// from, and entries that are folders on some side (their contents are the walk's), are left as
// they were.
void RefreshEntry(FolderEntry& entry, const std::vector<std::string>& roots,
                  ContentComparer& comparer);

}  // namespace tolvane
