// The lines of a result store read back as attribute and text, for comparing a result with the
// lines expected; a line prints with its attribute in words.
#pragma once

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/TextStore.h"
#include "support/ResultAttributes.h"

namespace tolvane::testing {

struct StoredLine {
    std::uint8_t attribute;
    std::string text;
    bool operator==(const StoredLine&) const = default;
};

inline void PrintTo(const StoredLine& line, std::ostream* os) {
    *os << "{" << DescribeAttribute(line.attribute) << ", \"" << line.text << "\"}";
}

inline std::vector<StoredLine> StoredLines(const TextStore& store) {
    std::vector<StoredLine> lines;
    TextStore::LineWalk walk;
    const char* line = nullptr;
    std::size_t length = 0;
    while (store.WalkLine(walk, true, line, length))
        lines.push_back({static_cast<std::uint8_t>(line[0]), std::string(line + 1, length - 1)});
    return lines;
}

// The lines as a reader of the result takes them: each attribute without the store's mark for a
// line without an end, each text without its CR.
inline std::vector<StoredLine> ResultLinesOf(const TextStore& store) {
    std::vector<StoredLine> lines;
    TextStore::LineWalk walk;
    const char* line = nullptr;
    std::size_t length = 0;
    while (store.WalkLine(walk, true, line, length)) {
        const StoredLineParts parts = ParseStoredLine(std::string_view(line, length));
        lines.push_back({parts.attribute, std::string(parts.text)});
    }
    return lines;
}

// Whether a text read back from a result is a file's line: a text that ends in CR and took a
// line feed from another file is stored as the same bytes as that text one CR shorter ending in
// CR LF, and reads back so.
inline bool SameReadBack(const std::string& read, const std::string_view file) {
    return read == file || (read.size() + 1 == file.size() && file.back() == '\r' &&
                            file.substr(0, read.size()) == read);
}

// The texts of the lines whose attribute keep accepts, in order.
inline std::vector<std::string> TextsWhere(const std::vector<StoredLine>& lines,
                                           const std::function<bool(std::uint8_t)>& keep) {
    std::vector<std::string> out;
    for (const StoredLine& line : lines)
        if (keep(line.attribute)) out.push_back(line.text);
    return out;
}

}  // namespace tolvane::testing
