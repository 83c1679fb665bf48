// LineSearch: finding plain text in the rows of a result, for the find bar. The text is matched
// byte for byte, with letter case ignored for ASCII letters unless the case must match; a whole-
// word search wants no letter, digit or underscore on either side of the match. The search runs
// from a row in either direction and wraps round the ends once.
#pragma once

#include <string>
#include <string_view>

#include "document/CTolvaneDoc.h"

namespace tolvane {

struct SearchQuery {
    std::string text;  // UTF-8
    bool matchCase = false;
    bool wholeWords = false;
};

class LineMatcher {
public:
    explicit LineMatcher(SearchQuery query);
    // Where the first match in line begins, or npos.
    std::size_t Find(std::string_view line) const;

private:
    bool Bounded(std::string_view line, std::size_t at) const;

    SearchQuery query_;
    std::string folded_;  // the text with ASCII letters in lower case
};

enum class SearchOutcome { Found, Wrapped, NotFound };

// Searches the display rows from `start` (that row included; it may lie just past either end)
// towards the end, or towards the start, wrapping round once; sets found to the first matching
// row. Wrapped means the match lies beyond an end.
SearchOutcome FindRow(CTolvaneDoc& doc, bool showExclusions, int start, bool forward,
                      const LineMatcher& matcher, int& found);

}  // namespace tolvane
