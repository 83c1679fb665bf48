#include "view/LineNumbering.h"

#include "document/ResultLine.h"
#include "view/ResultSurvey.h"

namespace tolvane {

void LineNumbering::Follow(CTolvaneDoc& doc) {
    if (doc_ != &doc) {
        kept_.clear();
    } else if (revision_ != doc.Revision()) {
        // Counts before a line up to the first one changed still hold; a new result changes
        // every line from the first.
        const std::size_t first = doc.FirstChangedSince(revision_);
        kept_.resize(std::min(kept_.size(), first / kStep + (first == 0 ? 0 : 1)));
    }
    doc_ = &doc;
    revision_ = doc.Revision();
    merge_ = doc.IsMerge();
    if (kept_.empty()) kept_.push_back({});
}

void LineNumbering::Count(RowNumbers& counts, std::uint8_t attribute) const {
    const FileLines own = LinesOwned(attribute, merge_);
    counts.predecessor += own.predecessor;
    counts.first += own.first;
    counts.second += own.second;
    counts.output += IsExcluded(attribute) ? 0 : 1;
}

RowNumbers LineNumbering::Before(CTolvaneDoc& doc, std::size_t stored) {
    // Count on from the last kept count, keeping one every kStep lines on the way.
    std::size_t at = std::min(stored / kStep, kept_.size() - 1) * kStep;
    RowNumbers counts = kept_[at / kStep];
    for (; at < stored; ++at) {
        Count(counts, doc.DisplayAttribute(static_cast<int>(at), true));
        if ((at + 1) % kStep == 0 && (at + 1) / kStep == kept_.size()) kept_.push_back(counts);
    }
    return counts;
}

std::vector<RowNumbers> LineNumbering::Rows(CTolvaneDoc& doc, bool showExclusions, int row,
                                            int count) {
    std::vector<RowNumbers> rows;
    if (row < 0 || count <= 0 || !doc.HasDisplayLine(row, showExclusions)) return rows;
    Follow(doc);
    std::size_t stored = doc.StoredLineOf(row, showExclusions);
    RowNumbers counts = Before(doc, stored);
    const std::size_t end = doc.StoredLineCount();
    for (; stored < end && static_cast<int>(rows.size()) < count; ++stored) {
        const std::uint8_t attribute = doc.DisplayAttribute(static_cast<int>(stored), true);
        const RowNumbers before = counts;
        Count(counts, attribute);
        // A hidden line counts in its files but has no row.
        if (!showExclusions && IsExcluded(attribute)) continue;
        auto number = [](int was, int now) { return now > was ? now : 0; };
        rows.push_back({number(before.predecessor, counts.predecessor),
                        number(before.first, counts.first), number(before.second, counts.second),
                        number(before.output, counts.output)});
    }
    return rows;
}

}  // namespace tolvane
