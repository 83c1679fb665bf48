// ResultPrinter: prints the result the view shows. Each page has a one-line header with the two
// file names and the page number above the text area, then as many rows as fit, drawn by the
// view's own painting in its drawing mode and colours, without the selection band, on white.
// One logical unit is one point; the row height on paper is the screen's row height taken as
// points. In one column a row wider than the text area is cut at its right edge: pages keep one
// row per line, as the page count has it. Side by side the columns are as wide as their widest
// text, and drawn smaller where the page is narrower, so that every character is printed.
#pragma once

#include <QPrinter>
#include <functional>

#include "document/CTolvaneDoc.h"
#include "view/CTolvaneView.h"
#include "view/PageGeometry.h"

namespace tolvane {

// "TOLVANE: first vs second   Page p of n", the names as HeaderName shows them.
QString PageHeader(const std::string& first, const std::string& second, int page, int pages);

class ResultPrinter {
public:
    // Measured from the edge of the printable area.
    PrintMarginsInMils margins;
    // Told before each page is printed, with the page's place among those printed; printing
    // stops, keeping the pages done so far, when it returns false.
    using PageProgress = std::function<bool(int done, int total)>;

    // The geometry a job on this printer would have.
    PageGeometry GeometryFor(const QPrinter& printer, CTolvaneView& view,
                             const CTolvaneDoc& doc) const;
    // Prints the pages the printer asks for (all by default). False, printing nothing, when the
    // result leaves no valid page geometry (no layout yet, a row taller than the text area,
    // margins larger than the page) or is empty.
    bool Print(QPrinter& printer, CTolvaneView& view, const CTolvaneDoc& doc,
               const PageProgress& progress = {}) const;
};

}  // namespace tolvane
