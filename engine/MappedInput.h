// MappedInput: a regular file's bytes read where the system keeps them, mapped into memory
// instead of copied, followed by a NUL byte. Used by batch runs, where a comparison is over
// before the user could change a file. Should a mapped file shrink while it is compared, reading
// past its new end raises SIGBUS; the program's handler asks ReportFault whether the fault is a
// mapped file's, so that the process ends with a message that names the file (exit code 127)
// instead of crashing. The file is held open, so that a change made meanwhile can be seen.
#pragma once

#include <sys/stat.h>

#include <cstddef>
#include <memory>
#include <string>

namespace tolvane {

class MappedInput {
public:
    // Maps the open file fd, of which info was taken when it was opened; null when the file
    // cannot be mapped (the caller then reads it). name is what the message says should the file
    // shrink.
    static std::shared_ptr<const MappedInput> Map(int fd, const struct stat& info,
                                                  const std::string& name);
    ~MappedInput();
    MappedInput(const MappedInput&) = delete;
    MappedInput& operator=(const MappedInput&) = delete;

    // For a SIGBUS handler (async-signal-safe): when address lies in a mapped input, writes
    // "tolvane: Unable to read file NAME (it changed while it was compared)" to standard error
    // and returns true; otherwise false.
    static bool ReportFault(const void* address);

    // The file as it is now (false when that cannot be learnt), and as it was when it was
    // opened: its pages are read from it where they are touched, so a file written meanwhile
    // would give bytes of two versions.
    bool StatNow(struct stat& now) const { return ::fstat(fd_, &now) == 0; }
    const struct stat& Opened() const { return opened_; }

    const char* Data() const { return data_; }
    std::size_t Size() const { return size_; }
    // Lets the system drop the pages wholly inside [from, to) from memory; they are read from
    // the file again when next touched. Returns where the last page dropped ends (from when
    // none was).
    std::size_t Forget(std::size_t from, std::size_t to) const;

private:
    MappedInput() = default;

    char* data_ = nullptr;
    std::size_t size_ = 0;
    std::size_t length_ = 0;  // of the whole mapping, the NUL's page included
    int slot_ = -1;           // in the table ReportFault reads
    int fd_ = -1;             // the file, to see whether it changed
    struct stat opened_ {};
};

}  // namespace tolvane
