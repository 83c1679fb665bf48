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
    bool operator==(const KeySwitches&) const = default;
};

struct ComparisonOptions {
    bool workHarder = false;
    KeySwitches switches;
    int lineWindow = 250;

    // These options with the text switches replaced; work harder and the line window stay.
    ComparisonOptions WithSwitches(const KeySwitches& replaced) const {
        ComparisonOptions run = *this;
        run.switches = replaced;
        return run;
    }
};

}  // namespace tolvane
