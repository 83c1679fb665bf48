// Running the parts of one stage at the same time. The calling thread runs part 0 (a part that
// reports progress to the window must be that one) and then whichever parts are still waiting;
// threads kept for the whole process take the others, and parts no thread takes (none could be
// started) are left to the caller. An allocation failure in any part reaches the caller once
// every part has ended.
#pragma once

#include <cstddef>
#include <functional>

namespace tolvane {

void RunParts(unsigned parts, const std::function<void(unsigned part)>& work);

// How many parts a stage over items lines is worth cutting into: 1 for small inputs, where
// starting threads costs more than it saves.
unsigned PartsFor(std::size_t items);

// The part [begin, end) of a range of count items cut into parts pieces.
inline void PartRange(std::size_t count, unsigned parts, unsigned part, std::size_t& begin,
                      std::size_t& end) {
    begin = count * part / parts;
    end = count * (part + 1) / parts;
}

}  // namespace tolvane
