// ReferenceEngine: a deliberately plain, slow second implementation of the two-way comparison,
// written from the documented rules alone, for checking the production engine against. It keeps
// every structure the rules name (line classes, threshold intervals, chain ends, candidates, the
// backwards edit script) and takes no shortcuts, so a disagreement points at one of the two.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ComparisonOptions.h"

namespace tolvane::reference {

// The comparison key of one line under the three text switches of options.
std::string ReferenceComparisonKey(std::string_view text, const ComparisonOptions& options);

struct ReferenceResult {
    std::string conditionalText;     // as RenderConditionalText would show it
    std::uint32_t commonLength = 0;  // the number of common lines written
    // Set when the interval search found no interval for a line, which the rules rule out; the
    // result is then meaningless and the caller should fail loudly.
    bool intervalSearchFailed = false;
};

ReferenceResult ReferenceCompare(const std::vector<std::string>& first,
                                 const std::vector<std::string>& second,
                                 const ComparisonOptions& options);

// The rendered conditional text alone.
std::string ReferenceConditionalText(const std::vector<std::string>& first,
                                     const std::vector<std::string>& second,
                                     const ComparisonOptions& options);

}  // namespace tolvane::reference
