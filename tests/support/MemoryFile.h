// A file in memory for tests that save many outputs: written through its /proc/self/fd name,
// as an inherited descriptor is, so a save costs no trip to the disk.
#pragma once

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <string>

namespace tolvane::testing {

// A file in memory, written through its /proc/self/fd name as a descriptor is.
class MemoryFile {
public:
    MemoryFile() : fd_(::memfd_create("output", MFD_CLOEXEC)) {}
    ~MemoryFile() { ::close(fd_); }
    std::string Path() const { return "/proc/self/fd/" + std::to_string(fd_); }
    // What was written since the last call.
    std::string Take() {
        std::string text(static_cast<std::size_t>(::lseek(fd_, 0, SEEK_CUR)), '\0');
        EXPECT_EQ(::pread(fd_, text.data(), text.size(), 0), static_cast<ssize_t>(text.size()));
        EXPECT_EQ(::ftruncate(fd_, 0), 0);
        ::lseek(fd_, 0, SEEK_SET);
        return text;
    }

private:
    int fd_;
};

}  // namespace tolvane::testing
