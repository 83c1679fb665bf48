/*
 * Turns the size of a printable area and its margins into a text area, in device pixels and in
 * points, then into rows per page and a page count. Compute works in stages and returns early when
 * paper, text area or row height leaves no room, so linesPerPage stays at 0 and Valid gives false.
 * HeaderName shortens a long name from the front and keeps its end.
 */
#include "view/PageGeometry.h"

#include <algorithm>
#include <cstdint>

namespace tolvane {
namespace {

constexpr std::size_t kHeaderNameLength = 24;

int WholeInches(int mm) {
    // 279 mm gives 2917 / 254 = 11 inches; below 13 mm the result is 0, which ends Compute early.
    return (mm * 10 + 127) / 254;
}

}  // namespace

std::string HeaderName(const std::string& name) {
    if (name.size() <= kHeaderNameLength) return name;
    return "..." + name.substr(name.size() - (kHeaderNameLength - 3));
}

PageGeometry PageGeometry::Compute(int heightMm, int widthMm, int heightPixels, int widthPixels,
                                   const PrintMarginsInMils& m, int lineHeight, int lineCount,
                                   int rowsNeed) {
    PageGeometry g;
    g.printableHeight = heightPixels;
    g.printableWidth = widthPixels;
    const int inchesHigh = WholeInches(heightMm);
    const int inchesWide = WholeInches(widthMm);
    if (inchesHigh <= 0 || inchesWide <= 0) return g;
    const int dpiY = heightPixels / inchesHigh;
    const int dpiX = widthPixels / inchesWide;
    g.textLeft = m.left * dpiX / 1000;
    g.textTop = dpiY * m.top / 1000;
    const int width = (widthMm * 10000 + 127) / 254 - m.right - m.left;
    const int height = (heightMm * 10000 + 127) / 254 - m.bottom - m.top;
    if (width <= 0 || height <= 0) return g;
    g.textWidthPixels = width * dpiX / 1000;
    g.textHeightPixels = dpiY * height / 1000;
    g.textHeightPoints = height * 72 / 1000;
    g.textWidthPoints = width * 72 / 1000;
    g.rowsWidth = std::max(g.textWidthPoints, rowsNeed);
    if (lineHeight <= 0) return g;
    // Rows drawn smaller by textWidthPoints / rowsWidth take that much less of the height.
    g.linesPerPage = static_cast<int>(static_cast<std::int64_t>(g.textHeightPoints) * g.rowsWidth /
                                      g.textWidthPoints / lineHeight);
    if (g.linesPerPage <= 0) return g;
    // Rounds up so that a partly filled last page counts: 101 rows at 50 a page give 150 / 50 = 3.
    g.pageCount = (lineCount + g.linesPerPage - 1) / g.linesPerPage;
    return g;
}

}  // namespace tolvane
