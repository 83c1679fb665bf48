// EntryFacts: what one side of a folder comparison knows of an entry from listing its folder,
// before any file is read: its kind (links followed), its size and time of change, and the file
// it is on disk, by which a folder that leads back into itself is recognised.
#pragma once

#include <cstdint>

namespace tolvane {

enum class EntryKind : std::uint8_t {
    None,  // no entry of that name on this side
    File,  // a regular file
    Folder,
    Other,       // a device, FIFO or socket: never read
    Unreadable,  // its kind cannot be learnt (a dangling link, a loop), or a folder not listed
};

struct EntryFacts {
    EntryKind kind = EntryKind::None;
    std::uint64_t size = 0;
    std::int64_t modifiedSeconds = 0;
    std::uint32_t modifiedNanoseconds = 0;
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
};

}  // namespace tolvane
