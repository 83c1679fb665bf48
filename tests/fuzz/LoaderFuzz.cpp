// The file loader and the comparison key on arbitrary bytes. The first byte picks the three key
// switches (bits 0-2) and whether the bytes are also loaded from a file on disk (bit 3); the rest
// is the file. The loaded lines and their ends must be the ones the loading rules give, read
// straight off the bytes here, and the store must hold exactly the bytes read (UTF-16 decoded,
// which encodes back to the same bytes); every line's key must be the reference engine's key,
// whatever key the builder made before.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzSupport.h"
#include "engine/ComparisonKey.h"
#include "engine/LoadedFile.h"
#include "engine/ReferenceEngine.h"
#include "engine/TextDecoding.h"

namespace tolvane::fuzz {
namespace {

struct ExpectedLine {
    std::string text;
    LineEnd end;
};

bool IsUtf16(std::string_view bytes) {
    return bytes.size() >= 2 && ((bytes[0] == '\xFF' && bytes[1] == '\xFE') ||
                                 (bytes[0] == '\xFE' && bytes[1] == '\xFF'));
}

// The lines the loading rules make of text (after any byte-order mark), or nothing when the
// text is refused.
std::optional<std::vector<ExpectedLine>> ExpectedLines(std::string_view text) {
    if (text.find('\0') != std::string_view::npos) return std::nullopt;
    std::vector<ExpectedLine> lines;
    while (!text.empty()) {
        const std::size_t lf = text.find('\n');
        if (lf == std::string_view::npos) {
            lines.push_back({std::string(text), LineEnd::None});  // a CR here is data
            break;
        }
        std::string_view line = text.substr(0, lf);
        LineEnd end = LineEnd::LF;
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
            end = LineEnd::CRLF;
        }
        lines.push_back({std::string(line), end});
        text.remove_prefix(lf + 1);
    }
    return lines;
}

// What the file's lines are read from: the bytes behind a UTF-8 mark, or the UTF-16 decoded.
std::optional<std::string> ExpectedText(std::string_view bytes) {
    if (bytes.substr(0, 3) == kUtf8Mark) return std::string(bytes.substr(3));
    if (!IsUtf16(bytes)) return std::string(bytes);
    std::string text;
    if (!DecodeUtf16(bytes.substr(2), bytes[0] == '\xFE', text)) return std::nullopt;
    // Decoding loses nothing: encoding gives the units back.
    std::string units;
    EncodeUtf16(text, bytes[0] == '\xFE', units);
    FUZZ_CHECK(units == bytes.substr(2));
    return text;
}

void CheckLoaded(const LoadedFile& file, std::string_view bytes,
                 const std::vector<ExpectedLine>& expected) {
    FUZZ_CHECK(file.HasStore());
    FUZZ_CHECK(file.LineCount() == expected.size());
    for (std::uint32_t i = 0; i < file.LineCount(); ++i) {
        FUZZ_CHECK(file.Line(i) == expected[i].text);
        FUZZ_CHECK(file.EndOf(i) == expected[i].end);
        FUZZ_CHECK(expected[i].end != LineEnd::None || i + 1 == file.LineCount());
    }
    // The store keeps the bytes as they were read; UTF-16 is kept decoded.
    if (!IsUtf16(bytes)) FUZZ_CHECK(file.store->ToString() == bytes);
}

void CheckKeys(const LoadedFile& file, KeySwitches switches) {
    ComparisonOptions options;
    options.switches = switches;
    ComparisonKeyBuilder reused(switches);
    for (std::uint32_t i = 0; i < file.LineCount(); ++i) {
        const std::string_view text = file.Line(i);
        const std::string key(reused.MakeComparisonKey(text));
        FUZZ_CHECK(key == reference::ReferenceComparisonKey(text, options));
        if (!switches.Any()) FUZZ_CHECK(key == text);
        // A builder's earlier keys never show through in a later one.
        ComparisonKeyBuilder fresh(switches);
        FUZZ_CHECK(fresh.MakeComparisonKey(text) == key);
        if (switches.ignoreCase) {
            std::string upper(text);
            for (char& c : upper) {
                if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
            }
            FUZZ_CHECK(fresh.MakeComparisonKey(upper) == key);
        }
    }
}

}  // namespace

void FuzzOneInput(InputReader& input) {
    const std::uint8_t flags = input.Byte();
    const std::string_view bytes = input.Rest();
    const KeySwitches switches{(flags & 1) != 0, (flags & 2) != 0, (flags & 4) != 0};

    const std::optional<std::string> text = ExpectedText(bytes);
    const std::optional<std::vector<ExpectedLine>> expected =
        text ? ExpectedLines(*text) : std::nullopt;
    LoadedFile file;
    std::string message;
    const bool loaded = file.LoadBytes(bytes, "fuzz input", message);
    FUZZ_CHECK(loaded == expected.has_value());
    if (loaded) {
        CheckLoaded(file, bytes, *expected);
        CheckKeys(file, switches);
    } else {
        FUZZ_CHECK(!file.HasStore());
        FUZZ_CHECK(file.LineCount() == 0);
        FUZZ_CHECK(message.find("fuzz input") != std::string::npos);
    }

    if (flags & 8) {
        // The same bytes read from disk load the same, or fail the same.
        const std::string path = (ScratchDir() / "input").string();
        WriteWholeFile(path, bytes);
        LoadedFile fromDisk;
        std::string diskMessage;
        FUZZ_CHECK(fromDisk.Load(path, diskMessage) == loaded);
        if (loaded)
            CheckLoaded(fromDisk, bytes, *expected);
        else
            FUZZ_CHECK(diskMessage.find(path) != std::string::npos);
    }
}

}  // namespace tolvane::fuzz
