/*
 * Recognizes byte-order marks, converts between UTF-16 and UTF-8, and checks whether text is
 * UTF-8. Both conversions work one character at a time: DecodeUtf16 joins surrogate pairs and
 * writes through PutUtf8, while EncodeUtf16 reads through ReadUtf8 and writes units through
 * PutUnit. ReadUtf8 also decides for IsUtf8, so the check and the encoder agree on what a sequence
 * is. Nothing here keeps state between calls.
 */
#include "engine/TextDecoding.h"

#include <cstdint>

namespace tolvane {
namespace {

// Picks the length by value: U+20AC is below 0x10000 and becomes E2 82 AC. Surrogate values are
// not filtered out; they take the three-byte branch, which ReadUtf8 reverses.
void PutUtf8(char32_t c, std::string& out) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

void PutUnit(std::uint16_t unit, bool bigEndian, std::string& out) {
    const char high = static_cast<char>(unit >> 8);
    const char low = static_cast<char>(unit & 0xFF);
    out.push_back(bigEndian ? high : low);
    out.push_back(bigEndian ? low : high);
}

// Reads one UTF-8 sequence at text[i]; returns its length (0 when none starts there) and sets c.
// Overlong forms and values past U+10FFFF are not sequences; surrogate values are.
std::size_t ReadUtf8(std::string_view text, std::size_t i, char32_t& c) {
    const auto b0 = static_cast<unsigned char>(text[i]);
    if (b0 < 0x80) {
        c = b0;
        return 1;
    }
    std::size_t length = 0;
    // The smallest value that needs this length; a smaller result is an overlong form, as with C0
    // 80, which would give 0.
    char32_t min = 0;
    if ((b0 & 0xE0) == 0xC0) {
        length = 2;
        c = b0 & 0x1F;
        min = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        length = 3;
        c = b0 & 0x0F;
        min = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        length = 4;
        c = b0 & 0x07;
        min = 0x10000;
    } else {
        return 0;
    }
    // Checked before the loop reads further bytes, so a sequence cut off by the end of text counts
    // as none.
    if (i + length > text.size()) return 0;
    for (std::size_t k = 1; k < length; ++k) {
        const auto b = static_cast<unsigned char>(text[i + k]);
        if ((b & 0xC0) != 0x80) return 0;
        c = (c << 6) | (b & 0x3F);
    }
    if (c < min || c > 0x10FFFF) return 0;
    return length;
}

}  // namespace

TextEncoding DetectEncoding(std::string_view head, std::size_t& markLength) {
    markLength = 0;
    if (head.substr(0, 3) == kUtf8Mark) {
        markLength = 3;
        return TextEncoding::Utf8Bom;
    }
    if (head.size() >= 2) {
        const auto b0 = static_cast<unsigned char>(head[0]);
        const auto b1 = static_cast<unsigned char>(head[1]);
        markLength = 2;
        if (b0 == 0xFF && b1 == 0xFE) return TextEncoding::Utf16LE;
        if (b0 == 0xFE && b1 == 0xFF) return TextEncoding::Utf16BE;
        markLength = 0;
    }
    return TextEncoding::Bytes;
}

bool DecodeUtf16(std::string_view bytes, bool bigEndian, std::string& utf8) {
    if (bytes.size() % 2 != 0) return false;
    utf8.clear();
    utf8.reserve(bytes.size() / 2 * 3 / 2 + 16);
    const std::size_t units = bytes.size() / 2;
    auto unitAt = [&](std::size_t u) -> std::uint16_t {
        const auto a = static_cast<unsigned char>(bytes[2 * u]);
        const auto b = static_cast<unsigned char>(bytes[2 * u + 1]);
        return bigEndian ? static_cast<std::uint16_t>((a << 8) | b)
                         : static_cast<std::uint16_t>((b << 8) | a);
    };
    for (std::size_t u = 0; u < units; ++u) {
        const std::uint16_t unit = unitAt(u);
        if (unit >= 0xD800 && unit < 0xDC00 && u + 1 < units) {
            const std::uint16_t next = unitAt(u + 1);
            if (next >= 0xDC00 && next < 0xE000) {
                // Each half gives ten bits: D83D DE00 becomes 0x10000 + (0x3D << 10) + 0x200 =
                // 0x1F600. The extra step of u passes over the low half.
                PutUtf8(0x10000 + ((char32_t(unit) - 0xD800) << 10) + (next - 0xDC00), utf8);
                ++u;
                continue;
            }
        }
        PutUtf8(unit, utf8);  // an unpaired surrogate keeps its value
    }
    return true;
}

// Appends to out without clearing it, unlike DecodeUtf16, so whatever the caller put there first
// stays in front.
void EncodeUtf16(std::string_view utf8, bool bigEndian, std::string& out) {
    out.reserve(out.size() + utf8.size() * 2);
    for (std::size_t i = 0; i < utf8.size();) {
        char32_t c = 0;
        std::size_t length = ReadUtf8(utf8, i, c);
        if (length == 0) {
            // ReadUtf8 may have left a partial value in c, so it is set anew: a lone E9 becomes
            // the unit 00E9, and reading goes on at the next byte.
            c = static_cast<unsigned char>(utf8[i]);
            length = 1;
        }
        if (c >= 0x10000) {
            c -= 0x10000;
            PutUnit(static_cast<std::uint16_t>(0xD800 + (c >> 10)), bigEndian, out);
            PutUnit(static_cast<std::uint16_t>(0xDC00 + (c & 0x3FF)), bigEndian, out);
        } else {
            PutUnit(static_cast<std::uint16_t>(c), bigEndian, out);
        }
        i += length;
    }
}

bool IsUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        // Runs of ASCII are the common case: eight bytes at a time.
        while (i + 8 <= text.size()) {
            std::uint64_t word;
            __builtin_memcpy(&word, text.data() + i, 8);
            // A byte from 0x80 up has its top bit set, whatever the byte order of word; ReadUtf8
            // then takes over from the start of these eight bytes.
            if (word & 0x8080808080808080ull) break;
            i += 8;
        }
        // The fast loop can stop exactly at the end of text, where ReadUtf8 would have no byte to
        // read.
        if (i >= text.size()) break;
        char32_t c = 0;
        const std::size_t length = ReadUtf8(text, i, c);
        if (length == 0) return false;
        i += length;
    }
    return true;
}

}  // namespace tolvane
