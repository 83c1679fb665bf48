#include "document/PathExists.h"

#include <sys/stat.h>

namespace tolvane {

bool PathExists(const std::string& name) {
    struct stat info {};
    return !name.empty() && ::stat(name.c_str(), &info) == 0;
}

}  // namespace tolvane
