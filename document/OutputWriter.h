// OutputWriter: turns result lines into one of the three saved forms. Plain keeps the included
// lines; Annotated puts the origin symbol, the kind symbol and "|" before every line; Conditional
// wraps the first side (ChangeFrom, Deleted) and the second side (ChangeTo, Added, Edited) in
// #ifndef/#ifdef on the user's symbol, with at most one #else per conditional.
#pragma once

#include <string>

#include "document/OutputFile.h"
#include "document/OutputMode.h"
#include "engine/TextStore.h"

namespace tolvane {

// Writes every line of resultLines; returns false when a write failed.
bool WriteResultLines(TextStore& resultLines, OutputMode mode, const std::string& symbol,
                      OutputFile& out);

}  // namespace tolvane
