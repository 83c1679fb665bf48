// ResultIndex: where each stored result line stands, and which of them are drawn while excluded
// lines are hidden, so that a display line is found without walking the result from its first
// line. The document keeps it. After the lines change it is built again as far as it is asked
// for (the top of a new result is shown without indexing the rest); the hidden-exclusions rows
// are rebuilt after an excluded mark flips. Rows and their numbering are exactly those of that
// walk.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/TextStore.h"

namespace tolvane {

class ResultIndex {
public:
    // The stored lines were replaced or rebuilt.
    void LinesChanged();
    // Some excluded marks flipped; the lines themselves stayed where they were.
    void ExclusionsChanged() { includedValid_ = false; }

    int Count(TextStore& lines, bool showExclusions);
    // Whether the row exists; cheaper than Count near the top of a long result.
    bool Has(TextStore& lines, int displayLine, bool showExclusions);
    // The row's attribute byte, in place: flipping a mark through it changes the stored line.
    // The row must exist.
    char* Row(TextStore& lines, int displayLine, bool showExclusions);
    std::string_view Text(TextStore& lines, int displayLine, bool showExclusions);

private:
    struct Line {
        char* at;              // the attribute byte
        std::uint32_t length;  // the text's length, without attribute and line feed
    };
    // Indexes stored lines until there are more than rows of them, or all.
    void Extend(TextStore& lines, std::size_t rows);
    void EnsureIncluded(TextStore& lines);
    const Line& Get(TextStore& lines, int displayLine, bool showExclusions);

    std::vector<Line> all_;
    TextStore::LineWalk walk_;             // where indexing goes on
    bool complete_ = false;                // all_ holds every stored line
    std::vector<std::uint32_t> included_;  // indexes into all_ of the lines without the mark
    bool includedValid_ = false;
};

}  // namespace tolvane
