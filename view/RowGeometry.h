// RowGeometry: where things stand in a row of the result view, from the display font's average
// character width. The one place for the view's horizontal layout arithmetic; divisions
// truncate.
#pragma once

#include <cstdint>

#include "view/DrawingMode.h"

namespace tolvane {

// The line-number columns before a row: how many, and the digits each has room for.
struct NumberColumns {
    int columns = 0;
    int digits = 0;
};

struct RowGeometry {
    static constexpr int kEndRuleLength = 9999;
    // The end-of-text rule stands this far below the last row.
    static constexpr int kEndRuleGap = 3;

    bool marginRule = false;  // a rule on every row at markX
    bool changeBars = false;  // a bar at markX on rows the output gains
    bool symbols = false;     // origin and kind symbols
    int markX = 0;
    int originSymbolX = 0;
    int kindSymbolX = 0;
    int textX = 0;  // x0, where text and tab stops are measured from
    // The line numbers stand right-aligned in columns of numberWidth from x 0, a character's
    // room after each; everything else of the row moves right by their width.
    NumberColumns numbers;
    int numberWidth = 0;

    static RowGeometry For(DrawingMode mode, int charWidth, NumberColumns numbers = {});
    // Where line-number column `column` ends (its numbers' right edge).
    int NumberRight(int column) const;
};

// The next tab stop after x (x measured from the text origin): stops stand at every multiple of
// tabWidth, and a tab always advances.
constexpr int NextTabStop(int x, int tabWidth) {
    return tabWidth > 0 ? (x / tabWidth + 1) * tabWidth : x;
}

}  // namespace tolvane
