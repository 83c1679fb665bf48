// ResultIndex: where each stored result line stands, and which of them are drawn while excluded
// lines are hidden, so that a display line is found without walking the result from its first
// line. The document keeps it. After the lines change it is built again as far as it is asked
// for (the top of a new result is shown without indexing the rest); the hidden-exclusions rows
// are rebuilt after an excluded mark flips. Rows and their numbering are exactly those of that
// walk. The index remembers which version of the store it read, so an index of lines that have
// since been replaced is never used: a writer that forgets to say so is caught in debug builds
// and the index is rebuilt all the same.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/TextFormat.h"
#include "engine/TextStore.h"

namespace tolvane {

class ResultIndex {
public:
    // The stored lines were replaced or rebuilt.
    void LinesChanged();
    // Some excluded marks flipped; the lines themselves stayed where they were.
    void ExclusionsChanged() { includedValid_ = false; }

    int Count(const TextStore& lines, bool showExclusions);
    // Whether the row exists; cheaper than Count near the top of a long result.
    bool Has(const TextStore& lines, int displayLine, bool showExclusions);
    // The row's attribute byte, in place: flipping a mark through it changes the stored line.
    // The row must exist.
    char* Row(const TextStore& lines, int displayLine, bool showExclusions);
    // The row's text without its end, and the end.
    std::string_view Text(const TextStore& lines, int displayLine, bool showExclusions);
    LineEnd End(const TextStore& lines, int displayLine, bool showExclusions);

private:
    struct Line {
        char* at;              // the attribute byte
        std::uint32_t length;  // the text's length, without attribute and line end
        LineEnd end;
    };
    void Check(const TextStore& lines);
    // Indexes stored lines until there are more than rows of them, or all.
    void Extend(const TextStore& lines, std::size_t rows);
    void EnsureIncluded(const TextStore& lines);
    const Line& Get(const TextStore& lines, int displayLine, bool showExclusions);

    std::vector<Line> all_;
    TextStore::LineWalk walk_;             // where indexing goes on
    bool complete_ = false;                // all_ holds every stored line
    std::vector<std::uint32_t> included_;  // indexes into all_ of the lines without the mark
    bool includedValid_ = false;
    std::uint64_t version_ = 0;  // of the store all_ was read from
    bool announced_ = true;      // LinesChanged was called since all_ was last reset
};

}  // namespace tolvane
