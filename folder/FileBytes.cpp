/*
 * Reads files into memory through plain descriptors. Opening and reading are separate steps, so a
 * caller can hold a descriptor and read it again: each read first goes back to offset 0.
 * ReadFileBytes joins the two steps and closes its descriptor whether or not the read worked.
 */
#include "folder/FileBytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace tolvane {

int OpenListedFile(const std::string& name, std::string& reason) {
    // Opening a FIFO waits for a writer, unless it is opened without waiting.
    const int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        reason = std::strerror(errno);
        return -1;
    }
    struct stat info {};
    // Asked of the open descriptor, not of the name, so the answer holds for the very file that is
    // read, even if the name is replaced meanwhile.
    const bool known = ::fstat(fd, &info) == 0;
    if (!known || !S_ISREG(info.st_mode)) {
        reason = known ? "not a regular file" : std::strerror(errno);
        ::close(fd);
        return -1;
    }
    // The flag stays: it changes nothing for a regular file.
    return fd;
}

bool ReadWholeFile(int fd, std::string& bytes) {
    bytes.clear();
    if (::lseek(fd, 0, SEEK_SET) < 0) return false;
    struct stat info {};
    // The size only saves regrowing the string; the loop goes on until read returns 0, whatever
    // the size said.
    if (::fstat(fd, &info) == 0 && info.st_size > 0)
        bytes.reserve(static_cast<std::size_t>(info.st_size));
    char block[65536];
    while (true) {
        const ssize_t got = ::read(fd, block, sizeof block);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return false;
        if (got == 0) return true;
        bytes.append(block, static_cast<std::size_t>(got));
    }
}

bool ReadFileBytes(const std::string& name, std::string& bytes, std::string& message) {
    std::string reason;
    const int fd = OpenListedFile(name, reason);
    if (fd < 0) {
        message = "Unable to open file " + name + " (" + reason + ")";
        return false;
    }
    const bool read = ReadWholeFile(fd, bytes);
    // Kept before close, which may overwrite errno.
    const int error = errno;
    ::close(fd);
    if (!read) message = "Unable to read file " + name + " (" + std::strerror(error) + ")";
    return read;
}

}  // namespace tolvane
