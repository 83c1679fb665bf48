// The platform's existence test: whether a name names anything (a file, a folder, a device).
// Readability is found out when the file is loaded.
#pragma once

#include <string>

namespace tolvane {

bool PathExists(const std::string& name);

}  // namespace tolvane
