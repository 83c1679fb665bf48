#include "document/RecentComparisons.h"

#include <algorithm>
#include <cstdlib>

namespace tolvane {
namespace {

// The path made absolute, with ".", ".." and the symbolic links of its existing part resolved,
// so that a folder and the names in it compare component by component.
std::filesystem::path Resolved(const std::string& name) {
    std::error_code error;
    std::filesystem::path path = std::filesystem::weakly_canonical(name, error);
    if (error) path = std::filesystem::absolute(name, error).lexically_normal();
    // "/tmp/" ends in an empty component that no name inside it has.
    if (!path.has_filename() && path.has_relative_path()) path = path.parent_path();
    return path;
}

bool Inside(const std::filesystem::path& name, const std::filesystem::path& folder) {
    const auto [f, n] = std::mismatch(folder.begin(), folder.end(), name.begin(), name.end());
    return f == folder.end() && n != name.end();
}

}  // namespace

RecentComparisons::RecentComparisons(const std::string& temporaryFolder)
    : temporaryFolder_(Resolved(temporaryFolder)) {}

RecentComparisons::RecentComparisons(const std::vector<RunRecord>& entries,
                                     const std::string& temporaryFolder)
    : RecentComparisons(temporaryFolder) {
    for (auto run = entries.rbegin(); run != entries.rend(); ++run)
        Add(*run);
}

std::string RecentComparisons::TemporaryFolder() {
    const char* folder = std::getenv("TMPDIR");
    return folder && *folder ? folder : "/tmp";
}

bool RecentComparisons::AllTemporary(const RunRecord& run) const {
    return std::all_of(run.names.begin(), run.names.end(), [&](const std::string& name) {
        return Inside(Resolved(name), temporaryFolder_);
    });
}

void RecentComparisons::Add(const RunRecord& run) {
    if (run.Empty() || AllTemporary(run)) return;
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
