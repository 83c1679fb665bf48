/*
 * Normalises a line in up to three passes, each working on the view the one before left. Trimming
 * only narrows the view, while the other two write into buffers that the builder reuses on its
 * next call.
 */
#include "engine/ComparisonKey.h"

namespace tolvane {
namespace {

bool IsOuterBlank(char c) {
    return c == ' ' || c == '\t';
}

// Space and the five control characters tab, line feed, vertical tab, form feed, carriage return.
bool IsEmbeddedBlank(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

std::string_view TrimOuter(std::string_view text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    // A line of nothing but blanks ends with begin equal to end and gives an empty key.
    while (begin < end && IsOuterBlank(text[begin]))
        ++begin;
    while (end > begin && IsOuterBlank(text[end - 1]))
        --end;
    return text.substr(begin, end - begin);
}

}  // namespace

std::string_view ComparisonKeyBuilder::MakeComparisonKey(std::string_view text) {
    std::string_view key = text;
    if (switches_.ignoreOuterWhiteSpace) key = TrimOuter(key);
    if (switches_.ignoreEmbeddedWhiteSpace) {
        embedded_.clear();
        bool inRun = false;
        for (char c : key) {
            if (IsEmbeddedBlank(c)) {
                // A run shrinks to one space but never vanishes: "a \t b" becomes "a b", which
                // still differs from "ab".
                if (!inRun) embedded_.push_back(' ');
                inRun = true;
            } else {
                embedded_.push_back(c);
                inRun = false;
            }
        }
        key = embedded_;
    }
    if (switches_.ignoreCase) {
        lowered_.assign(key);
        for (char& c : lowered_) {
            // Only ASCII letters change, whatever the locale.
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        }
        key = lowered_;
    }
    return key;
}

}  // namespace tolvane
