// FileBytes: the files of a folder comparison opened to be read, and a whole file's bytes read
// into memory, from an open file or by name.
#pragma once

#include <string>

namespace tolvane {

// Opens a file the folder's listing found to be a regular file. Whatever stands there now and
// is none (a FIFO or a device put in its place) is refused without being waited on or read:
// -1, with reason set ("not a regular file", or the system's reason).
int OpenListedFile(const std::string& name, std::string& reason);

// Reads the open file from its start to its end. False, with errno set, on a failed read.
bool ReadWholeFile(int fd, std::string& bytes);

// Opens and reads the file. False, with message set ("Unable to open file x (...)"), on failure.
bool ReadFileBytes(const std::string& name, std::string& bytes, std::string& message);

}  // namespace tolvane
