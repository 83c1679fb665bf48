/*
 * Works out a row's x positions from the drawing mode and character width, then shifts them right
 * past the line-number gutter when there is one.
 */
#include "view/RowGeometry.h"

namespace tolvane {

RowGeometry RowGeometry::For(DrawingMode mode, int cw, NumberColumns numbers) {
    RowGeometry g;
    g.originSymbolX = 2;
    g.kindSymbolX = cw + 2;
    switch (mode) {
        case DrawingMode::ColorByType:
        case DrawingMode::ColorByOrigin:
        case DrawingMode::SideBySide:
            g.marginRule = true;
            g.symbols = true;
            g.markX = 3 * cw;
            g.textX = 7 * cw / 2 + 2;
            break;
        case DrawingMode::ChangeBars:
            g.changeBars = true;
            g.markX = 3 * cw / 2;
            g.textX = 5 * cw / 2 + 2;
            break;
        case DrawingMode::PreviewOutput:
            g.textX = 2;
            break;
    }
    if (numbers.columns > 0) {
        g.numbers = numbers;
        g.numberWidth = numbers.digits * cw;
        // Each number column is its digits plus one blank character: with cw 8, two columns of 4
        // digits take 2 * (32 + 8) = 80.
        const int gutter = numbers.columns * (g.numberWidth + cw);
        g.originSymbolX += gutter;
        g.kindSymbolX += gutter;
        if (g.marginRule || g.changeBars) g.markX += gutter;
        g.textX += gutter;
    }
    return g;
}

int RowGeometry::NumberRight(int column) const {
    // Exact, since For made numberWidth as digits * cw; the test keeps zero digits from dividing
    // by zero.
    const int cw = numbers.digits > 0 ? numberWidth / numbers.digits : 0;
    return column * (numberWidth + cw) + numberWidth;
}

}  // namespace tolvane
