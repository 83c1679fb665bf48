// OutputWriter: turns result lines into one of the three saved forms. Plain keeps the included
// lines; Annotated puts the origin symbol, the kind symbol and "|" before every line; Conditional
// wraps the first side (ChangeFrom, Deleted) and the second side (ChangeTo, Added, Edited) in
// #ifndef/#ifdef on the user's symbol, with at most one #else per conditional.
// Every line is written with the end it had in its file. Marker lines, typed lines, a line that
// had no end but is not the last one written, and an empty line without an end take the output's
// own end, and so does a line the user brought into the plain output from a file whose ends are
// all of one kind when the output's file's are too (OutputFormat); the output lacks a final line
// end only when its last line had none and is not empty. The text is written in the output's
// encoding, behind its byte-order mark.
#pragma once

#include <span>
#include <string>

#include "document/ConflictRegions.h"

#include "document/OutputFile.h"
#include "document/OutputFormat.h"
#include "document/OutputMode.h"
#include "document/ResultLine.h"
#include "engine/TextStore.h"

namespace tolvane {

// Writes every line of resultLines; returns false when a write failed. conflicts are the
// result's conflict regions (ascending): the included lines of one that has been touched were
// brought into the output by the user.
bool WriteResultLines(const TextStore& resultLines, OutputMode mode, const std::string& symbol,
                      OutputFile& out, const OutputFormat& format = {},
                      std::span<const ConflictRegions::Region> conflicts = {});

// The end a line of the plain output is written with: its own, or the output's end where the
// user brought it in (an old line included, a line of a settled conflict) and the files allow.
LineEnd PlainLineEnd(const StoredLineParts& parts, bool inSettledConflict,
                     const OutputFormat& format);

}  // namespace tolvane
