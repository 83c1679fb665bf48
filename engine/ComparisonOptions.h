// The switches of one comparison: three that decide which lines are equal (see ComparisonKey.h)
// and two that steer the engine (see CompareFiles.h).
#pragma once

namespace tolvane {

// The three text switches alone, in the order callers pass them.
struct KeySwitches {
    bool ignoreOuterWhiteSpace = false;
    bool ignoreEmbeddedWhiteSpace = false;
    bool ignoreCase = false;

    bool Any() const { return ignoreOuterWhiteSpace || ignoreEmbeddedWhiteSpace || ignoreCase; }
};

struct ComparisonOptions {
    bool workHarder = false;
    bool ignoreOuterWhiteSpace = false;
    bool ignoreEmbeddedWhiteSpace = false;
    bool ignoreCase = false;
    int lineWindow = 250;

    KeySwitches Switches() const {
        return {ignoreOuterWhiteSpace, ignoreEmbeddedWhiteSpace, ignoreCase};
    }
    // These options with the text switches replaced; work harder and the line window stay.
    ComparisonOptions WithSwitches(const KeySwitches& switches) const {
        ComparisonOptions run = *this;
        run.ignoreOuterWhiteSpace = switches.ignoreOuterWhiteSpace;
        run.ignoreEmbeddedWhiteSpace = switches.ignoreEmbeddedWhiteSpace;
        run.ignoreCase = switches.ignoreCase;
        return run;
    }
};

}  // namespace tolvane
