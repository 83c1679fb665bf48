#include "document/ResultIndex.h"

#include <cassert>
#include <limits>

#include "document/ResultLine.h"

namespace tolvane {
namespace {

// Indexing goes ahead of what is asked for by this much, so that scrolling does not index a
// few rows at a time.
constexpr std::size_t kIndexAhead = 4096;

}  // namespace

void ResultIndex::LinesChanged() {
    all_.clear();
    walk_ = {};
    complete_ = false;
    includedValid_ = false;
    announced_ = true;
}

void ResultIndex::Check(const TextStore& lines) {
    if (lines.Version() == version_) return;
    // Anything indexed so far points into text that may be gone.
    if (!all_.empty() || complete_) {
        assert(announced_ && "result lines replaced without LinesChanged");
        LinesChanged();
    }
    version_ = lines.Version();
    announced_ = false;
}

void ResultIndex::Extend(const TextStore& lines, std::size_t rows) {
    char* line = nullptr;
    std::size_t length = 0;
    while (!complete_ && all_.size() <= rows) {
        if (!lines.WalkLine(walk_, true, line, length)) {
            complete_ = true;
            break;
        }
        const StoredLineParts parts = ParseStoredLine(std::string_view(line, length));
        all_.push_back({line, static_cast<std::uint32_t>(parts.text.size()), parts.end});
    }
}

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
    Check(lines);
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
    Check(lines);
    const auto row = static_cast<std::size_t>(displayLine);
    if (row >= all_.size()) Extend(lines, row + kIndexAhead);
    return row < all_.size();
}

const ResultIndex::Line& ResultIndex::Get(const TextStore& lines, int displayLine,
                                          bool showExclusions) {
    Check(lines);
    const auto row = static_cast<std::size_t>(displayLine);
    if (!showExclusions) {
        EnsureIncluded(lines);
        return all_[included_[row]];
    }
    if (row >= all_.size()) Extend(lines, row + kIndexAhead);
    return all_[row];
}

char* ResultIndex::Row(const TextStore& lines, int displayLine, bool showExclusions) {
    return Get(lines, displayLine, showExclusions).at;
}

std::string_view ResultIndex::Text(const TextStore& lines, int displayLine, bool showExclusions) {
    const Line& line = Get(lines, displayLine, showExclusions);
    return std::string_view(line.at + 1, line.length);
}

LineEnd ResultIndex::End(const TextStore& lines, int displayLine, bool showExclusions) {
    return Get(lines, displayLine, showExclusions).end;
}

}  // namespace tolvane
