// ContentComparer: whether two files hold the same text under a run's rules, as a comparison of
// the two would find no difference: line ends and a UTF-8 byte-order mark are no difference, a
// UTF-16 file is compared as its text, and the text switches make lines equal as they do there.
// A file that holds a NUL byte, or is not valid UTF-16 where it is marked so, is compared byte
// for byte. Sizes and bytes come first: files equal byte for byte are the same without being
// read line by line. One comparer serves one thread; it keeps its read buffers between files.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/ComparisonOptions.h"
#include "folder/FolderEntry.h"

namespace tolvane {

class ContentComparer {
public:
    explicit ContentComparer(KeySwitches switches);

    // Identical, Same or Differ; Unknown, with message set ("Unable to open file a/x
    // (Permission denied)"), when a file cannot be read. The sizes are those the folders listed:
    // a file that changes after it was listed is not compared the same way twice.
    PairVerdict Compare(const std::string& first, std::uint64_t firstSize,
                        const std::string& second, std::uint64_t secondSize, std::string& message);

private:
    KeySwitches switches_;
    std::unique_ptr<char[]> firstBlock_;
    std::unique_ptr<char[]> secondBlock_;
};

}  // namespace tolvane
