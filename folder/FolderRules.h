// FolderRules: how a folder comparison is run: the text switches its files are compared under,
// the names it leaves out, and how many files it reads at the same time.
#pragma once

#include <string>
#include <vector>

#include "engine/ComparisonOptions.h"

namespace tolvane {

// The folders of version control systems, left out unless the settings say otherwise.
inline const std::vector<std::string>& DefaultLeftOutFolders() {
    static const std::vector<std::string> kNames = {".git", ".hg", ".svn", ".bzr", "CVS", "_darcs"};
    return kNames;
}

struct FolderRules {
    KeySwitches switches;
    // Names left out wherever they stand, whatever their kind.
    std::vector<std::string> leftOutNames = DefaultLeftOutFolders();
    // Shell patterns matched against each name, as fnmatch matches them without flags.
    std::vector<std::string> excludes;
    // Files compared at the same time; 0 chooses by the processors there are.
    unsigned threads = 0;
    // Whether a comparison of two folders goes into a folder that one side holds alone, so that
    // its entries are told too (a window shows them); the folder's own entry speaks for them
    // either way.
    bool intoLoneFolders = false;
};

}  // namespace tolvane
