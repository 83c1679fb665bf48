// The comparison key of a line: its text after the selected normalisations (outer white space,
// embedded white space, case, in that order). Two lines match exactly when their keys are equal
// byte for byte; hashing and matching both use the key, so a switch changes both together.
#pragma once

#include <string>
#include <string_view>

#include "engine/ComparisonOptions.h"

namespace tolvane {

class ComparisonKeyBuilder {
public:
    explicit ComparisonKeyBuilder(KeySwitches switches) : switches_(switches) {}

    // Returns the key of text: text itself when no switch is on, otherwise a view valid until
    // the next call. Bytes 0x80 to 0xFF are neither white space nor letters.
    std::string_view MakeComparisonKey(std::string_view text);

private:
    KeySwitches switches_;
    std::string embedded_;
    std::string lowered_;
};

}  // namespace tolvane
