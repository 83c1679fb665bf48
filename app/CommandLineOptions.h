// CommandLineOptions: what a command line asks for once it has been scanned: the file names, the
// text switches, the batch flag and the output to write.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "document/ConflictMarkerReader.h"
#include "document/ConflictMarkers.h"
#include "document/OutputMode.h"
#include "engine/ComparisonOptions.h"

namespace tolvane {

struct CommandLineOptions {
    std::vector<std::string> fileNames;  // up to three, in command-line order
    KeySwitches switches;
    bool batch = false;
    std::optional<std::string> outputFile;
    OutputMode outputMode = OutputMode::Plain;
    std::optional<std::string> symbol;
    // Names a folder comparison leaves out: patterns, and files of patterns.
    std::vector<std::string> excludes;
    std::vector<std::string> excludeFiles;
    std::size_t unifiedContext = 3;  // "--unified=N"
    // The marked output's labels, style and marker size as given; what is not given is the
    // merge's own (a file read with markers keeps those it has).
    std::vector<std::string> labels;
    std::optional<ConflictStyle> conflictStyle;
    std::optional<int> markerSize;
    // One file named, and there: what it holds, read once (it may be a pipe) to see whether it
    // has conflict markers. Null otherwise.
    std::shared_ptr<const MarkedText> markedFile;
};

}  // namespace tolvane
