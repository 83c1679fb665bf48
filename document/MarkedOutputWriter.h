// MarkedOutputWriter: a merge result written as git writes a merge with conflicts. Outside the
// conflicts left unresolved it is the plain output, the included lines. A block to mark is written
// between conflict markers (ConflictMarkers.h) with each side's lines: the lines of the block its
// file has, in order, so each side is a run of consecutive lines of its file and the predecessor's
// section one of the predecessor. Lines keep their ends; marker lines take the output's own.
#pragma once

#include <span>

#include "document/ConflictMarkers.h"
#include "document/ConflictRegions.h"
#include "document/OutputFile.h"
#include "document/OutputFormat.h"
#include "engine/TextStore.h"

namespace tolvane {

// Writes resultLines with the untouched regions of conflicts (ascending) marked, an empty one as
// markers alone; the lines of a touched one are written as the plain output writes them.
// markers.labels must hold all three labels. Returns false when a write failed.
bool WriteMarkedLines(const TextStore& resultLines,
                      std::span<const ConflictRegions::Region> conflicts,
                      const ConflictMarkers& markers, OutputFile& out,
                      const OutputFormat& format = {});

}  // namespace tolvane
