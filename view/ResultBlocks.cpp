/*
 * Finds blocks by comparing a row's attribute with that of the row before it; no block is stored,
 * so each call reads the document's rows anew. InBlock and BeginsBlock hold the rules, and the
 * class applies them to display rows. Next and Previous scan for a row that begins a block and
 * hand it to From, which extends it downwards.
 */
#include "view/ResultBlocks.h"

#include <algorithm>

#include "document/ResultLine.h"

namespace tolvane {

bool InBlock(BlockKind kind, std::uint8_t attribute) {
    return kind == BlockKind::Conflict ? HasConflictMark(attribute)
                                       : KindOf(attribute) != LineKind::Common;
}

bool BeginsBlock(BlockKind kind, std::uint8_t previous, std::uint8_t attribute) {
    if (!InBlock(kind, attribute)) return false;
    if (!InBlock(kind, previous)) return true;
    // A conflict runs on until the mark ends, whatever the kinds and origins of its rows.
    if (kind == BlockKind::Conflict) return false;
    // As the count of differences has it: a change's new lines go with its old lines, and any
    // other line of another kind or origin begins a difference of its own.
    return KindOf(attribute) != LineKind::ChangeTo &&
           (attribute & attr::kBlockMask) != (previous & attr::kBlockMask);
}

ResultBlocks::ResultBlocks(CTolvaneDoc& doc, bool showExclusions, BlockKind kind)
    : doc_(doc), showExclusions_(showExclusions), kind_(kind) {}

std::uint8_t ResultBlocks::Attribute(int row) const {
    return row < 0 ? diffattr::kCommon : doc_.DisplayAttribute(row, showExclusions_);
}

bool ResultBlocks::Exists(int row) const {
    return row >= 0 && doc_.HasDisplayLine(row, showExclusions_);
}

bool ResultBlocks::Begins(int row) const {
    return Exists(row) && BeginsBlock(kind_, Attribute(row - 1), Attribute(row));
}

RowRange ResultBlocks::From(int start) const {
    // The start is not checked: one in the middle of a block gives only the rest of that block.
    int last = start;
    while (Exists(last + 1) && InBlock(kind_, Attribute(last + 1)) && !Begins(last + 1))
        ++last;
    return {start, last};
}

RowRange ResultBlocks::Next(int after, const Filter& take) const {
    for (int row = std::max(after + 1, 0); Exists(row); ++row) {
        if (Begins(row) && (!take || take(row))) return From(row);
    }
    return {};
}

RowRange ResultBlocks::Previous(int before, const Filter& take) const {
    // Only the beginning must lie above `before`, so the block returned may reach to that row or
    // past it.
    for (int row = before - 1; row >= 0; --row) {
        if (Begins(row) && (!take || take(row))) return From(row);
    }
    return {};
}

}  // namespace tolvane
