// ConflictRegions: the conflicts of a merge result, as runs of stored lines that carry the
// conflict mark, one for each conflict the merge counted, and which of them a change has touched
// since the merge was built: a choice, an Include/Exclude or an edit of any of their lines. A
// conflict no change has touched is unresolved. A conflict of identical insertions has no marked
// lines: its region is empty, there is nothing in it to resolve, and it is never counted as
// unresolved, though it stays untouched so that a marked output marks its place. Every change is
// returned as a record that takes it back and puts it again, so the undo history keeps the regions
// as they were at each step; a change costs the regions it touches, plus a shift of those after it
// when lines come or go.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/TextStore.h"

namespace tolvane {

class ConflictRegions {
public:
    struct Region {
        std::uint32_t first = 0;  // stored lines [first, end)
        std::uint32_t end = 0;
        bool touched = false;
        bool operator==(const Region&) const = default;
    };

    // What one change did to the regions.
    struct Change {
        std::vector<std::uint32_t> touched;  // regions it marked touched, by their number
        // Lines replaced: regions [at, at + before.size()) became `merged` (when hasMerged),
        // and the regions after them moved by delta lines.
        bool replaced = false;
        std::uint32_t at = 0;
        std::vector<Region> before;
        bool hasMerged = false;
        Region merged;
        std::int64_t delta = 0;

        bool Empty() const { return touched.empty() && !replaced; }
    };

    // No conflicts: a comparison, or before any result.
    void Clear();
    // The regions of a result, all untouched: from each conflict's start (the stored lines
    // where the merge began them, ascending), its run of conflict-marked lines.
    void Find(const TextStore& resultLines, std::span<const std::uint32_t> starts);

    int Count() const { return static_cast<int>(regions_.size()); }
    // Whether the stored line lies in a region that has been touched.
    bool TouchedAt(std::uint32_t storedLine) const;
    int Unresolved() const { return unresolved_; }
    const std::vector<Region>& Regions() const { return regions_; }

    // The regions that hold any of the stored lines (ascending) are touched.
    Change Touch(std::span<const std::uint32_t> storedLines);
    // The regions that hold stored lines [first, first + removed) are touched (a region an
    // insertion falls inside, when nothing is removed), and become one region that ends
    // where the replacement does; inserted lines take the place of the removed ones.
    Change Replace(std::uint32_t first, std::uint32_t removed, std::uint32_t inserted);

    void Revert(const Change& change);
    void Apply(const Change& change);

private:
    // Whether the region counts as unresolved.
    static bool Open(const Region& region) { return !region.touched && region.first != region.end; }
    void Shift(std::size_t from, std::int64_t delta);
    std::vector<Region> regions_;
    int unresolved_ = 0;
};

}  // namespace tolvane
