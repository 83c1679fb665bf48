// WindowSettings: the settings every comparison pane of a window shares: the font, the colours,
// the tab spacing, the folder for temporary files, the window's size and the comparison switches.
// Each pane's document holds them; a new pane starts from those of a pane already open, and a
// change made through one pane (the options sheet) is handed to every other.
#pragma once

#include "document/CTolvaneDoc.h"
#include "document/DocumentSettings.h"

namespace tolvane {

// What a new document starts from to share doc's settings (its colours apart, see ShareSettings).
DocumentSettings SharedSettings(const CTolvaneDoc& doc);
// to takes from's shared settings, colours included.
void ShareSettings(const CTolvaneDoc& from, CTolvaneDoc& to);

}  // namespace tolvane
