// FolderScan: the walk over two folders (first, second) or three (base, first, second) and the
// comparison of their files. The walk lists each folder's names in byte order and puts a
// folder's entries right after it; it goes into a folder that at least two sides hold (or one,
// see FolderRules::intoLoneFolders), and a side that holds no folder there is absent below it.
// Files are read on threads of their own, many at a time, while the walk goes on; the sink hears of
// every entry on the calling thread, first as it is found and then, in walk order, once it is
// decided. A cancel flag, polled all along, stops the scan soon after it is set.
#pragma once

#include <atomic>
#include <cstddef>
#include <string>
#include <vector>

#include "folder/FolderEntry.h"
#include "folder/FolderRules.h"

namespace tolvane {

class FolderScanSink {
public:
    virtual ~FolderScanSink() = default;
    // An entry the walk has reached, in walk order; its verdict may still be pending. The entry
    // is a copy that lives for the call.
    virtual void Found(std::size_t index, const FolderEntry& entry) {
        (void)index;
        (void)entry;
    }
    // The next entry in walk order, decided; it stays valid until the scan returns.
    virtual void Decided(std::size_t index, const FolderEntry& entry) = 0;
    // The sink has heard of everything decided so far, and the scan waits for more: a moment
    // to show what it heard.
    virtual void Paused() {}
};

enum class ScanOutcome { Done, Cancelled, Failed };

// Failed, with failure set and nothing told to the sink, when a root is not a folder that can
// be read.
ScanOutcome ScanFolders(const std::vector<std::string>& roots, const FolderRules& rules,
                        FolderScanSink& sink, const std::atomic<bool>* cancel,
                        std::string& failure);

// The path of an entry on one side: the root joined with the entry's path.
std::string SidePath(const std::string& root, const FolderEntry& entry);

}  // namespace tolvane
