// RecentComparisons: the last comparisons and merges run in the window, newest first, each
// once: running the same files again moves their entry to the front with the switches of the
// new run. At most eight are kept. A run whose files all lie in the temporary folder is left
// out: such files (git's difftool and mergetool copies among them) are gone before it could be
// run again.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "document/RunRecord.h"

namespace tolvane {

class RecentComparisons {
public:
    static constexpr std::size_t kMaxEntries = 8;

    explicit RecentComparisons(const std::string& temporaryFolder = TemporaryFolder());
    // The entries as stored, newest first; repeated files, runs in the temporary folder and
    // entries past the eighth go.
    explicit RecentComparisons(const std::vector<RunRecord>& entries,
                               const std::string& temporaryFolder = TemporaryFolder());

    // $TMPDIR when it is set and not empty, else /tmp.
    static std::string TemporaryFolder();

    const std::vector<RunRecord>& Entries() const { return entries_; }
    void Add(const RunRecord& run);
    // Drops the entry of the run's files; false when there was none.
    bool Remove(const RunRecord& run);

private:
    bool AllTemporary(const RunRecord& run) const;

    std::filesystem::path temporaryFolder_;
    std::vector<RunRecord> entries_;
};

}  // namespace tolvane
