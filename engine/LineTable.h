// LineTable: where each line of a text in one piece starts, so that line i is found without a
// walk. A line runs to and includes its line feed; its text is that without the line end (LF,
// or CR LF), and the last line may have no end at all. Offsets take four bytes a line while the
// text is under 4 GiB; which lines end in CR LF is kept apart, a bit a line, so that a line's
// text and end are known without reading the text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/TextFormat.h"

namespace tolvane {

class LineTable {
public:
    // Indexes the lines of text[0, size) and counts their ends into format. The text must stay
    // where it is while the table is used. False when there are more lines than 2^32 - 1.
    bool Build(const char* text, std::size_t size, TextFormat& format);
    void Clear();

    std::uint32_t Count() const { return count_; }
    std::string_view Text(std::uint32_t i) const {
        const std::size_t begin = Start(i);
        const std::size_t end = Start(i + 1) - LineEndBytes(End(i)).size();
        return {text_ + begin, end - begin};
    }
    LineEnd End(std::uint32_t i) const {
        if (i + 1 == count_ && lastHasNoEnd_) return LineEnd::None;
        return (crlf_[i / 64] >> (i % 64)) & 1 ? LineEnd::CRLF : LineEnd::LF;
    }
    // Where line i's bytes begin in the text.
    std::size_t Offset(std::uint32_t i) const { return Start(i); }
    // Asks for what reading line i will need, ahead of reading it.
    void PrefetchStart(std::uint32_t i) const {
        __builtin_prefetch(wide_ ? static_cast<const void*>(&starts64_[i])
                                 : static_cast<const void*>(&starts32_[i]));
        __builtin_prefetch(&crlf_[i / 64]);
    }
    void PrefetchText(std::uint32_t i) const { __builtin_prefetch(text_ + Start(i)); }

private:
    std::size_t Start(std::uint32_t i) const { return wide_ ? starts64_[i] : starts32_[i]; }

    const char* text_ = nullptr;
    std::uint32_t count_ = 0;
    bool wide_ = false;
    bool lastHasNoEnd_ = false;
    std::vector<std::uint32_t> starts32_;  // count_ + 1 entries, the last one the text's end
    std::vector<std::uint64_t> starts64_;
    std::vector<std::uint64_t> crlf_;  // bit i: line i ends in CR LF
};

}  // namespace tolvane
