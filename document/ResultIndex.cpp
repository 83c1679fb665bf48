/*
 * Keeps a table of pointers to the stored lines, grown on demand, and a list of the table
 * positions whose lines lack the excluded mark. Calls that show exclusions use the table directly
 * and index little more than they need; calls that hide them must index the whole result first.
 * Entries point into the store's own bytes, so rebuilt lines must be reported through LinesChanged
 * and replaced ones must go through ReplaceLines. Flipped marks are written to the store first and
 * reported through ExclusionsFlipped afterwards.
 */
#include "document/ResultIndex.h"

#include <algorithm>
#include <limits>

namespace tolvane {
namespace {

// Indexing goes ahead of what is asked for by this much, so that scrolling does not index a
// few rows at a time.
constexpr std::size_t kIndexAhead = 4096;

}  // namespace

// included_ may keep stale positions here; the cleared includedValid_ has EnsureIncluded rebuild
// it before it is read.
void ResultIndex::LinesChanged() {
    all_.clear();
    walk_ = {};
    complete_ = false;
    includedValid_ = false;
}

void ResultIndex::Extend(const TextStore& lines, std::size_t rows) {
    const char* line = nullptr;
    std::size_t length = 0;
    // The test is <= because rows is a position: row 5 needs six entries. With the largest size_t
    // the loop runs until the store has no more lines.
    while (!complete_ && all_.size() <= rows) {
        if (!lines.WalkLine(walk_, true, line, length)) {
            complete_ = true;
            break;
        }
        const StoredLineParts parts = ParseStoredLine(std::string_view(line, length));
        all_.push_back({line, IndexedLength(parts.text.size()), parts.end});
    }
}

// Sets includedValid_ only after full indexing, so a valid list implies complete_. ReplaceLines
// relies on this.
void ResultIndex::EnsureIncluded(const TextStore& lines) {
    Extend(lines, std::numeric_limits<std::size_t>::max());
    if (includedValid_) return;
    included_.clear();
    for (std::uint32_t i = 0; i < all_.size(); ++i) {
        if (!IsExcluded(static_cast<std::uint8_t>(*all_[i].at))) included_.push_back(i);
    }
    includedValid_ = true;
}

int ResultIndex::Count(const TextStore& lines, bool showExclusions) {
    if (!showExclusions) {
        EnsureIncluded(lines);
        return static_cast<int>(included_.size());
    }
    Extend(lines, std::numeric_limits<std::size_t>::max());
    return static_cast<int>(all_.size());
}

bool ResultIndex::Has(const TextStore& lines, int displayLine, bool showExclusions) {
    if (displayLine < 0) return false;
    if (!showExclusions) return displayLine < Count(lines, false);
    const auto row = static_cast<std::size_t>(displayLine);
    // Asking for row 10 of a fresh index reads up to position 4106, so the next few thousand rows
    // need no further walk.
    if (row >= all_.size()) Extend(lines, row + kIndexAhead);
    return row < all_.size();
}

const ResultIndex::Line& ResultIndex::Get(const TextStore& lines, int displayLine,
                                          bool showExclusions) {
    const auto row = static_cast<std::size_t>(displayLine);
    if (!showExclusions) {
        EnsureIncluded(lines);
        return all_[included_[row]];
    }
    if (row >= all_.size()) Extend(lines, row + kIndexAhead);
    return all_[row];
}

// The attribute is read from the store at each call, so a flipped mark shows at once; the text
// length and line end come from the index.
StoredLineParts ResultIndex::PartsOf(const Line& line) {
    const auto stored = static_cast<std::uint8_t>(*line.at);
    std::size_t length = line.length;
    if (length == kLongText) {
        // At least that long: the rest is found from there to the line feed.
        const char* end = line.at + 1 + length;
        while (*end != '\n')
            ++end;
        // The scan stopped at the line feed, and the CR before it belongs to the line end, not to
        // the text.
        if (line.end == LineEnd::CRLF) --end;
        length = static_cast<std::size_t>(end - (line.at + 1));
    }
    return {static_cast<std::uint8_t>(stored & ~attr::kNoLineEnd),
            std::string_view(line.at + 1, length), line.end};
}

StoredLineParts ResultIndex::Parts(const TextStore& lines, int displayLine, bool showExclusions) {
    return PartsOf(Get(lines, displayLine, showExclusions));
}

// The reference points into all_ and does not survive further indexing, so callers use it at once.
const ResultIndex::Line& ResultIndex::GetStored(const TextStore& lines, std::size_t storedLine) {
    if (storedLine >= all_.size()) Extend(lines, storedLine + kIndexAhead);
    return all_[storedLine];
}

std::size_t ResultIndex::StoredCount(const TextStore& lines) {
    return static_cast<std::size_t>(Count(lines, true));
}

std::size_t ResultIndex::StoredLine(const TextStore& lines, int displayLine, bool showExclusions) {
    if (!showExclusions) {
        EnsureIncluded(lines);
        return included_[static_cast<std::size_t>(displayLine)];
    }
    return static_cast<std::size_t>(displayLine);
}

int ResultIndex::DisplayLineOf(const TextStore& lines, std::size_t storedLine,
                               bool showExclusions) {
    if (showExclusions) return static_cast<int>(storedLine);
    EnsureIncluded(lines);
    return static_cast<int>(std::lower_bound(included_.begin(), included_.end(), storedLine) -
                            included_.begin());
}

const char* ResultIndex::StoredRow(const TextStore& lines, std::size_t storedLine) {
    return GetStored(lines, storedLine).at;
}

StoredLineParts ResultIndex::StoredParts(const TextStore& lines, std::size_t storedLine) {
    return PartsOf(GetStored(lines, storedLine));
}

void ResultIndex::ExclusionsFlipped(std::span<const std::uint32_t> storedLines) {
    if (!includedValid_ || storedLines.empty()) return;
    // One merge of the rows with the flipped lines, in order.
    std::vector<std::uint32_t> merged;
    merged.reserve(included_.size() + storedLines.size());
    auto row = included_.begin();
    for (const std::uint32_t stored : storedLines) {
        while (row != included_.end() && *row < stored)
            merged.push_back(*row++);
        if (row != included_.end() && *row == stored) ++row;
        if (!IsExcluded(static_cast<std::uint8_t>(*all_[stored].at))) merged.push_back(stored);
    }
    merged.insert(merged.end(), row, included_.end());
    included_ = std::move(merged);
}

void ResultIndex::ReplaceLines(TextStore& lines, std::size_t first, std::size_t count,
                               const TextStore& replacement) {
    // Indexes through the line after the range, if there is one, because its address marks where
    // the replacement stops.
    Extend(lines, first + count);
    first = std::min(first, all_.size());
    count = std::min(count, all_.size() - first);
    const std::size_t indexed = all_.size();
    // A null pointer means that no line stands at that place: the range begins or ends at the end
    // of the result.
    const char* from = first < indexed ? all_[first].at : nullptr;
    const char* to = first + count < indexed ? all_[first + count].at : nullptr;
    const TextStore::Rewrite rewrite = lines.ReplaceLines(from, to, replacement, true);

    // The lines of the rewritten chunks: those kept around the range and the new ones.
    std::vector<Line> fresh;
    TextStore::LineWalk walk = rewrite.begin;
    const int pastRewritten = rewrite.first + rewrite.addedChunks;
    const char* line = nullptr;
    std::size_t length = 0;
    // walk trails next by one line, so after the break it still stands before the first line
    // beyond the rewritten chunks, where indexing can go on.
    for (TextStore::LineWalk next = walk; lines.WalkLine(next, true, line, length); walk = next) {
        if (next.chunk >= pastRewritten) break;
        const StoredLineParts parts = ParseStoredLine(std::string_view(line, length));
        fresh.push_back({line, IndexedLength(parts.text.size()), parts.end});
    }
    // The store rewrites whole chunks, so neighbours of the range move too. Replacing 2 lines at
    // 10 by 1, with 3 head and 4 tail lines, renews entries 7 to 15: 9 old entries become 8 fresh
    // ones and delta is -1.
    const std::size_t headStart = first - rewrite.headLines;
    const std::size_t tailEnd = first + count + rewrite.tailLines;
    const auto replaced = static_cast<std::ptrdiff_t>(tailEnd - headStart);
    const auto delta = static_cast<std::ptrdiff_t>(fresh.size()) - replaced;

    if (!complete_ && tailEnd >= indexed) {
        // Indexing had not gone past the rewritten text: it goes on after it.
        all_.resize(headStart);
        all_.insert(all_.end(), fresh.begin(), fresh.end());
        walk_ = walk;
        // included_ needs no care here: indexing is incomplete, so the list is not valid.
        return;
    }
    const auto at = all_.begin() + static_cast<std::ptrdiff_t>(headStart);
    if (delta >= 0) {
        all_.insert(at, static_cast<std::size_t>(delta), Line{});
    } else {
        // delta is negative, so at - delta lies after at.
        all_.erase(at, at - delta);
    }
    std::copy(fresh.begin(), fresh.end(), all_.begin() + static_cast<std::ptrdiff_t>(headStart));
    // The saved walk stands beyond the rewritten chunks, so its chunk number shifts by as many as
    // were gained or lost.
    if (!complete_) walk_.chunk += rewrite.addedChunks - rewrite.removedChunks;
    if (!includedValid_) return;
    // Both bounds are searched with the old numbers, before the rows behind them are shifted; with
    // delta -1, row 16 becomes 15. The erase comes last because it invalidates high.
    const auto low = std::lower_bound(included_.begin(), included_.end(), headStart);
    const auto high = std::lower_bound(low, included_.end(), tailEnd);
    std::for_each(high, included_.end(), [delta](std::uint32_t& row) {
        row = static_cast<std::uint32_t>(static_cast<std::ptrdiff_t>(row) + delta);
    });
    std::vector<std::uint32_t> middle;
    for (std::size_t k = 0; k < fresh.size(); ++k) {
        if (!IsExcluded(static_cast<std::uint8_t>(*fresh[k].at)))
            middle.push_back(static_cast<std::uint32_t>(headStart + k));
    }
    const auto position = included_.erase(low, high);
    included_.insert(position, middle.begin(), middle.end());
}

}  // namespace tolvane
