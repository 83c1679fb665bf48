// TreeCopy: an entry of one side copied whole into the merged folder: a file's bytes with its
// permissions, or a folder with everything in it that the names filter keeps. Links are
// followed, as the comparison follows them; a folder that leads back into itself, and an entry
// that is neither file nor folder, are not copied and make the copy fail.
#pragma once

#include <string>

#include "folder/NameFilter.h"

namespace tolvane {

// Copies the file from into the new file to. False, with message set, when it fails.
bool CopyFile(const std::string& from, const std::string& to, std::string& message);

// Copies what from is (a file or a folder) to the new path to. False, with message set for the
// first failure, when anything could not be copied; the rest is copied all the same.
bool CopyEntry(const std::string& from, const std::string& to, const NameFilter& filter,
               std::string& message);

}  // namespace tolvane
