// FolderListing: the batch listing of a folder comparison, one line per entry that is not the
// same. Two folders: a symbol, a blank and the path: "c" both have a file and its texts differ,
// "-" only in the first, "+" only in the second, "t" a file against a folder or another kind,
// "!" cannot be read. Three folders: the origin and kind symbols of the annotated output ("<"
// the first changed it, ">" the second, "=" both alike, "*" both differently: a conflict; "c"
// changed, "+" added, "-" deleted, "t" its kind changed), or "!!" when it cannot be read. A
// path that is a folder on every side that has it ends in "/".
#pragma once

#include <string>

#include "folder/FolderEntry.h"

namespace tolvane {

// The line of a listed entry, line feed included; empty for an entry that is not listed.
std::string ListingLine(const FolderEntry& entry);

}  // namespace tolvane
