/*
 * Keeps a merge's conflicts as an ordered list of stored-line ranges, with a running count of the
 * unresolved ones. Find builds the list from the result's lines. Touch and Replace then change it
 * and return a record, which Revert takes back and Apply puts again. Records name regions by their
 * position in the list, so they must be reverted in the opposite order to that in which they were
 * made.
 */
#include "document/ConflictRegions.h"

#include <algorithm>

#include "document/ResultLine.h"

namespace tolvane {

void ConflictRegions::Clear() {
    regions_.clear();
    unresolved_ = 0;
}

void ConflictRegions::Find(const TextStore& resultLines, std::span<const std::uint32_t> starts) {
    Clear();
    TextStore::LineWalk walk;
    const char* line = nullptr;
    std::size_t length = 0;
    std::uint32_t stored = 0;
    auto start = starts.begin();
    bool open = false;  // the last region may still grow
    auto beginRegions = [&] {
        // Two starts at the same line give two regions, and only the later one grows: starts 5 and
        // 5 before three marked lines give [5, 5) and [5, 8).
        for (; start != starts.end() && *start <= stored; ++start) {
            regions_.push_back({*start, *start, false});
            open = true;
        }
    };
    while (resultLines.WalkLine(walk, true, line, length)) {
        beginRegions();
        const bool marked = HasConflictMark(static_cast<std::uint8_t>(*line));
        // A start inside a marked run has just pushed a new region, so conflicts that touch each
        // other stay apart.
        if (open && marked && regions_.back().end == stored) {
            regions_.back().end = stored + 1;
        } else {
            open = false;
        }
        ++stored;
    }
    // Picks up starts that lie after the last line; their regions are empty.
    beginRegions();
    unresolved_ = static_cast<int>(std::count_if(regions_.begin(), regions_.end(), Open));
}

bool ConflictRegions::TouchedAt(std::uint32_t storedLine) const {
    const auto region =
        std::upper_bound(regions_.begin(), regions_.end(), storedLine,
                         [](std::uint32_t s, const Region& r) { return s < r.end; });
    return region != regions_.end() && region->first <= storedLine && region->touched;
}

// The search goes on from the region last found, which is why the lines must be ascending. Only
// regions not touched before are recorded, so Revert does not reopen one that an earlier change
// had touched.
ConflictRegions::Change ConflictRegions::Touch(std::span<const std::uint32_t> storedLines) {
    Change change;
    auto region = regions_.begin();
    for (const std::uint32_t stored : storedLines) {
        region = std::upper_bound(region, regions_.end(), stored,
                                  [](std::uint32_t s, const Region& r) { return s < r.end; });
        if (region == regions_.end()) break;
        if (region->first <= stored && !region->touched) {
            region->touched = true;
            --unresolved_;
            change.touched.push_back(static_cast<std::uint32_t>(region - regions_.begin()));
        }
    }
    return change;
}

ConflictRegions::Change ConflictRegions::Replace(std::uint32_t first, std::uint32_t removed,
                                                 std::uint32_t inserted) {
    Change change;
    change.replaced = true;
    change.delta = static_cast<std::int64_t>(inserted) - static_cast<std::int64_t>(removed);
    const std::uint32_t end = first + removed;
    // The regions that share a line with the removed ones, or that an insertion falls inside.
    auto low = std::upper_bound(regions_.begin(), regions_.end(), first,
                                [](std::uint32_t s, const Region& r) { return s < r.end; });
    auto high = low;
    // An insertion must fall strictly inside. For region [4, 8), inserting at 6 touches it, while
    // inserting at 4 only moves it down.
    while (high != regions_.end() && (removed > 0 ? high->first < end : high->first < first))
        ++high;
    change.at = static_cast<std::uint32_t>(low - regions_.begin());
    change.before.assign(low, high);
    if (low != high) {
        change.hasMerged = true;
        change.merged.first = std::min(low->first, first);
        // With regions [2, 5) and [7, 9), replacing four lines from 4 by one gives delta -3 and an
        // end of 9 - 3 = 6, so the merged region is [2, 6).
        const std::int64_t mergedEnd = std::max<std::int64_t>((high - 1)->end, end) + change.delta;
        change.merged.end =
            static_cast<std::uint32_t>(std::max<std::int64_t>(mergedEnd, change.merged.first));
        change.merged.touched = true;
    }
    // The first run goes through the same code as a redo, so both leave the same regions and
    // count.
    Apply(change);
    return change;
}

void ConflictRegions::Shift(std::size_t from, std::int64_t delta) {
    for (std::size_t r = from; r < regions_.size(); ++r) {
        regions_[r].first = static_cast<std::uint32_t>(regions_[r].first + delta);
        regions_[r].end = static_cast<std::uint32_t>(regions_[r].end + delta);
    }
}

void ConflictRegions::Apply(const Change& change) {
    for (const std::uint32_t r : change.touched) {
        regions_[r].touched = true;
        --unresolved_;
    }
    if (!change.replaced) return;
    const auto at = regions_.begin() + change.at;
    // The count must drop for each open region that goes. The merged one is touched and adds
    // nothing.
    for (const Region& region : change.before)
        if (Open(region)) --unresolved_;
    regions_.erase(at, at + static_cast<std::ptrdiff_t>(change.before.size()));
    std::size_t after = change.at;
    if (change.hasMerged) {
        regions_.insert(regions_.begin() + change.at, change.merged);
        ++after;
    }
    Shift(after, change.delta);
}

// Undoes Apply's steps: the merged region goes, the old ones return with their own touched state,
// and those after them move back by delta.
void ConflictRegions::Revert(const Change& change) {
    if (change.replaced) {
        std::size_t after = change.at;
        if (change.hasMerged) {
            regions_.erase(regions_.begin() + change.at);
        }
        regions_.insert(regions_.begin() + change.at, change.before.begin(), change.before.end());
        after += change.before.size();
        for (const Region& region : change.before)
            if (Open(region)) ++unresolved_;
        Shift(after, -change.delta);
    }
    for (const std::uint32_t r : change.touched) {
        regions_[r].touched = false;
        ++unresolved_;
    }
}

}  // namespace tolvane
