#include "engine/LineTable.h"

#include <cstring>
#include <limits>

namespace tolvane {
namespace {

// Returns false when the text has more lines than a line number can count.
template <typename Offset>
bool Split(const char* text, std::size_t size, std::vector<Offset>& starts, TextFormat& format,
           std::uint32_t& count) {
    starts.clear();
    // A guess that spares most regrowth for text of ordinary line lengths.
    starts.reserve(size / 24 + 2);
    std::uint64_t crlf = 0;
    std::size_t at = 0;
    while (at < size) {
        starts.push_back(static_cast<Offset>(at));
        const void* lf = std::memchr(text + at, '\n', size - at);
        if (!lf) {
            at = size;
            break;
        }
        const std::size_t end = static_cast<std::size_t>(static_cast<const char*>(lf) - text);
        if (end > at && text[end - 1] == '\r') ++crlf;
        at = end + 1;
    }
    if (starts.size() >= std::numeric_limits<std::uint32_t>::max()) return false;
    count = static_cast<std::uint32_t>(starts.size());
    starts.push_back(static_cast<Offset>(size));
    const std::uint64_t ends = size > 0 && text[size - 1] == '\n' ? count : count - (count > 0);
    format.crlfEnds = crlf;
    format.lfEnds = ends - crlf;
    return true;
}

}  // namespace

bool LineTable::Build(const char* text, std::size_t size, TextFormat& format) {
    Clear();
    text_ = text;
    wide_ = size >= std::numeric_limits<std::uint32_t>::max();
    const bool ok = wide_ ? Split(text, size, starts64_, format, count_)
                          : Split(text, size, starts32_, format, count_);
    if (!ok) Clear();
    return ok;
}

void LineTable::Clear() {
    text_ = nullptr;
    count_ = 0;
    wide_ = false;
    starts32_ = {};
    starts64_ = {};
}

}  // namespace tolvane
