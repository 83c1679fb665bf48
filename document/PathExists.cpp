/*
 * Asks stat, which follows links, so a link whose target is gone fails with ENOENT.
 */
#include "document/PathExists.h"

#include <sys/stat.h>

#include <cerrno>

namespace tolvane {

bool PathExists(const std::string& name) {
    if (name.empty()) return false;
    struct stat info {};
    if (::stat(name.c_str(), &info) == 0) return true;
    return errno != ENOENT && errno != ENOTDIR;
}

}  // namespace tolvane
