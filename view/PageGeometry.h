// PageGeometry: where a printed result goes on paper. From the printable area's size in
// millimetres and pixels and the four margins (thousandths of an inch), the text area in printer
// pixels and in points, its corner, the rows per page and the page count. Divisions truncate;
// sizes in millimetres are rounded to whole inches as (mm * 10 + 127) / 254. Rows that need more
// room across than the text area has (the columns of a side-by-side page) are drawn smaller, all
// by one factor, so that every character is on the page; more of them then fit on a page.
#pragma once

#include <string>

namespace tolvane {

struct PrintMarginsInMils {
    int top = 0;
    int bottom = 0;
    int left = 0;
    int right = 0;
};

struct PageGeometry {
    int printableHeight = 0;  // pixels
    int printableWidth = 0;
    int textHeightPixels = 0;
    int textWidthPixels = 0;
    int textHeightPoints = 0;
    int textWidthPoints = 0;
    int textLeft = 0;  // pixels, from the printable area's corner
    int textTop = 0;
    int linesPerPage = 0;
    int pageCount = 0;
    // The width in points the rows are laid out in: the text area's, or the rows' own where
    // that is wider, the rows then being drawn textWidthPoints / rowsWidth as large.
    int rowsWidth = 0;

    // False when there is no page to print on: no row height yet, a row taller than the text
    // area, or margins larger than the page.
    bool Valid() const { return linesPerPage > 0 && textWidthPoints > 0 && textWidthPixels > 0; }

    // rowsNeed: the width the rows need to show all their text, 0 when they may be cut.
    static PageGeometry Compute(int heightMm, int widthMm, int heightPixels, int widthPixels,
                                const PrintMarginsInMils& margins, int lineHeight, int lineCount,
                                int rowsNeed = 0);
    // How large the rows are drawn beside the text area's own scale.
    double RowScale() const {
        return rowsWidth > textWidthPoints ? static_cast<double>(textWidthPoints) / rowsWidth : 1;
    }
};

// A file's name as the page header shows it: a name longer than 24 characters as "..." and its
// last 21 characters.
std::string HeaderName(const std::string& name);

}  // namespace tolvane
