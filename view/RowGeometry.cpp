#include "view/RowGeometry.h"

namespace tolvane {

RowGeometry RowGeometry::For(DrawingMode mode, int cw) {
    RowGeometry g;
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
    return g;
}

}  // namespace tolvane
