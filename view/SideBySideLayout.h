// SideBySideLayout: where the display rows of a result stand when the files are shown side by
// side. A comparison has two columns, the first file and the second; a merge three, the first
// file, the merged output and the second file. A common line faces itself in every column. The
// other lines come in blocks (runs of rows that are not common), and in a block each column
// shows the lines of its own, top-aligned, the rest of the block's height blank filler: in a
// comparison the first file's old lines face the second file's new lines (and the edited
// lines), so a block is as tall as the longer side; in a merge the middle column shows every row
// of the block and the side columns the lines each edited file has. Laid out from one pass over
// the rows, kept while the rows stay as they were (RowsStamp).
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "document/CTolvaneDoc.h"
#include "view/RowsStamp.h"

namespace tolvane {

class SideBySideLayout {
public:
    static constexpr int kFiller = -1;

    // Lays out the rows of doc as drawn with or without exclusions.
    void Build(CTolvaneDoc& doc, bool showExclusions);
    // Whether the layout is of the rows as they are now.
    bool KeepUp(const CTolvaneDoc& doc, bool showExclusions) {
        return stamp_.Renew(doc, showExclusions);
    }

    int Columns() const { return merge_ ? 3 : 2; }
    int Rows() const { return rows_; }
    // The display row in a cell, or kFiller.
    int LineAt(int row, int column);
    // The row at which a display row stands: in its own column in a comparison, in the middle
    // column in a merge.
    int RowOf(int line);
    // One past the last row of the block that holds a display row (of the row itself when it
    // is common).
    int EndRowOf(int line) const;
    // The smallest display row the row shows, or kFiller when row is past the end.
    int FirstLineAt(int row);

private:
    // Display rows [line, line + lines) standing in rows [row, row + rows).
    struct Segment {
        int line = 0;
        int lines = 0;
        int row = 0;
        int rows = 0;
        bool common = false;
    };
    // A block's rows by column, in order.
    using Cells = std::vector<std::vector<int>>;
    const Cells& CellsOf(std::size_t segment);
    std::size_t SegmentHoldingLine(int line) const;
    std::size_t SegmentHoldingRow(int row) const;
    int ColumnOf(std::uint8_t attribute) const;
    bool InColumn(std::uint8_t attribute, int column) const;

    CTolvaneDoc* doc_ = nullptr;
    RowsStamp stamp_;
    bool showExclusions_ = true;
    bool merge_ = false;
    int rows_ = 0;
    std::vector<Segment> segments_;
    std::map<std::size_t, Cells> cells_;  // the blocks in sight, worked out when first asked for
};

}  // namespace tolvane
