// InlineHighlights: the changed bytes of the rows in sight, for the in-line highlight. A change
// block is a run of ChangeFrom rows and the ChangeTo rows right after it, both of one origin.
// The block of a row is found, its lines paired and compared when the row is first asked for,
// and kept while the rows stay as they were (RowsStamp); nothing is worked out for rows that are
// never shown.
#pragma once

#include <map>
#include <vector>

#include "document/CTolvaneDoc.h"
#include "view/LineChanges.h"
#include "view/RowsStamp.h"

namespace tolvane {

class InlineHighlights {
public:
    explicit InlineHighlights(CTolvaneDoc& doc) : doc_(doc) {}

    // The changed bytes of display row `row`: empty for rows outside a change block, for lines
    // paired with none, and in blocks too long to pair.
    const std::vector<ByteRange>& For(int row, bool showExclusions);

private:
    struct Block {
        int end = 0;  // one past the last new row; the key is the first old row
        std::vector<std::vector<ByteRange>> rows;
    };
    // The rows of the change block around row: old rows first..newFirst, new rows
    // newFirst..end. False when row is in none, or its block is longer than can be paired.
    bool FindBlock(int row, bool showExclusions, int& first, int& newFirst, int& end);
    const Block& Compare(int first, int newFirst, int end, bool showExclusions);

    CTolvaneDoc& doc_;
    std::map<int, Block> blocks_;
    RowsStamp stamp_;  // the rows blocks_ was worked out from
};

}  // namespace tolvane
