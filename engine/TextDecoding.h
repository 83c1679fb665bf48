// Byte-order marks and UTF-16. A file that starts with a UTF-16 mark is turned into UTF-8 for
// comparing and showing, and text is turned back into the file's encoding when it is written.
// Every UTF-16 unit survives the round trip: an unpaired surrogate becomes the three bytes that
// would encode its value, and those three bytes become it again.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "engine/TextFormat.h"

namespace tolvane {

// The encoding that the file's first bytes announce, and the length of its byte-order mark.
TextEncoding DetectEncoding(std::string_view head, std::size_t& markLength);

// Decodes UTF-16 units (without the mark) into UTF-8; false when the byte count is odd.
bool DecodeUtf16(std::string_view bytes, bool bigEndian, std::string& utf8);

// Encodes UTF-8 text as UTF-16 units. A byte that is not part of a UTF-8 sequence stands for the
// character of its value (as in Latin-1), so no byte is dropped.
void EncodeUtf16(std::string_view utf8, bool bigEndian, std::string& out);

// Whether text is UTF-8 throughout (surrogate values allowed, as DecodeUtf16 makes them).
bool IsUtf8(std::string_view text);

inline constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

}  // namespace tolvane
