// PathExists: whether a name names anything at all (a file, a folder, a device, a link that
// leads to one). The command line asks it before any file is read; whether a file can be read
// is found out when it is loaded.
#pragma once

#include <string>

namespace tolvane {

bool PathExists(const std::string& name);

}  // namespace tolvane
