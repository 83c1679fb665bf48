/*
 * Records a loaded file's line ends in one pass over its lines.
 */
#include "document/LineEnds.h"

namespace tolvane {

LineEnds LineEnds::Of(const LoadedFile& file) {
    LineEnds ends;
    ends.count_ = file.LineCount();
    ends.crlf_.assign((ends.count_ + 63) / 64, 0);
    for (std::uint32_t i = 0; i < ends.count_; ++i) {
        const LineEnd end = file.EndOf(i);
        if (end == LineEnd::CRLF) ends.crlf_[i / 64] |= std::uint64_t{1} << (i % 64);
        if (end == LineEnd::None) ends.lastHasNoEnd_ = true;
    }
    return ends;
}

}  // namespace tolvane
