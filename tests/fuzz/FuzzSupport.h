// Shared pieces of the fuzz targets: the one function each target defines, a check that aborts
// (so libFuzzer and the replayer both stop on it), a reader of the input bytes, small files
// loaded from it, a scratch folder per process, and a document host that only records what the
// document shows.
#pragma once

#include "engine/ComparisonOptions.h"

#include <unistd.h>

#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "document/NullHost.h"
#include "engine/LoadedFile.h"

// A violated property: say which, then abort so the input is kept as a crash.
#define FUZZ_CHECK(condition)                                                          \
    do {                                                                               \
        if (!(condition)) {                                                            \
            std::fprintf(stderr, "%s:%d: fuzz check failed: %s\n", __FILE__, __LINE__, \
                         #condition);                                                  \
            std::abort();                                                              \
        }                                                                              \
    } while (0)

namespace tolvane::fuzz {

// Takes the input from the front; past the end every read gives zeros, so any input is valid.
class InputReader {
public:
    InputReader(const std::uint8_t* data, std::size_t size)
        : bytes_(reinterpret_cast<const char*>(data), size) {}

    bool Empty() const { return bytes_.empty(); }
    std::uint8_t Byte() {
        if (bytes_.empty()) return 0;
        const auto b = static_cast<std::uint8_t>(bytes_.front());
        bytes_.remove_prefix(1);
        return b;
    }
    std::uint16_t Word() {
        const std::uint16_t high = Byte();
        return static_cast<std::uint16_t>(high << 8 | Byte());
    }
    std::string_view Take(std::size_t n) {
        const std::string_view piece = bytes_.substr(0, n);
        bytes_.remove_prefix(piece.size());
        return piece;
    }
    // Up to (not including) the next separator, which is consumed; the rest when there is none.
    std::string_view TakeUntil(char separator) {
        const std::size_t at = bytes_.find(separator);
        const std::string_view piece = bytes_.substr(0, at);
        bytes_.remove_prefix(at == std::string_view::npos ? bytes_.size() : at + 1);
        return piece;
    }
    std::string_view Rest() {
        const std::string_view rest = bytes_;
        bytes_ = {};
        return rest;
    }

    // The comparison options a run takes from its first three bytes: work harder and the
    // three switches, then a line window of 0 to 300.
    ComparisonOptions Options() {
        const std::uint8_t flags = Byte();
        ComparisonOptions options;
        options.workHarder = (flags & 1) != 0;
        options.switches.ignoreOuterWhiteSpace = (flags & 2) != 0;
        options.switches.ignoreEmbeddedWhiteSpace = (flags & 4) != 0;
        options.switches.ignoreCase = (flags & 8) != 0;
        options.lineWindow = Word() % 301;
        return options;
    }

private:
    std::string_view bytes_;
};

// The target's run on one input, which FuzzEntry.cpp hands over as a reader; a violated
// property aborts through FUZZ_CHECK, and an input a target passes over simply returns.
void FuzzOneInput(InputReader& input);

// Files longer than this are passed over, so that a run stays fast.
inline constexpr std::uint32_t kMaxLines = 64;

// One file of the input, to be loaded into `file` under `name`.
struct InputFile {
    std::string_view bytes;
    const char* name;
    LoadedFile& file;
};

// Loads the files in order; false, for the input to be passed over, when one is refused (the
// rest are then not loaded) or when any holds more than kMaxLines lines.
inline bool LoadSmallFiles(std::initializer_list<InputFile> files) {
    std::string message;
    for (const InputFile& input : files)
        if (!input.file.LoadBytes(input.bytes, input.name, message)) return false;
    for (const InputFile& input : files)
        if (input.file.LineCount() > kMaxLines) return false;
    return true;
}

inline std::vector<std::string> LinesOf(const LoadedFile& file) {
    std::vector<std::string> lines;
    for (std::uint32_t i = 0; i < file.LineCount(); ++i)
        lines.emplace_back(file.Line(i));
    return lines;
}

// A folder of this process's own, removed at exit (an aborted run leaves it behind: under
// $TOLVANE_FUZZ_SCRATCH when set, which bench/fuzz.sh empties after a run). Otherwise
// memory-backed when /dev/shm is there, since some targets write and sync a file on every run.
inline const std::filesystem::path& ScratchDir() {
    struct Dir {
        Dir() {
            std::error_code ec;
            std::filesystem::path base = "/dev/shm";
            if (const char* named = std::getenv("TOLVANE_FUZZ_SCRATCH"); named && *named) {
                base = named;
                std::filesystem::create_directories(base, ec);
            } else if (!std::filesystem::is_directory(base, ec) ||
                       ::access(base.c_str(), W_OK) != 0) {
                base = std::filesystem::temp_directory_path();
            }
            std::string pattern = (base / "tolvane-fuzz-XXXXXX").string();
            if (!::mkdtemp(pattern.data())) std::abort();
            path = pattern;
        }
        ~Dir() {
            std::error_code ignored;
            std::filesystem::remove_all(path, ignored);
        }
        std::filesystem::path path;
    };
    static const Dir dir;
    return dir.path;
}

inline void WriteWholeFile(const std::string& path, std::string_view bytes) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    FUZZ_CHECK(f != nullptr);
    if (!bytes.empty()) FUZZ_CHECK(std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size());
    FUZZ_CHECK(std::fclose(f) == 0);
}

inline std::string ReadWholeFile(const std::string& path) {
    std::string text;
    std::FILE* f = std::fopen(path.c_str(), "rb");
    FUZZ_CHECK(f != nullptr);
    char buffer[65536];
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, f)) > 0;)
        text.append(buffer, got);
    std::fclose(f);
    return text;
}

// Lines of loaded text: each ends at a line feed, which is dropped.
inline std::vector<std::string> SplitLines(std::string_view text) {
    std::vector<std::string> lines;
    while (!text.empty()) {
        const std::size_t lf = text.find('\n');
        lines.emplace_back(text.substr(0, lf));
        text.remove_prefix(lf == std::string_view::npos ? text.size() : lf + 1);
    }
    return lines;
}

// A line number: mostly small, now and then one at the ends of the int range.
inline int LineNumber(InputReader& input) {
    const std::uint16_t word = input.Word();
    if (word == 0x7FFF) return INT_MAX;
    if (word == 0x8000) return INT_MIN;
    return static_cast<std::int16_t>(word);
}

// The document's host in the fuzz targets: nothing to show on, the block edit's text kept.
class QuietHost : public NullHost {
public:
    void BeginBlockEdit(const std::string& text) override { blockEdit = text; }

    std::string blockEdit;
};

}  // namespace tolvane::fuzz
