/*
 * Searches display rows for a text, byte by byte. A LineMatcher prepares the query once, and
 * FindRow runs it over the rows from start, wrapping past either end, until one matches. Only
 * ASCII letters are folded when case is ignored.
 */
#include "view/LineSearch.h"

#include <algorithm>

namespace tolvane {
namespace {

char FoldAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Bytes from 0x80 up count as word bytes, so a match touching a non-ASCII character is not a whole
// word.
bool IsWordByte(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 0x80 || byte == '_' || (byte >= '0' && byte <= '9') ||
           (FoldAscii(c) >= 'a' && FoldAscii(c) <= 'z');
}

// The first place from `from` where needle (already folded) stands in line, letter case of
// ASCII letters ignored. The scan looks for either case of the first byte with memchr-like
// speed before comparing the rest.
std::size_t FindFolded(std::string_view line, std::string_view needle, std::size_t from) {
    // The size test also keeps the unsigned subtraction below from wrapping round.
    if (needle.empty() || line.size() < needle.size()) return std::string_view::npos;
    const char lower = needle.front();
    const char upper = lower >= 'a' && lower <= 'z' ? static_cast<char>(lower - 'a' + 'A') : lower;
    const std::size_t last = line.size() - needle.size();
    for (std::size_t at = from; at <= last; ++at) {
        const char c = line[at];
        if (c != lower && c != upper) continue;
        std::size_t i = 1;
        while (i < needle.size() && FoldAscii(line[at + i]) == needle[i])
            ++i;
        if (i == needle.size()) return at;
    }
    return std::string_view::npos;
}

}  // namespace

LineMatcher::LineMatcher(SearchQuery query) : query_(std::move(query)) {
    // Copied from query_, since query has already been moved from.
    folded_ = query_.text;
    std::transform(folded_.begin(), folded_.end(), folded_.begin(), FoldAscii);
}

bool LineMatcher::Bounded(std::string_view line, std::size_t at) const {
    const std::size_t end = at + query_.text.size();
    return (at == 0 || !IsWordByte(line[at - 1])) && (end >= line.size() || !IsWordByte(line[end]));
}

std::size_t LineMatcher::Find(std::string_view line) const {
    std::size_t from = 0;
    while (true) {
        const std::size_t at =
            query_.matchCase ? line.find(query_.text, from) : FindFolded(line, folded_, from);
        // An empty query would match everywhere; here it matches nothing.
        if (at == std::string_view::npos || query_.text.empty()) return std::string_view::npos;
        if (!query_.wholeWords || Bounded(line, at)) return at;
        // Going on by one byte finds overlapping matches: for the whole words "a a" in "ba a a",
        // the match at 1 fails and the one at 3 holds.
        from = at + 1;
    }
}

SearchOutcome FindRow(CTolvaneDoc& doc, bool showExclusions, int start, bool forward,
                      const LineMatcher& matcher, int& found) {
    const int count = doc.DisplayLineCount(showExclusions);
    if (count == 0) return SearchOutcome::NotFound;
    const int step = forward ? 1 : -1;
    for (int i = 0; i < count; ++i) {
        // Past either end the search goes on from the other.
        const long long at = static_cast<long long>(start) + static_cast<long long>(step) * i;
        const bool wrapped = at < 0 || at >= count;
        // The % operator keeps the sign of at, hence the second round: with 10 rows, at = -1 gives
        // -1, then 9.
        const int row = static_cast<int>(((at % count) + count) % count);
        if (matcher.Find(doc.DisplayText(row, showExclusions)) != std::string_view::npos) {
            found = row;
            return wrapped ? SearchOutcome::Wrapped : SearchOutcome::Found;
        }
    }
    return SearchOutcome::NotFound;
}

}  // namespace tolvane
