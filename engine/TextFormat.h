// What a file's bytes are besides its lines: the encoding it was read in (and is written back
// in) and how its lines end. A line ends in LF, CR LF, or nothing, and nothing only for a last
// line without a final newline. Comparison keys never look at either.
#pragma once

#include <cstdint>
#include <string>

namespace tolvane {

enum class LineEnd : std::uint8_t {
    LF = 0,
    CRLF = 1,
    None = 2,
};

enum class TextEncoding : std::uint8_t {
    Bytes = 0,    // taken as it stands: UTF-8, ASCII, or any other bytes
    Utf8Bom = 1,  // UTF-8 behind a byte-order mark, which is not part of the first line
    Utf16LE = 2,  // decoded to UTF-8 for comparing and showing; written back as UTF-16
    Utf16BE = 3,
};

struct TextFormat {
    TextEncoding encoding = TextEncoding::Bytes;
    std::uint64_t lfEnds = 0;
    std::uint64_t crlfEnds = 0;
    bool validUtf8 = true;  // the (decoded) text is UTF-8 throughout

    // The end of a line that has none of its own: CR LF when most line ends are CR LF.
    LineEnd OwnEnd() const { return crlfEnds > lfEnds ? LineEnd::CRLF : LineEnd::LF; }
    // "LF", "CRLF", "mixed", or "" for a file without line ends.
    std::string LineEndsText() const;
    // "UTF-8 BOM", "UTF-16LE", "UTF-16BE", "8-bit" for text that is not UTF-8, or "".
    std::string EncodingText() const;
};

inline constexpr std::string_view LineEndBytes(LineEnd end) {
    return end == LineEnd::CRLF ? std::string_view("\r\n", 2)
           : end == LineEnd::LF ? std::string_view("\n", 1)
                                : std::string_view();
}

}  // namespace tolvane
