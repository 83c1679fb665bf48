// LineNumbering: the line numbers the line-number columns show for the rows of a result: each
// file's line that a row is (0 where the row is not in that file), and its line in the output
// (0 for a line left out of it). Counted over every stored line, so a line hidden with the
// exclusions still counts in its file. Counts kept every kStep stored lines find a row far down
// quickly; after a change only the lines from the first one it touched are counted again.
#pragma once

#include <cstdint>
#include <vector>

#include "document/CTolvaneDoc.h"

namespace tolvane {

struct RowNumbers {
    int predecessor = 0;
    int first = 0;
    int second = 0;
    int output = 0;
    bool operator==(const RowNumbers&) const = default;
};

class LineNumbering {
public:
    static constexpr std::size_t kStep = 1024;

    // The numbers of display rows row .. row + count - 1 (those that exist).
    std::vector<RowNumbers> Rows(CTolvaneDoc& doc, bool showExclusions, int row, int count);

private:
    // Follows the document's lines: forgets the counts a change may have touched.
    void Follow(CTolvaneDoc& doc);
    // The lines of each file, and of the output, before stored line `stored`.
    RowNumbers Before(CTolvaneDoc& doc, std::size_t stored);
    void Count(RowNumbers& counts, std::uint8_t attribute) const;

    const CTolvaneDoc* doc_ = nullptr;
    std::uint64_t revision_ = 0;  // of the lines kept_ was counted over
    bool merge_ = false;
    std::vector<RowNumbers> kept_;  // counts before stored line k * kStep
};

}  // namespace tolvane
