// The file loader and the comparison key on arbitrary bytes. The first byte picks the three key
// switches (bits 0-2) and whether the bytes are also loaded from a file on disk (bit 3); the rest
// is the file. The loaded lines must be the ones the text-mode rules give, read straight off the
// bytes here, and the store must hold exactly them; every line's key must be the reference
// engine's key, whatever key the builder made before.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzSupport.h"
#include "engine/ComparisonKey.h"
#include "engine/LoadedFile.h"
#include "engine/ReferenceEngine.h"

namespace tolvane::fuzz {
namespace {

// The lines the text-mode rules make of bytes, or nothing when the bytes are refused.
std::optional<std::vector<std::string>> ExpectedLines(std::string_view bytes) {
    bytes = bytes.substr(0, bytes.find('\x1A'));
    if (bytes.find('\0') != std::string_view::npos) return std::nullopt;
    std::vector<std::string> lines;
    while (!bytes.empty()) {
        const std::size_t lf = bytes.find('\n');
        if (lf == std::string_view::npos) {
            lines.emplace_back(bytes);  // unterminated: a CR here is data
            break;
        }
        std::string_view line = bytes.substr(0, lf);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.emplace_back(line);
        bytes.remove_prefix(lf + 1);
    }
    return lines;
}

void CheckLoaded(const LoadedFile& file, const std::vector<std::string>& expected) {
    FUZZ_CHECK(file.HasStore());
    FUZZ_CHECK(file.LineCount() == expected.size());
    FUZZ_CHECK(file.lines.size() == expected.size());
    std::string joined;
    for (std::uint32_t i = 0; i < file.LineCount(); ++i) {
        FUZZ_CHECK(file.Line(i) == expected[i]);
        joined += expected[i];
        joined += '\n';
    }
    FUZZ_CHECK(file.store->ToString() == joined);
    // Walking the store line by line gives the same lines, then ends.
    file.store->Rewind();
    std::string_view line;
    std::size_t walked = 0;
    while (file.store->NextLine(line, false)) {
        FUZZ_CHECK(walked < expected.size());
        FUZZ_CHECK(line == expected[walked]);
        ++walked;
    }
    FUZZ_CHECK(walked == expected.size());
    FUZZ_CHECK(file.store->AtEnd());
    file.store->Rewind();
}

void CheckKeys(const LoadedFile& file, KeySwitches switches) {
    ComparisonOptions options;
    options.ignoreOuterWhiteSpace = switches.ignoreOuterWhiteSpace;
    options.ignoreEmbeddedWhiteSpace = switches.ignoreEmbeddedWhiteSpace;
    options.ignoreCase = switches.ignoreCase;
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
}  // namespace tolvane::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tolvane;
    using namespace tolvane::fuzz;
    InputReader input(data, size);
    const std::uint8_t flags = input.Byte();
    const std::string_view bytes = input.Rest();
    const KeySwitches switches{(flags & 1) != 0, (flags & 2) != 0, (flags & 4) != 0};

    const std::optional<std::vector<std::string>> expected = ExpectedLines(bytes);
    LoadedFile file;
    std::string message;
    const bool loaded = file.LoadBytes(bytes, "fuzz input", message);
    FUZZ_CHECK(loaded == expected.has_value());
    if (loaded) {
        CheckLoaded(file, *expected);
        CheckKeys(file, switches);
    } else {
        FUZZ_CHECK(!file.HasStore());
        FUZZ_CHECK(file.LineCount() == 0 && file.lines.empty());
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
            CheckLoaded(fromDisk, *expected);
        else
            FUZZ_CHECK(diskMessage.find(path) != std::string::npos);
    }
    return 0;
}
