// The switches of one comparison: three that decide which lines are equal (see ComparisonKey.h)
// and two that steer the engine (see CompareFiles.h).
#pragma once

namespace tolvane {

struct ComparisonOptions {
    bool workHarder = false;
    bool ignoreOuterWhiteSpace = false;
    bool ignoreEmbeddedWhiteSpace = false;
    bool ignoreCase = false;
    int lineWindow = 250;
};

// The three text switches alone, in the order callers pass them.
struct KeySwitches {
    bool ignoreOuterWhiteSpace = false;
    bool ignoreEmbeddedWhiteSpace = false;
    bool ignoreCase = false;

    bool Any() const { return ignoreOuterWhiteSpace || ignoreEmbeddedWhiteSpace || ignoreCase; }
};

}  // namespace tolvane
