// RecentComparisons: the last comparisons and merges run in the window, newest first, each
// once: running the same files again moves their entry to the front with the switches of the
// new run. At most eight are kept.
#pragma once

#include <cstddef>
#include <vector>

#include "document/RunRecord.h"

namespace tolvane {

class RecentComparisons {
public:
    static constexpr std::size_t kMaxEntries = 8;

    RecentComparisons() = default;
    // The entries as stored, newest first; repeated files and entries past the eighth go.
    explicit RecentComparisons(const std::vector<RunRecord>& entries);

    const std::vector<RunRecord>& Entries() const { return entries_; }
    void Add(const RunRecord& run);
    // Drops the entry of the run's files; false when there was none.
    bool Remove(const RunRecord& run);

private:
    std::vector<RunRecord> entries_;
};

}  // namespace tolvane
