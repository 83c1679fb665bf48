// The three forms in which a result is saved.
#pragma once

namespace tolvane {

enum class OutputMode : int {
    Plain = 0,        // the included lines only
    Conditional = 1,  // every line, differing blocks wrapped in #ifdef/#ifndef on a symbol
    Annotated = 2,    // every line behind its origin symbol, kind symbol and "|"
};

}  // namespace tolvane
