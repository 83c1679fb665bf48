/*
 * Maps display rows to rows and columns of the side-by-side view and back. Build makes one pass
 * that groups adjoining lines into segments, common or not, and gives each its height; lookups
 * then find a segment by binary search. Which lines fill a block's columns is worked out on demand
 * by rereading the document through doc_, so the document must outlive the layout's use and KeepUp
 * should hold before a lookup.
 */
#include "view/SideBySideLayout.h"

#include <algorithm>

#include "document/ResultLine.h"
#include "document/SideChoice.h"

namespace tolvane {
namespace {

// Blocks kept worked out at a time; more are dropped and worked out again when asked for.
constexpr std::size_t kCellsKept = 256;

}  // namespace

// A comparison's column: the first file's lines on the left, all others on the right.
int SideBySideLayout::ColumnOf(std::uint8_t attribute) const {
    return HeldBy(attribute, Origin::First, false) ? 0 : 1;
}

bool SideBySideLayout::InColumn(std::uint8_t attribute, int column) const {
    // In a merge, column 0 takes the first file's lines, 1 every line and 2 the second file's, so
    // one line can stand in several columns; in a comparison only common lines do.
    if (!merge_) return KindOf(attribute) == LineKind::Common || ColumnOf(attribute) == column;
    if (column == 1) return true;
    return HeldBy(attribute, column == 0 ? Origin::First : Origin::Second, true);
}

void SideBySideLayout::Build(CTolvaneDoc& doc, bool showExclusions) {
    doc_ = &doc;
    stamp_.Take(doc, showExclusions);
    showExclusions_ = showExclusions;
    merge_ = doc.IsMerge();
    segments_.clear();
    cells_.clear();
    rows_ = 0;
    const int lines = doc.DisplayLineCount(showExclusions);
    int sides[2] = {0, 0};  // a comparison's block: its lines in each column so far
    for (int line = 0; line < lines; ++line) {
        const std::uint8_t attribute = doc.DisplayAttribute(line, showExclusions);
        const bool common = KindOf(attribute) == LineKind::Common;
        if (segments_.empty() || segments_.back().common != common) {
            segments_.push_back({line, 0, rows_, 0, common});
            sides[0] = sides[1] = 0;
        }
        Segment& segment = segments_.back();
        ++segment.lines;
        const int before = segment.rows;
        if (common || merge_) {
            ++segment.rows;
        } else {
            ++sides[ColumnOf(attribute)];
            // The height grows only when the taller side does: three left lines then two right
            // ones give 1, 2, 3, 3, 3, and rows_ below takes just the difference.
            segment.rows = std::max(sides[0], sides[1]);
        }
        rows_ += segment.rows - before;
    }
}

std::size_t SideBySideLayout::SegmentHoldingLine(int line) const {
    const auto after = std::upper_bound(segments_.begin(), segments_.end(), line,
                                        [](int l, const Segment& s) { return l < s.line; });
    return static_cast<std::size_t>(after - segments_.begin()) - 1;
}

std::size_t SideBySideLayout::SegmentHoldingRow(int row) const {
    const auto after = std::upper_bound(segments_.begin(), segments_.end(), row,
                                        [](int r, const Segment& s) { return r < s.row; });
    return static_cast<std::size_t>(after - segments_.begin()) - 1;
}

const SideBySideLayout::Cells& SideBySideLayout::CellsOf(std::size_t segment) {
    const auto found = cells_.find(segment);
    if (found != cells_.end()) return found->second;
    // Clearing invalidates references returned earlier, so a caller must be done with one before
    // asking for another block.
    if (cells_.size() >= kCellsKept) cells_.clear();
    const Segment& s = segments_[segment];
    Cells cells(static_cast<std::size_t>(Columns()));
    for (int line = s.line; line < s.line + s.lines; ++line) {
        const std::uint8_t attribute = doc_->DisplayAttribute(line, showExclusions_);
        for (int column = 0; column < Columns(); ++column) {
            if (InColumn(attribute, column))
                cells[static_cast<std::size_t>(column)].push_back(line);
        }
    }
    return cells_.emplace(segment, std::move(cells)).first->second;
}

int SideBySideLayout::LineAt(int row, int column) {
    if (row < 0 || row >= rows_ || column < 0 || column >= Columns()) return kFiller;
    const std::size_t segment = SegmentHoldingRow(row);
    const Segment& s = segments_[segment];
    const int offset = row - s.row;
    if (s.common) return s.line + offset;
    const std::vector<int>& cells = CellsOf(segment)[static_cast<std::size_t>(column)];
    return offset < static_cast<int>(cells.size()) ? cells[static_cast<std::size_t>(offset)]
                                                   : kFiller;
}

int SideBySideLayout::RowOf(int line) {
    if (segments_.empty() || line < 0) return 0;
    const std::size_t segment = SegmentHoldingLine(line);
    const Segment& s = segments_[segment];
    // Only a line past the last segment gets here, and it maps to the row after the end.
    if (line >= s.line + s.lines) return rows_;
    if (s.common || merge_) return s.row + (line - s.line);
    // Below the lines of its column before it in the block.
    const int column = ColumnOf(doc_->DisplayAttribute(line, showExclusions_));
    int before = 0;
    for (int l = s.line; l < line; ++l)
        before += ColumnOf(doc_->DisplayAttribute(l, showExclusions_)) == column ? 1 : 0;
    return s.row + before;
}

int SideBySideLayout::EndRowOf(int line) const {
    if (segments_.empty() || line < 0) return 0;
    const Segment& s = segments_[SegmentHoldingLine(line)];
    return s.common ? s.row + (line - s.line) + 1 : s.row + s.rows;
}

int SideBySideLayout::FirstLineAt(int row) {
    int first = kFiller;
    for (int column = 0; column < Columns(); ++column) {
        const int line = LineAt(row, column);
        if (line != kFiller && (first == kFiller || line < first)) first = line;
    }
    return first;
}

}  // namespace tolvane
