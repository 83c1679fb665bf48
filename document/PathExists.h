// PathExists: whether a name names anything at all (a file, a folder, a device, a link that
// leads to one). The command line and the file dialogs ask it before any file is read. Only a
// name that certainly leads nowhere fails it: one that cannot be looked up for another reason
// (a name too long, a folder that may not be searched, a loop of links) passes, so that reading
// it says why it cannot be read.
#pragma once

#include <string>

namespace tolvane {

bool PathExists(const std::string& name);

}  // namespace tolvane
