#include "view/LegibleText.h"

namespace tolvane {
namespace {

constexpr char16_t kControlPictures = 0x2400;
constexpr char16_t kDeletePicture = 0x2421;

// The length of the valid UTF-8 sequence at the start of bytes, or 0 when there is none: an
// overlong form, a surrogate, a value past U+10FFFF or a sequence cut short all count as none.
std::size_t SequenceLength(std::string_view bytes) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) return 1;
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    if (bytes.size() < length) return 0;
    if (byte(1) < low || byte(1) > high) return 0;
    for (std::size_t i = 2; i < length; ++i) {
        if (byte(i) < 0x80 || byte(i) > 0xBF) return 0;
    }
    return length;
}

bool PlainAscii(std::string_view bytes) {
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte < 0x20 && byte != '\t') || byte >= 0x7F) return false;
    }
    return true;
}

QString Decode(std::string_view bytes, bool showControls) {
    if (PlainAscii(bytes))
        return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
    QString text;
    text.reserve(static_cast<qsizetype>(bytes.size()));
    while (!bytes.empty()) {
        // Runs of valid UTF-8 are decoded together; Qt's decoder is much faster than a loop.
        std::size_t run = 0;
        std::size_t length = 0;
        while (run < bytes.size() && (length = SequenceLength(bytes.substr(run))) > 0) {
            const auto c = static_cast<unsigned char>(bytes[run]);
            if (showControls && ((c < 0x20 && c != '\t') || c == 0x7F)) break;
            run += length;
        }
        if (run > 0) text += QString::fromUtf8(bytes.data(), static_cast<qsizetype>(run));
        if (run == bytes.size()) break;
        const auto c = static_cast<unsigned char>(bytes[run]);
        if (length > 0) {
            text += QChar(c == 0x7F ? kDeletePicture : static_cast<char16_t>(kControlPictures + c));
        } else {
            text += QChar(static_cast<char16_t>(c));  // Latin-1
        }
        bytes.remove_prefix(run + 1);
    }
    return text;
}

}  // namespace

QString LegibleText(std::string_view bytes) {
    return Decode(bytes, true);
}

QString ClipboardText(std::string_view bytes) {
    return Decode(bytes, false);
}

}  // namespace tolvane
