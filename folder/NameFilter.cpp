/*
 * Tests a name against fixed names and shell patterns, and reads such patterns from a file.
 */
#include "folder/NameFilter.h"

#include <fcntl.h>
#include <fnmatch.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>

namespace tolvane {

bool NameFilter::LeavesOut(const char* name) const {
    for (const std::string& leftOut : leftOut_) {
        if (leftOut == name) return true;
    }
    for (const std::string& pattern : patterns_) {
        // Any result but 0, an error included, counts as no match. With no flags set, * also
        // matches a leading dot.
        if (::fnmatch(pattern.c_str(), name, 0) == 0) return true;
    }
    return false;
}

bool ReadExcludeFile(const std::string& fileName, std::vector<std::string>& patterns,
                     std::string& message) {
    std::string text;
    const int fd = ::open(fileName.c_str(), O_RDONLY | O_CLOEXEC);
    int error = fd < 0 ? errno : 0;
    while (error == 0) {
        char block[16384];
        const ssize_t got = ::read(fd, block, sizeof block);
        if (got == 0) break;
        // An interrupted read leaves error at 0, so the loop reads again.
        if (got < 0 && errno != EINTR) error = errno;
        if (got > 0) text.append(block, static_cast<std::size_t>(got));
    }
    if (fd >= 0) ::close(fd);
    if (error != 0) {
        message = "Unable to read file " + fileName + " (" + std::strerror(error) + ")";
        return false;
    }
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        // The text "*.o ", an empty line and "build" without a line end give *.o and build; white
        // space before a pattern stays in it.
        std::size_t last = end;
        while (last > start && std::isspace(static_cast<unsigned char>(text[last - 1])))
            --last;
        if (last > start) patterns.push_back(text.substr(start, last - start));
        start = end + 1;
    }
    return true;
}

}  // namespace tolvane
