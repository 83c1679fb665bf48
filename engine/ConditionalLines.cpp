/*
 * Ties a result to its inputs' line tables by address, so both must outlive it.
 */
#include "engine/ConditionalLines.h"

namespace tolvane {

ConditionalLines::ConditionalLines(const LineTable& first, const LineTable& second) {
    inputs_[0] = &first;
    inputs_[1] = &second;
}

}  // namespace tolvane
