// RunRecord: what a comparison or merge was run on: the text switches and the names, two for a
// comparison, three for a merge (the predecessor first). Reload and the recent comparisons run
// one again.
#pragma once

#include <string>
#include <vector>

#include "engine/ComparisonOptions.h"

namespace tolvane {

struct RunRecord {
    KeySwitches switches;
    std::vector<std::string> names;

    bool Empty() const { return names.empty(); }
    bool operator==(const RunRecord&) const = default;
};

}  // namespace tolvane
