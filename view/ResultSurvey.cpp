/*
 * Walks the display rows from the top in slices and gathers the widest rows, the runs of
 * differences and conflicts, and a running count of each file's lines. Start sets the document
 * that the other methods read, and Advance surveys from next_ on. After a change, Rewind drops
 * what was learnt from a checkpoint at or before the changed row, and Advance goes on from there.
 * LinesAt starts from the nearest stored count, so it adds up fewer than kCheckpointRows rows.
 */
#include "view/ResultSurvey.h"

#include <algorithm>

#include "document/ResultLine.h"
#include "view/ResultBlocks.h"

namespace tolvane {
namespace {

constexpr int kCheckpointRows = 1024;

// The characters of a line with its tabs expanded; a byte that continues a UTF-8 character
// adds none.
int Columns(std::string_view text, int tabSpacing) {
    int columns = 0;
    for (const char c : text) {
        // A tab moves to the next multiple of tabSpacing: with 8, column 3 goes to 8 and column 8
        // to 16. Start keeps the spacing at 1 or more, so the division is never by zero.
        if (c == '\t')
            columns = (columns / tabSpacing + 1) * tabSpacing;
        else if ((static_cast<unsigned char>(c) & 0xC0) != 0x80)
            ++columns;
    }
    return columns;
}

void Add(FileLines& to, const FileLines& own) {
    to.predecessor += own.predecessor;
    to.first += own.first;
    to.second += own.second;
}

}  // namespace

void ResultSurvey::Start(CTolvaneDoc& doc, bool showExclusions, int tabSpacing) {
    doc_ = &doc;
    showExclusions_ = showExclusions;
    tabSpacing_ = std::max(1, tabSpacing);
    // A two-way result has no conflict count.
    merge_ = doc.IsMerge();
    stamp_.Take(doc, showExclusions);
    // Rows are found as the survey goes: counting them first would index the whole result.
    next_ = 0;
    // Asking for row 0 alone tells whether the result is empty, and an empty one is complete at
    // once.
    complete_ = !doc.HasDisplayLine(0, showExclusions);
    widest_columns_.clear();
    widest_.clear();
    differences_.clear();
    conflicts_.clear();
    counted_ = {};
    checkpoints_.clear();
}

bool ResultSurvey::SameRows(const CTolvaneDoc& doc, bool showExclusions, int tabSpacing) const {
    return doc_ == &doc && showExclusions_ == showExclusions &&
           tabSpacing_ == std::max(1, tabSpacing) && merge_ == doc.IsMerge();
}

void ResultSurvey::Rewind(int row) {
    stamp_.Take(*doc_, showExclusions_);
    complete_ = false;
    // Back to the checkpoint at or before the row, where the counts before it are known.
    const int kept = std::clamp(row, 0, next_) / kCheckpointRows * kCheckpointRows;
    const auto checkpoint = static_cast<std::size_t>(kept / kCheckpointRows);
    // With next_ at 3000, a change in row 2500 goes back to 2048: entry 2 is restored and then
    // dropped, since Survey pushes it again at that row. If next_ is itself 2048, entry 2 is not
    // stored yet and counted_ already holds the right counts.
    if (checkpoint < checkpoints_.size()) {
        counted_ = checkpoints_[checkpoint];
        checkpoints_.resize(checkpoint);
    }
    next_ = kept;
    for (std::vector<Run>* runs : {&differences_, &conflicts_}) {
        // Runs that begin at or after kept go. One that reaches across is cut to end at kept - 1,
        // where Survey can extend it again if row kept still belongs to it.
        while (!runs->empty() && runs->back().first >= kept)
            runs->pop_back();
        if (!runs->empty()) runs->back().last = std::min(runs->back().last, kept - 1);
    }
    std::erase_if(widest_columns_, [kept](const auto& entry) { return entry.second >= kept; });
    widest_.clear();
    for (const auto& [count, at] : widest_columns_)
        widest_.push_back(at);
}

bool ResultSurvey::Covers(const CTolvaneDoc& doc, bool showExclusions, int tabSpacing) const {
    return tabSpacing_ == std::max(1, tabSpacing) && stamp_.Holds(doc, showExclusions);
}

bool ResultSurvey::KeepUp(const CTolvaneDoc& doc, bool showExclusions, int tabSpacing) {
    return tabSpacing_ == std::max(1, tabSpacing) && stamp_.Renew(doc, showExclusions);
}

FileLines LinesOwned(std::uint8_t attribute, bool merge) {
    const LineKind kind = KindOf(attribute);
    const Origin origin = OriginOf(attribute);
    FileLines own;
    switch (kind) {
        case LineKind::Common:
            own = {merge ? 1 : 0, 1, 1};
            break;
        case LineKind::ChangeFrom:
        case LineKind::Deleted:
            if (!merge) {
                own.first = 1;
            } else {
                own.predecessor = 1;
                // A line changed or deleted by both files is in neither, only in the predecessor.
                own.first = origin == Origin::Second ? 1 : 0;
                own.second = origin == Origin::First ? 1 : 0;
            }
            break;
        case LineKind::ChangeTo:
        case LineKind::Added:
            if (!merge) {
                own.second = 1;
            } else {
                own.first = origin == Origin::First || origin == Origin::Both ? 1 : 0;
                own.second = origin == Origin::Second || origin == Origin::Both ? 1 : 0;
            }
            break;
        // An edited line belongs to no file, so it gets no number and does not move the numbers of
        // later lines.
        case LineKind::Edited:
            break;
    }
    return own;
}

void ResultSurvey::Survey(int row) {
    // Must come before this row's lines are added, and rows must be surveyed in order without
    // gaps, because an entry's place in the list stands for its row.
    if (row % kCheckpointRows == 0) checkpoints_.push_back(counted_);
    const std::uint8_t attribute = doc_->DisplayAttribute(row, showExclusions_);
    const std::uint8_t previous =
        row > 0 ? doc_->DisplayAttribute(row - 1, showExclusions_) : diffattr::kCommon;
    Add(counted_, Own(attribute));
    auto extend = [&](std::vector<Run>& runs, BlockKind kind) {
        if (!InBlock(kind, attribute)) return;
        // A row extends a run only if that run ends just above it. The emptiness test comes before
        // back(), which needs an element.
        if (BeginsBlock(kind, previous, attribute) || runs.empty() || runs.back().last != row - 1)
            runs.push_back({row, row});
        else
            runs.back().last = row;
    };
    extend(differences_, BlockKind::Difference);
    extend(conflicts_, BlockKind::Conflict);

    const int columns = Columns(doc_->DisplayText(row, showExclusions_), tabSpacing_);
    // Once the list is full, a row must beat the narrowest one kept; among equal widths the
    // earlier row stays ahead.
    if (widest_columns_.size() < kWidestKept || columns > widest_columns_.back().first) {
        const std::pair<int, int> entry{columns, row};
        widest_columns_.insert(
            std::upper_bound(widest_columns_.begin(), widest_columns_.end(), entry,
                             [](const auto& a, const auto& b) { return a.first > b.first; }),
            entry);
        if (widest_columns_.size() > kWidestKept) widest_columns_.pop_back();
        // widest_ repeats the rows of widest_columns_ without their widths, so it is rebuilt
        // whenever that list changes.
        widest_.clear();
        for (const auto& [count, at] : widest_columns_)
            widest_.push_back(at);
    }
}

bool ResultSurvey::Advance(int rows) {
    if (complete_) return true;
    // At least one row, so that a call with 0 still gets on. The end is noticed only on reaching a
    // missing row: with 10 rows, Advance(10) returns false and the next call true.
    const int end = next_ + std::max(1, rows);
    for (; next_ < end; ++next_) {
        if (!doc_->HasDisplayLine(next_, showExclusions_)) {
            complete_ = true;
            break;
        }
        Survey(next_);
    }
    return complete_;
}

FileLines ResultSurvey::LinesAt(int row) {
    if (row < 0 || !doc_ || !doc_->HasDisplayLine(row, showExclusions_)) return {};
    // Surveys the row itself too, as that stores the checkpoint needed below: for row 1024, entry
    // 1 exists only once row 1024 has been surveyed.
    if (row >= next_) Advance(row + 1 - next_);
    FileLines before = checkpoints_[static_cast<std::size_t>(row / kCheckpointRows)];
    // For row 2500 this starts from entry 2 and adds rows 2048 to 2499.
    for (int r = row / kCheckpointRows * kCheckpointRows; r < row; ++r)
        Add(before, Own(doc_->DisplayAttribute(r, showExclusions_)));
    const FileLines own = Own(doc_->DisplayAttribute(row, showExclusions_));
    return {own.predecessor ? before.predecessor + 1 : 0, own.first ? before.first + 1 : 0,
            own.second ? before.second + 1 : 0};
}

}  // namespace tolvane
