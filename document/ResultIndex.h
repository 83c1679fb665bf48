// ResultIndex: where each stored result line stands, and which of them are drawn while excluded
// lines are hidden, so that a display line is found without walking the result from its first
// line. The result tracker keeps it and tells it of every change to the lines, which only the
// tracker can write. After the lines are rebuilt it is built again as far as it is asked for (the
// top of a new result is shown without indexing the rest); replaced lines and flipped excluded
// marks are followed where they are. Rows and their numbering are exactly those of that walk.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "document/ResultLine.h"
#include "engine/TextFormat.h"
#include "engine/TextStore.h"

namespace tolvane {

class ResultIndex {
public:
    // The stored lines were rebuilt.
    void LinesChanged();
    // The excluded marks of these stored lines (ascending) flipped: the hidden-exclusions rows
    // follow in one pass, without reading every line again.
    void ExclusionsFlipped(std::span<const std::uint32_t> storedLines);
    // Replaces stored lines [first, first + count) by replacement's lines through the store's
    // ReplaceLines, and keeps the index of every other line.
    void ReplaceLines(TextStore& lines, std::size_t first, std::size_t count,
                      const TextStore& replacement);

    int Count(const TextStore& lines, bool showExclusions);
    // Whether the row exists; cheaper than Count near the top of a long result.
    bool Has(const TextStore& lines, int displayLine, bool showExclusions);
    // A row that exists, taken apart: its attribute, its text without its end, and the end.
    StoredLineParts Parts(const TextStore& lines, int displayLine, bool showExclusions);

    // Stored lines, numbered from 0 among all of them.
    std::size_t StoredCount(const TextStore& lines);
    // The stored line of a row that exists.
    std::size_t StoredLine(const TextStore& lines, int displayLine, bool showExclusions);
    // The row of a stored line; a hidden line takes the row of the next line drawn after it.
    int DisplayLineOf(const TextStore& lines, std::size_t storedLine, bool showExclusions);
    // The attribute byte of a stored line that exists, where it is stored (the place to write
    // a flipped mark to through the store's SetKindByte).
    const char* StoredRow(const TextStore& lines, std::size_t storedLine);
    // A stored line that exists, taken apart.
    StoredLineParts StoredParts(const TextStore& lines, std::size_t storedLine);

private:
    struct Line {
        const char* at;        // the attribute byte
        std::uint32_t length;  // the text's length, without attribute and line end; see kLongText
        LineEnd end;
    };
    // The length kept for a text of 2^32 - 1 bytes or more, whose length is then measured
    // where it is read: the index keeps 32 bits a line, and no length may wrap.
    static constexpr std::uint32_t kLongText = 0xFFFFFFFFu;
    static std::uint32_t IndexedLength(std::size_t length) {
        return length < kLongText ? static_cast<std::uint32_t>(length) : kLongText;
    }
    // Indexes stored lines until there are more than rows of them, or all.
    void Extend(const TextStore& lines, std::size_t rows);
    void EnsureIncluded(const TextStore& lines);
    const Line& Get(const TextStore& lines, int displayLine, bool showExclusions);
    const Line& GetStored(const TextStore& lines, std::size_t storedLine);
    static StoredLineParts PartsOf(const Line& line);

    std::vector<Line> all_;
    TextStore::LineWalk walk_;             // where indexing goes on
    bool complete_ = false;                // all_ holds every stored line
    std::vector<std::uint32_t> included_;  // indexes into all_ of the lines without the mark
    bool includedValid_ = false;
};

}  // namespace tolvane
