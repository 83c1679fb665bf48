// FolderWalk: the entries of two or three folders in walk order, one at a time: each folder's
// names in byte order, the union of the sides' names, and a folder's entries right after it.
// The walk goes into an entry that at least two sides hold as a folder (of two folders, one side
// alone where the rules say so); a side that holds no folder there is absent below it. A side's
// folder that leads back into a folder holding it, or that cannot be listed, is unreadable there
// and is not gone into.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "folder/FolderEntry.h"
#include "folder/FolderReader.h"
#include "folder/ListingPrefetch.h"
#include "folder/NameFilter.h"

namespace tolvane {

class FolderWalk {
public:
    FolderWalk(std::vector<std::string> roots, const FolderRules& rules);
    ~FolderWalk();

    // Lists the roots; false, with failure set, when one is not a folder that can be read.
    bool Start(std::string& failure);
    // The next entry, its sides' facts set and, for an unreadable side, its reason; the verdict
    // is still to be made. False at the end.
    bool Next(FolderEntry& entry);

    const std::vector<std::string>& Roots() const { return roots_; }

private:
    struct Level {
        std::string path;
        std::uint32_t depth = 0;
        std::int8_t absentSide = -1;
        std::vector<std::vector<NamedFacts>> listings;  // per side; empty where absent
        std::vector<std::size_t> next;                  // per side, into its listing
        std::vector<std::pair<std::uint64_t, std::uint64_t>> identity;  // device, inode
    };

    // Lists entry's folders and, when every listing works, walks into it.
    void Enter(FolderEntry& entry);
    bool LeadsBack(unsigned side, const EntryFacts& facts) const;
    // Per side, the folders of the stack, and then the folders of entry.
    std::vector<std::vector<ListingPrefetch::Identity>> Above(const FolderEntry* entry) const;

    std::vector<std::string> roots_;
    NameFilter filter_;
    unsigned leastFolders_;  // sides that hold a folder for the walk to go into it
    std::vector<Level> stack_;
    std::unique_ptr<ListingPrefetch> prefetch_;
};

}  // namespace tolvane
