// The settings reader on arbitrary file contents. Input: a flags byte, the file's contents up to
// a NUL, then what to write back (a key number and a value). Every reader runs on the file: the
// values they return must be what their rules make of the stored text, and ParseLeadingInt must
// agree with a plain reading of the number. With flag bit 0, one known key is written (bit 1: as
// a number) and must read back as written while every other known key keeps its value.
#include <climits>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzSupport.h"
#include "app/SettingsFile.h"
#include "app/SettingsStore.h"

namespace tolvane::fuzz {
namespace {

struct Key {
    const char* section;
    const char* name;
};

// Every key the program reads or writes.
constexpr Key kKeys[] = {
    {"Font", "Name"},
    {"Font", "Size"},
    {"Main", "Tabspace"},
    {"Main", "TempDir"},
    {"Window", "Height"},
    {"Window", "Width"},
    {"Diff", "WorkHarder"},
    {"Diff", "IgnoreCase"},
    {"Diff", "IgnoreEmbeddedWhiteSpace"},
    {"Diff", "IgnoreOuterWhiteSpace"},
    {"Diff", "LineWindow"},
    {"Colors", "Background"},
    {"Colors", "Text"},
    {"Colors", "Excluded"},
    {"Colors", "Deleted"},
    {"Colors", "Added"},
    {"Colors", "ChangeFrom"},
    {"Colors", "ChangeTo"},
    {"Colors", "Edited"},
    {"Colors", "Selected"},
    {"Print", "TopMargin"},
    {"Print", "BottomMargin"},
    {"Print", "LeftMargin"},
    {"Print", "RightMargin"},
};
constexpr std::size_t kKeyCount = sizeof kKeys / sizeof kKeys[0];

// Never a stored value: values are read up to a line's end.
const std::string kAbsent = "\n(absent)\n";

bool IsBlank(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The number at the start of text, the way a person reads it, held at the int range's ends.
bool ReferenceLeadingInt(std::string_view text, int& value) {
    std::size_t i = 0;
    while (i < text.size() && IsBlank(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    if (i == text.size() || !IsDigit(text[i])) return false;
    long long magnitude = 0;
    for (; i < text.size() && IsDigit(text[i]); ++i) {
        if (magnitude <= static_cast<long long>(INT_MAX) + 1)
            magnitude = magnitude * 10 + (text[i] - '0');
    }
    const long long number = negative ? -magnitude : magnitude;
    value = number > INT_MAX ? INT_MAX : number < INT_MIN ? INT_MIN : static_cast<int>(number);
    return true;
}

void CheckParse(const std::string& text) {
    int expected = 12345;
    int actual = 12345;
    const bool expectedOk = ReferenceLeadingInt(text, expected);
    FUZZ_CHECK(ParseLeadingInt(text, actual) == expectedOk);
    FUZZ_CHECK(actual == expected);  // untouched when there is no number
}

// The stored values of all known keys, kAbsent for a missing one.
std::vector<std::string> Snapshot(const SettingsFile& file) {
    std::vector<std::string> values;
    for (const Key& key : kKeys)
        values.push_back(file.ReadString(key.section, key.name, kAbsent));
    return values;
}

int IntOf(const std::string& stored, int fallback) {
    int value = fallback;
    if (stored == kAbsent || !ReferenceLeadingInt(stored, value)) return fallback;
    return value;
}

std::string StringOf(const std::string& stored, const std::string& fallback) {
    return stored == kAbsent ? fallback : stored;
}

void CheckReaders(const SettingsFile& file) {
    const std::vector<std::string> stored = Snapshot(file);
    FUZZ_CHECK(Snapshot(file) == stored);  // nothing cached, nothing changed by reading
    for (std::size_t k = 0; k < kKeyCount; ++k) {
        if (stored[k] != kAbsent) CheckParse(stored[k]);
        FUZZ_CHECK(file.ReadInt(kKeys[k].section, kKeys[k].name, -7) == IntOf(stored[k], -7));
    }
    auto at = [&](const char* section, const char* name) -> const std::string& {
        for (std::size_t k = 0; k < kKeyCount; ++k) {
            if (std::string_view(kKeys[k].section) == section &&
                std::string_view(kKeys[k].name) == name)
                return stored[k];
        }
        std::abort();
    };

    const DocumentSettings settings = ReadDocumentSettings(file);
    FUZZ_CHECK(settings.fontName == StringOf(at("Font", "Name"), ""));
    if (!settings.fontName.empty() && settings.fontName != "(default)")
        FUZZ_CHECK(settings.fontSize == IntOf(at("Font", "Size"), 10));
    FUZZ_CHECK(settings.tabSpacing >= 1);
    FUZZ_CHECK(settings.tabSpacing == std::max(1, IntOf(at("Main", "Tabspace"), 8)));
    FUZZ_CHECK(settings.tempDir == StringOf(at("Main", "TempDir"), "/tmp"));
    FUZZ_CHECK(settings.windowHeight == IntOf(at("Window", "Height"), 0));
    FUZZ_CHECK(settings.windowWidth == IntOf(at("Window", "Width"), 0));
    FUZZ_CHECK(settings.options.workHarder ==
               ParseSettingsBool(StringOf(at("Diff", "WorkHarder"), "")));
    FUZZ_CHECK(settings.options.switches.ignoreCase ==
               ParseSettingsBool(StringOf(at("Diff", "IgnoreCase"), "")));
    FUZZ_CHECK(settings.options.lineWindow >= 100);
    FUZZ_CHECK(settings.options.lineWindow == std::max(100, IntOf(at("Diff", "LineWindow"), 250)));

    for (const bool palette256 : {false, true}) {
        const DisplayColors colors = LoadColors(file, palette256);
        const DisplayColors defaults = DefaultColors(palette256);
        for (int slot = 0; slot < kColorSlotCount; ++slot) {
            const std::string& text = stored[11 + static_cast<std::size_t>(slot)];
            const std::uint32_t expected = text == kAbsent || text.empty()
                                               ? defaults.values[slot]
                                               : static_cast<std::uint32_t>(IntOf(text, 0));
            FUZZ_CHECK(colors.values[slot] == expected);
        }
    }

    const PrintMargins margins = ReadPrintMargins(file);
    FUZZ_CHECK(margins.top == IntOf(at("Print", "TopMargin"), 500));
    FUZZ_CHECK(margins.bottom == IntOf(at("Print", "BottomMargin"), 500));
    FUZZ_CHECK(margins.left == IntOf(at("Print", "LeftMargin"), 500));
    FUZZ_CHECK(margins.right == IntOf(at("Print", "RightMargin"), 500));
}

// A value as the option pages write one: a name or a path, no blanks at its ends.
std::string PageValue(std::string_view raw) {
    static constexpr std::string_view kChars =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789/._- ";
    std::string value;
    for (char c : raw)
        value += kChars[static_cast<unsigned char>(c) % kChars.size()];
    while (!value.empty() && value.back() == ' ')
        value.pop_back();
    while (!value.empty() && value.front() == ' ')
        value.erase(value.begin());
    return value;
}

}  // namespace

void FuzzOneInput(InputReader& input) {
    const std::uint8_t flags = input.Byte();
    const std::string_view contents = input.TakeUntil('\0');
    CheckParse(std::string(contents.substr(0, 64)));

    const std::string path = (ScratchDir() / "TOLVANE.INI").string();
    WriteWholeFile(path, contents);
    const SettingsFile file(path);
    CheckReaders(file);

    if (flags & 1) {
        const std::size_t k = input.Byte() % kKeyCount;
        std::string value;
        bool written = false;
        const std::vector<std::string> before = Snapshot(file);
        if (flags & 2) {
            int number =
                static_cast<int>(static_cast<std::uint32_t>(input.Word()) << 16 | input.Word());
            written = file.WriteInt(kKeys[k].section, kKeys[k].name, number);
            value = std::to_string(number);
        } else {
            value = PageValue(input.Take(input.Byte() % 64));
            written = file.WriteString(kKeys[k].section, kKeys[k].name, value);
        }
        std::vector<std::string> after = Snapshot(file);
        if (written) {
            FUZZ_CHECK(after[k] == value);
            after[k] = before[k];
        }
        FUZZ_CHECK(after == before);  // the other keys keep their values
        CheckReaders(file);
    }
}

}  // namespace tolvane::fuzz
