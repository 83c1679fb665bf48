// ConflictMarkerReader: the three versions that a file with conflict markers stands for, as git
// leaves a merge, rebase or cherry-pick with conflicts. Outside the blocks every version has the
// file's lines; in a block the first and second versions have their sides and the predecessor
// has its section (nothing in the merge style). Any marker size is read, the size being that of
// the first opening marker whose separator follows it; lines keep their ends, CR LF or LF.
#pragma once

#include <string>

#include "document/ConflictMarkers.h"
#include "engine/LoadedFile.h"

namespace tolvane {

struct MarkedText {
    enum class Found { None, Markers, Malformed, Unreadable };
    Found found = Found::None;
    std::string problem;      // what is wrong (naming the line), or why it cannot be read
    std::string versions[3];  // predecessor, first, second: their bytes, lines with their ends
    ConflictMarkers markers;  // the style and size found, and the first block's three labels
    int blocks = 0;
    TextFormat format;  // the file's encoding and line ends
};

// Reads the markers of a loaded file; name is how messages name it.
MarkedText ReadConflictMarkers(const LoadedFile& file, const std::string& name);

// Reads the named file, once, and its markers; a file that cannot be read is Unreadable, with
// the loader's message.
MarkedText ReadMarkedFile(const std::string& fileName);

}  // namespace tolvane
