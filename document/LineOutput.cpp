/*
 * Sends lines to an output file in the chosen encoding, with the byte-order mark written on
 * construction, before any text. A missing line end is only remembered, and the next Begin
 * supplies it, so Begin must come before each line's first Put.
 */
#include "document/LineOutput.h"

#include "engine/TextDecoding.h"

namespace tolvane {

// Both arguments are kept by reference and must outlive this object.
LineOutput::LineOutput(OutputFile& out, const OutputFormat& format) : out_(out), format_(format) {
    switch (format.encoding) {
        case TextEncoding::Utf8Bom:
            out_.Write(kUtf8Mark);
            break;
        case TextEncoding::Utf16LE:
            out_.Write("\xFF\xFE");
            break;
        case TextEncoding::Utf16BE:
            out_.Write("\xFE\xFF");
            break;
        case TextEncoding::Bytes:
            break;
    }
}

void LineOutput::Begin() {
    if (pendingEnd_) Put(LineEndBytes(format_.ownEnd));
    pendingEnd_ = false;
}

void LineOutput::Put(std::string_view bytes) {
    if (format_.encoding != TextEncoding::Utf16LE && format_.encoding != TextEncoding::Utf16BE) {
        out_.Write(bytes);
        return;
    }
    encoded_.clear();
    EncodeUtf16(bytes, format_.encoding == TextEncoding::Utf16BE, encoded_);
    out_.Write(encoded_);
}

void LineOutput::End(LineEnd end) {
    if (end == LineEnd::None) {
        // Nothing is written yet: if no line follows, the output too stops without a final
        // newline.
        pendingEnd_ = true;
    } else {
        Put(LineEndBytes(end));
    }
}

void LineOutput::Line(std::string_view text) {
    Begin();
    Put(text);
    End(format_.ownEnd);
}

}  // namespace tolvane
