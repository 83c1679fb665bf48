// ResultBlocks: the blocks of display rows that the steps go to and the status bar counts. A
// difference is a run of rows that are not common, of one kind and origin, the new side of a
// change going with its old side: the blocks the results bar's count of differences counts. A
// conflict is a run of rows with the conflict mark. The excluded mark never splits a block, so a
// choice or an Include/Exclude leaves the blocks where they were.
#pragma once

#include <cstdint>
#include <functional>

#include "document/CTolvaneDoc.h"

namespace tolvane {

enum class BlockKind { Difference, Conflict };

// Whether a row of `attribute` is in a block of that kind.
bool InBlock(BlockKind kind, std::uint8_t attribute);
// Whether a row of `attribute` after a row of `previous` (a common row before the first row)
// begins a block of that kind.
bool BeginsBlock(BlockKind kind, std::uint8_t previous, std::uint8_t attribute);

// Display rows first..last; first is -1 when there are none.
struct RowRange {
    int first = -1;
    int last = -1;
    bool Valid() const { return first >= 0; }
};

class ResultBlocks {
public:
    // Which blocks a walk takes: those whose first row passes the test, or all.
    using Filter = std::function<bool(int firstRow)>;

    ResultBlocks(CTolvaneDoc& doc, bool showExclusions, BlockKind kind);

    bool Begins(int row) const;
    // The block that begins at `start`.
    RowRange From(int start) const;
    // The first block that begins after row `after`, or the last that begins before row
    // `before`; none when there is none. Rows are walked one at a time from there.
    RowRange Next(int after, const Filter& take = {}) const;
    RowRange Previous(int before, const Filter& take = {}) const;

private:
    std::uint8_t Attribute(int row) const;
    bool Exists(int row) const;

    CTolvaneDoc& doc_;
    bool showExclusions_;
    BlockKind kind_;
};

}  // namespace tolvane
