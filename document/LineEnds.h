// LineEnds: how each line of a file ends, kept apart from its text: a bit a line for CR LF, and
// whether the last line has no end. A comparison keeps the first file's, because its common
// lines carry the second file's ends, and a patch must know both.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/LoadedFile.h"
#include "engine/TextFormat.h"

namespace tolvane {

class LineEnds {
public:
    LineEnds() = default;
    static LineEnds Of(const LoadedFile& file);

    std::uint32_t Count() const { return count_; }
    // Line i's end; i below Count().
    LineEnd End(std::uint32_t i) const {
        if (i + 1 == count_ && lastHasNoEnd_) return LineEnd::None;
        return (crlf_[i / 64] >> (i % 64)) & 1 ? LineEnd::CRLF : LineEnd::LF;
    }

private:
    std::vector<std::uint64_t> crlf_;
    std::uint32_t count_ = 0;
    bool lastHasNoEnd_ = false;
};

}  // namespace tolvane
