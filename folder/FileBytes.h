// FileBytes: a whole file's bytes read into memory, from an open file or by name.
#pragma once

#include <string>

namespace tolvane {

// Reads the open file from its start to its end. False, with errno set, on a failed read.
bool ReadWholeFile(int fd, std::string& bytes);

// Opens and reads the file. False, with message set ("Unable to open file x (...)"), on failure.
bool ReadFileBytes(const std::string& name, std::string& bytes, std::string& message);

}  // namespace tolvane
