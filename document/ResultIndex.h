// ResultIndex: where each stored result line stands, and which of them are drawn while excluded
// lines are hidden, so that a display line is found without walking the result from its first
// line. The document keeps it; it is rebuilt lazily after the lines change, and the hidden-
// exclusions rows after an excluded mark flips. Rows and their numbering are exactly those of
// that walk.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/TextStore.h"

namespace tolvane {

class ResultIndex {
public:
    // The stored lines were replaced or rebuilt.
    void LinesChanged() { allValid_ = includedValid_ = false; }
    // Some excluded marks flipped; the lines themselves stayed where they were.
    void ExclusionsChanged() { includedValid_ = false; }

    int Count(TextStore& lines, bool showExclusions);
    // The row's attribute byte, in place: flipping a mark through it changes the stored line.
    char* Row(TextStore& lines, int displayLine, bool showExclusions);
    std::string_view Text(TextStore& lines, int displayLine, bool showExclusions);

private:
    struct Line {
        char* at;              // the attribute byte
        std::uint32_t length;  // the text's length, without attribute and line feed
    };
    void Ensure(TextStore& lines, bool showExclusions);
    const Line& Get(int displayLine, bool showExclusions) const {
        return showExclusions ? all_[static_cast<std::size_t>(displayLine)]
                              : all_[included_[static_cast<std::size_t>(displayLine)]];
    }

    std::vector<Line> all_;
    std::vector<std::uint32_t> included_;  // indexes into all_ of the lines without the mark
    bool allValid_ = false;
    bool includedValid_ = false;
};

}  // namespace tolvane
