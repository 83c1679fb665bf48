#include "document/RecentComparisons.h"

#include <algorithm>

namespace tolvane {

RecentComparisons::RecentComparisons(const std::vector<RunRecord>& entries) {
    for (auto run = entries.rbegin(); run != entries.rend(); ++run)
        Add(*run);
}

void RecentComparisons::Add(const RunRecord& run) {
    if (run.Empty()) return;
    Remove(run);
    entries_.insert(entries_.begin(), run);
    if (entries_.size() > kMaxEntries) entries_.resize(kMaxEntries);
}

bool RecentComparisons::Remove(const RunRecord& run) {
    const auto found = std::find_if(entries_.begin(), entries_.end(), [&](const RunRecord& entry) {
        return entry.names == run.names;
    });
    if (found == entries_.end()) return false;
    entries_.erase(found);
    return true;
}

}  // namespace tolvane
