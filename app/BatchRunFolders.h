// BatchRunFolders: the batch run of folders. "tolvane -n DIR1 DIR2" lists on standard output
// each entry that is not the same, in walk order (see FolderListing.h), and exits with the
// number of lines; with "-ou FILE" it writes one patch of the two trees instead of the listing
// (see TreePatch.h). "tolvane -n BASE DIR1 DIR2" lists each entry that either side changed and
// exits with the number of conflicting entries; with "-o OUTDIR" it also writes the merged tree
// ("-om OUTDIR": its files' conflicts between markers).
// Counts are capped at 126; 127 when a named folder cannot be read, or an entry could not be.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "app/CommandLineOptions.h"
#include "document/CTolvaneDoc.h"
#include "folder/FolderRules.h"

namespace tolvane {

// Whether the names are folders, every one of them (true) or none (false). A folder beside a
// file is an error: false is returned with message set.
bool NamesFolders(const std::vector<std::string>& names, bool& folders, std::string& message);

// The rules of a command line's folder comparison: its switches, the names the settings leave
// out and its exclusions. False, with message set, when an exclusion file cannot be read.
bool FolderRulesOf(const CommandLineOptions& options, const std::vector<std::string>& leftOut,
                   FolderRules& rules, std::string& message);

// Runs the folder comparison of a checked command line whose names are folders, writing the
// listing to out and messages through the document's host; doc merges the files of a merged
// tree. Returns the exit code.
int RunFolderBatch(CTolvaneDoc& doc, const CommandLineOptions& options,
                   const std::vector<std::string>& leftOut, std::FILE* out);

}  // namespace tolvane
