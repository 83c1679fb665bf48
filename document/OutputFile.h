// OutputFile: writes a file so that a failure never damages what stood there before. A regular
// file (or a new one) is written to a temporary file beside it, flushed to disk and renamed over
// it, keeping the old file's permissions; a target that exists and is not a regular file (a
// terminal, /dev/stdout, a FIFO) is written directly.
#pragma once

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

    // False when the file cannot be created; Error() then holds the message.
    bool Open(const std::string& fileName);
    // Buffered; false once any write has failed.
    bool Write(std::string_view bytes);
    // Completes the file: on success the target holds exactly what was written.
    bool Commit();
    const std::string& Error() const { return error_; }

private:
    bool Flush();
    bool Fail(const std::string& what, int err);
    void Abandon();

    std::string fileName_;
    std::string target_;     // where the file ends up (a symbolic link's target)
    std::string temporary_;  // empty when writing directly
    int fd_ = -1;
    bool failed_ = false;
    std::vector<char> buffer_;
    std::string error_;
};

}  // namespace tolvane
