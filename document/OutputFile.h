// OutputFile: writes a file so that a failure never damages what stood there before and the name
// keeps standing for what it stood for. The name is resolved first: a symbolic link is followed
// to the file it points at, which is created when it does not exist yet, and the link stays. A
// regular file is written to a temporary file beside it and renamed over it, keeping its
// permissions, owner, access list and extended attributes; one with more than one link, or whose
// owner or attributes the new file cannot be given, is written in place, under a lock, once the
// complete result stands in the temporary file. So is a file whose temporary file cannot be made
// beside it (that one is then made in the system's temporary folder) or renamed over it. A file the
// caller may not write is refused, as the shell's ">" refuses it. Anything else (a terminal, a
// FIFO, /dev/stdout, /proc/self/fd/N) is written directly. The program's signal handlers call
// ClearForSignal, so that a signal that ends the process during a save takes the temporary file
// with it and leaves the target as it was.
#pragma once

#include <sys/stat.h>

#include <string>
#include <string_view>
#include <vector>

namespace tolvane {

class OutputFile {
public:
    OutputFile() = default;
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // False when the file cannot be created or may not be written; Error() then holds the
    // message.
    bool Open(const std::string& fileName);
    // Buffered; false once any write has failed.
    bool Write(std::string_view bytes);
    // Completes the file: on success the target holds exactly what was written.
    bool Commit();
    const std::string& Error() const { return error_; }

    // For the program's handlers of the signals that end it; async-signal-safe, on any thread.
    // Removes the temporary files of the saves under way and returns true. While a save may not
    // be cut short (its temporary file being made, or a target written in place from it), keeps
    // signal instead, to be raised again once the save is past that point, and returns false.
    static bool ClearForSignal(int signal);
    // For a fault, which cannot wait: removes the temporary files, unless one of them is the only
    // complete result of a target being written in place.
    static void ClearForFault();

private:
    enum class Way { Direct, Rename, InPlace };

    int MakeTemporary(const std::string& stem, mode_t mode);
    bool OpenTemporary(const struct stat* old);
    bool OpenTemporaryElsewhere(bool targetExists, int besideError);
    bool FailOpen(int err);
    bool Fail(const std::string& what, int err);
    bool Flush();
    bool WriteInPlace();
    void ForgetTemporary();
    void Abandon();

    std::string fileName_;
    std::string target_;     // the file that is really written
    std::string temporary_;  // empty when writing directly
    int slot_ = -1;          // where the temporary file is known to the signal handler
    Way way_ = Way::Direct;
    int fd_ = -1;        // where the writes go
    int targetFd_ = -1;  // the target, held open to be written in place
    bool failed_ = false;
    bool createdTarget_ = false;  // the target did not exist: it was made to be written in place
    std::vector<char> buffer_;
    std::string error_;
};

}  // namespace tolvane
