// The forms in which a result is saved.
#pragma once

namespace tolvane {

enum class OutputMode : int {
    Plain = 0,        // the included lines only
    Conditional = 1,  // every line, differing blocks wrapped in #ifdef/#ifndef on a symbol
    Annotated = 2,    // every line behind its origin symbol, kind symbol and "|"
    Markers = 3,      // the included lines, unresolved conflicts between git's conflict markers
    Unified = 4,      // a comparison as a unified diff, the patch from its first file
};

}  // namespace tolvane
