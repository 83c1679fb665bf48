// MergeSettings: what the settings file keeps of merges beside the Parts' own: the style the
// window writes conflict markers in (section "Merge", key "ConflictStyle": "merge", "diff3" or
// "zdiff3"; merge unless the file says otherwise).
#pragma once

#include "app/SettingsFile.h"
#include "document/ConflictMarkers.h"

namespace tolvane {

ConflictStyle ReadConflictStyle(const SettingsFile& file);
void WriteConflictStyle(const SettingsFile& file, ConflictStyle style);

}  // namespace tolvane
