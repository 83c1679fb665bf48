/*
 * Settles an entry by comparing its files pair by pair. Each result is stored in entry.pairs,
 * where NeedsPair looks when it judges later pairs, and DecideEntry turns the whole into a status.
 * A refresh first learns the sides again and clears the earlier verdict, then takes the same path.
 */
#include "folder/EntryReading.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>

#include "folder/EntryVerdict.h"
#include "folder/FolderReader.h"
#include "folder/FolderScan.h"

namespace tolvane {

bool NeedsReading(const FolderEntry& entry) {
    for (unsigned a = 0; a < entry.sideCount; ++a) {
        for (unsigned b = a + 1; b < entry.sideCount; ++b) {
            if (NeedsPair(entry, a, b)) return true;
        }
    }
    return false;
}

void ReadAndDecide(FolderEntry& entry, const std::vector<std::string>& roots,
                   ContentComparer& comparer) {
    // The pairs come as (0,1), (0,2), (1,2): whether (1,2) is needed depends on the stored results
    // of the two base pairs, so those must be read first.
    for (unsigned a = 0; a < entry.sideCount; ++a) {
        for (unsigned b = a + 1; b < entry.sideCount; ++b) {
            if (!NeedsPair(entry, a, b)) continue;
            // One file reached from both sides, by a hard link or a link, is itself.
            const EntryFacts& one = entry.sides[a];
            const EntryFacts& other = entry.sides[b];
            if (one.device == other.device && one.inode == other.inode) {
                entry.pairs[PairIndex(a, b)] = PairVerdict::Identical;
                continue;
            }
            std::string message;
            const PairVerdict verdict =
                comparer.Compare(SidePath(roots[a], entry), entry.sides[a].size,
                                 SidePath(roots[b], entry), entry.sides[b].size, message);
            // Returns before DecideEntry, which would overwrite this status.
            if (verdict == PairVerdict::Unknown) {
                entry.status = EntryStatus::Unreadable;
                entry.reason = message;
                return;
            }
            entry.pairs[PairIndex(a, b)] = verdict;
        }
    }
    DecideEntry(entry);
}

void RefreshEntry(FolderEntry& entry, const std::vector<std::string>& roots,
                  ContentComparer& comparer) {
    const auto sides = std::min<std::size_t>(entry.sideCount, roots.size());
    for (std::size_t side = 0; side < sides; ++side) {
        if (entry.sides[side].kind == EntryKind::Folder) return;
    }
    entry.reason.clear();
    for (std::size_t side = 0; side < sides; ++side) {
        // A negative absentSide casts to a huge value and so matches no side.
        if (static_cast<std::size_t>(entry.absentSide) == side) continue;
        const std::string path = SidePath(roots[side], entry);
        struct stat link {};
        EntryFacts& facts = entry.sides[side];
        // lstat looks at the link itself, so a dangling link still counts as present and goes on
        // to FactsOf; ENOENT means the entry is gone, which is kind None and no error.
        if (::lstat(path.c_str(), &link) != 0 && errno == ENOENT) {
            facts = EntryFacts{};
            continue;
        }
        std::string reason;
        facts = FactsOf(path, reason);
        if (facts.kind == EntryKind::Unreadable && entry.reason.empty())
            entry.reason = "Unable to read " + path + " (" + reason + ")";
    }
    // Old pair verdicts would mislead NeedsPair, and DecideEntry sets origin and change only for a
    // three-way change, so stale ones would survive.
    entry.pairs = {};
    entry.status = EntryStatus::Pending;
    entry.origin = ChangeOrigin::None;
    entry.change = ChangeKind::None;
    entry.descended = false;
    if (NeedsReading(entry))
        ReadAndDecide(entry, roots, comparer);
    else
        DecideEntry(entry);
}

}  // namespace tolvane
