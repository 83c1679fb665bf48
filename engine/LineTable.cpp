#include "engine/LineTable.h"

#include <algorithm>
#include <cstring>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/ReleaseMemory.h"

namespace tolvane {
namespace {

// Calls found(pos) for every line feed of text[0, size), in order.
template <typename Found>
void ForEachLineFeed(const char* text, std::size_t size, Found found) {
    std::size_t at = 0;
#if defined(__SSE2__)
    // Sixteen bytes at a time: most lines are short, so a call per line would cost more.
    const __m128i lf = _mm_set1_epi8('\n');
    for (; at + 16 <= size; at += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + at));
        auto mask = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, lf)));
        while (mask != 0) {
            found(at + static_cast<std::size_t>(__builtin_ctz(mask)));
            mask &= mask - 1;
        }
    }
#endif
    while (at < size) {
        const void* next = std::memchr(text + at, '\n', size - at);
        if (!next) break;
        const auto pos = static_cast<std::size_t>(static_cast<const char*>(next) - text);
        found(pos);
        at = pos + 1;
    }
}

// The number of line feeds in text[0, size).
std::size_t CountLineFeeds(const char* text, std::size_t size) {
    std::size_t count = 0;
    std::size_t at = 0;
#if defined(__SSE2__)
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i zero = _mm_setzero_si128();
    while (at + 16 <= size) {
        // Each byte of counts counts the feeds at its place, up to 255 of them, before the
        // bytes are summed.
        __m128i counts = zero;
        const std::size_t blockEnd = at + std::min<std::size_t>(size - at, 255 * 16);
        for (; at + 16 <= blockEnd; at += 16) {
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + at));
            counts = _mm_sub_epi8(counts, _mm_cmpeq_epi8(bytes, lf));
        }
        const __m128i sums = _mm_sad_epu8(counts, zero);
        count += static_cast<std::size_t>(_mm_cvtsi128_si32(sums)) +
                 static_cast<std::size_t>(_mm_extract_epi16(sums, 4));
    }
#endif
    for (; at < size; ++at)
        count += text[at] == '\n';
    return count;
}

// Returns false when the text has more lines than a line number can count.
template <typename Offset>
bool Split(const char* text, std::size_t size, std::vector<Offset>& starts,
           std::vector<std::uint64_t>& crlfLines, TextFormat& format, std::uint32_t& count) {
    // Counted first, so that the starts are written once, in place, into a block of their own
    // size: one start a line feed, and the first line's.
    const std::size_t feeds = CountLineFeeds(text, size);
    starts.resize(feeds + 2);
    crlfLines.assign(feeds / 64 + 2, 0);
    Offset* const first = starts.data();
    Offset* next = first;
    *next++ = 0;
    std::uint64_t crlf = 0;
    ForEachLineFeed(text, size, [&](std::size_t pos) {
        // The byte before is this line's own or, for an empty line, the last line's feed.
        if (pos > 0 && text[pos - 1] == '\r') {
            const auto line = static_cast<std::size_t>(next - first) - 1;
            ++crlf;
            crlfLines[line / 64] |= std::uint64_t{1} << (line % 64);
        }
        *next++ = static_cast<Offset>(pos + 1);
    });
    // A start at the text's end begins no line: it is the end of the last one.
    std::size_t lines = static_cast<std::size_t>(next - first);
    if (size == 0 || static_cast<std::size_t>(first[lines - 1]) == size) --lines;
    if (lines >= std::numeric_limits<std::uint32_t>::max()) return false;
    count = static_cast<std::uint32_t>(lines);
    starts[lines] = static_cast<Offset>(size);
    starts.resize(lines + 1);
    format.crlfEnds = crlf;
    format.lfEnds = feeds - crlf;
    return true;
}

}  // namespace

bool LineTable::Build(const char* text, std::size_t size, TextFormat& format) {
    Clear();
    text_ = text;
    wide_ = size >= std::numeric_limits<std::uint32_t>::max();
    const bool ok = wide_ ? Split(text, size, starts64_, crlf_, format, count_)
                          : Split(text, size, starts32_, crlf_, format, count_);
    if (!ok) {
        Clear();
        return false;
    }
    lastHasNoEnd_ = size > 0 && text[size - 1] != '\n';
    return true;
}

void LineTable::Clear() {
    text_ = nullptr;
    count_ = 0;
    wide_ = false;
    lastHasNoEnd_ = false;
    ReleaseMemory(starts32_);
    ReleaseMemory(starts64_);
    ReleaseMemory(crlf_);
}

}  // namespace tolvane
