// CommandLineOptions: what a command line asks for once it has been scanned: the file names, the
// text switches, the batch flag and the output to write.
#pragma once

#include <optional>
#include <string>
#include <vector>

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
    ConflictMarkers markers;         // the marked output's style, size and labels
};

}  // namespace tolvane
