/*
 * Turns the counted line ends and the encoding into short labels, empty when there is nothing to
 * name.
 */
#include "engine/TextFormat.h"

namespace tolvane {

std::string TextFormat::LineEndsText() const {
    // Tested first, since either test below would also hold for mixed ends.
    if (lfEnds > 0 && crlfEnds > 0) return "mixed";
    if (crlfEnds > 0) return "CRLF";
    if (lfEnds > 0) return "LF";
    return "";
}

std::string TextFormat::EncodingText() const {
    switch (encoding) {
        case TextEncoding::Utf8Bom:
            return "UTF-8 BOM";
        case TextEncoding::Utf16LE:
            return "UTF-16LE";
        case TextEncoding::Utf16BE:
            return "UTF-16BE";
        case TextEncoding::Bytes:
            break;
    }
    return validUtf8 ? "" : "8-bit";
}

}  // namespace tolvane
