// MappedInput: a regular file's bytes read where the system keeps them, mapped into memory
// instead of copied, followed by a NUL byte. Used by batch runs, where a comparison is over
// before the user could change a file: should a mapped file shrink while it is compared, the
// process ends with a message that names the file (exit code 127) instead of crashing.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

namespace tolvane {

class MappedInput {
public:
    // Maps size bytes of the open file fd; null when the file cannot be mapped (the caller then
    // reads it). name is what the message says should the file shrink.
    static std::shared_ptr<const MappedInput> Map(int fd, std::size_t size,
                                                  const std::string& name);
    ~MappedInput();
    MappedInput(const MappedInput&) = delete;
    MappedInput& operator=(const MappedInput&) = delete;

    const char* Data() const { return data_; }
    std::size_t Size() const { return size_; }
    // Lets the system drop the pages wholly inside [from, to) from memory; they are read from
    // the file again when next touched.
    void Forget(std::size_t from, std::size_t to) const;

private:
    MappedInput() = default;

    char* data_ = nullptr;
    std::size_t size_ = 0;
    std::size_t length_ = 0;  // of the whole mapping, the NUL's page included
    int slot_ = -1;           // in the table the fault handler reads
};

}  // namespace tolvane
