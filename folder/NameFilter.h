// NameFilter: which names a folder comparison leaves out: the version control folders and every
// name that matches an exclusion pattern. A name is matched alone, without the folders above it,
// so "*.o" leaves out every object file and "build" every entry named build.
#pragma once

#include <string>
#include <vector>

#include "folder/FolderRules.h"

namespace tolvane {

class NameFilter {
public:
    explicit NameFilter(const FolderRules& rules)
        : leftOut_(rules.leftOutNames), patterns_(rules.excludes) {}

    bool LeavesOut(const char* name) const;

private:
    std::vector<std::string> leftOut_;
    std::vector<std::string> patterns_;
};

// Adds the patterns of an exclusion file, one a line; white space at the end of a line is not
// part of its pattern, and a blank line is none. False, with message set, when the file cannot
// be read.
bool ReadExcludeFile(const std::string& fileName, std::vector<std::string>& patterns,
                     std::string& message);

}  // namespace tolvane
