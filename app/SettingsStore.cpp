/*
 * Translates between the text values of a SettingsFile and the typed settings the program works
 * with: document options, colors, print margins, left-out folders and recent comparisons. Nothing
 * is kept here; the SettingsFile passed in is the only state, so a read after a successful write
 * sees the new value. Reads supply the default for an absent key and, for a few numbers, a lower
 * bound. Recent comparisons need an encoding of their own, because one value holds switches and
 * several file names, and its writer and parser must change together.
 */
#include "app/SettingsStore.h"

#include <algorithm>
#include <array>

#include "document/SettingsLimits.h"
#include "folder/FolderRules.h"

namespace tolvane {
namespace {

// Indexed by color slot, so the order must match the slots: colors.values[3] is stored as
// "Deleted". A slot added without a name here would leave a null pointer at the end of the array.
constexpr std::array<const char*, kColorSlotCount> kColorKeys = {
    "Background", "Text",     "Excluded", "Deleted", "Added",
    "ChangeFrom", "ChangeTo", "Edited",   "Selected"};

// The fallback is text and goes through the same parsing as a stored value, so "" and "false" both
// mean off.
bool ReadBool(const SettingsFile& file, const char* key, const char* fallback) {
    return ParseSettingsBool(file.ReadString("Diff", key, fallback));
}

std::string BoolText(bool value) {
    return value ? "true" : "false";
}

constexpr int kRecentKeys = 8;

std::string RecentKey(int number) {
    return "Run" + std::to_string(number);
}

// Names may hold any byte but NUL: the separator, the escape, line breaks and other control
// bytes are written as %XX, and so is a blank or quote at the end of the value, which the
// profile rules would take off.
std::string Escaped(const std::string& name, bool endsValue) {
    static const char* const kHex = "0123456789ABCDEF";
    std::string out;
    for (std::size_t i = 0; i < name.size(); ++i) {
        // Unsigned, so that bytes from 0x80 up, as in UTF-8 names, do not compare as negative and
        // get escaped as control bytes; it also keeps the indexes into kHex within 0 to 15.
        const auto byte = static_cast<unsigned char>(name[i]);
        const bool last = endsValue && i + 1 == name.size();
        // As the last name, "a|b " becomes "a%7Cb%20"; before another name its blank stays, since
        // a '|' follows it.
        if (byte == '%' || byte == '|' || byte < 0x20 || byte == 0x7F ||
            (last && (byte == ' ' || byte == '"'))) {
            out += '%';
            out += kHex[byte >> 4];
            out += kHex[byte & 0xF];
        } else {
            out += name[i];
        }
    }
    return out;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Undoes Escaped in one pass: "%7C" gives 7 * 16 + 12 = 124, the '|'. Decoded text is not looked
// at again, so "%2541" gives "%41" and not "A". A '%' without two hex digits behind it is kept as
// it stands, as in "100%".
std::string Unescaped(const std::string& field) {
    std::string out;
    for (std::size_t i = 0; i < field.size(); ++i) {
        if (field[i] == '%' && i + 2 < field.size() && HexDigit(field[i + 1]) >= 0 &&
            HexDigit(field[i + 2]) >= 0) {
            out += static_cast<char>(HexDigit(field[i + 1]) * 16 + HexDigit(field[i + 2]));
            i += 2;
        } else {
            out += field[i];
        }
    }
    return out;
}

// Builds "-w -c|first|second". With no switch on, the value starts with the '|', so the names are
// always the fields after the first.
std::string RecentValue(const RunRecord& run) {
    std::string value;
    const KeySwitches& s = run.switches;
    for (const auto& [on, option] :
         {std::pair{s.ignoreOuterWhiteSpace, "-w"}, std::pair{s.ignoreEmbeddedWhiteSpace, "-e"},
          std::pair{s.ignoreCase, "-c"}}) {
        if (!on) continue;
        if (!value.empty()) value += ' ';
        value += option;
    }
    for (std::size_t i = 0; i < run.names.size(); ++i) {
        value += '|';
        value += Escaped(run.names[i], i + 1 == run.names.size());
    }
    return value;
}

// Splits at the bars before unescaping, so a bar inside a name, written as %7C, does not divide
// it. Accepts the switches and two or three names; an empty value has one field and is refused. On
// false, run may be partly filled and must be dropped.
bool ParseRecentValue(const std::string& value, RunRecord& run) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (std::size_t bar = value.find('|'); bar != std::string::npos;
         bar = value.find('|', start)) {
        fields.push_back(value.substr(start, bar - start));
        start = bar + 1;
    }
    fields.push_back(value.substr(start));
    if (fields.size() != 3 && fields.size() != 4) return false;
    const std::string& switches = fields[0];
    run.switches.ignoreOuterWhiteSpace = switches.find("-w") != std::string::npos;
    run.switches.ignoreEmbeddedWhiteSpace = switches.find("-e") != std::string::npos;
    run.switches.ignoreCase = switches.find("-c") != std::string::npos;
    run.names.clear();
    for (std::size_t i = 1; i < fields.size(); ++i) {
        if (fields[i].empty()) return false;
        run.names.push_back(Unescaped(fields[i]));
    }
    return true;
}

}  // namespace

// Exactly these four spellings are true; anything else, "TRUE" and "1" included, reads as false.
bool ParseSettingsBool(const std::string& text) {
    return text == "true" || text == "True" || text == "yes" || text == "Yes";
}

DocumentSettings ReadDocumentSettings(const SettingsFile& file) {
    DocumentSettings settings;
    settings.fontName = file.ReadString("Font", "Name", "");
    // "(default)" chooses no font, so its size is not looked at either.
    if (!settings.fontName.empty() && settings.fontName != kDefaultFontName)
        settings.fontSize = file.ReadInt("Font", "Size", 10);
    // Tab expansion needs a tab width of at least one character.
    settings.tabSpacing = std::max(kMinTabSpacing, file.ReadInt("Main", "Tabspace", 8));
    settings.tempDir = file.ReadString("Main", "TempDir", settings.tempDir);
    // 0 stands for a size that was never stored.
    settings.windowHeight = file.ReadInt("Window", "Height", 0);
    settings.windowWidth = file.ReadInt("Window", "Width", 0);
    ComparisonOptions& options = settings.options;
    options.workHarder = ReadBool(file, "WorkHarder", "");
    options.switches.ignoreCase = ReadBool(file, "IgnoreCase", "false");
    options.switches.ignoreEmbeddedWhiteSpace = ReadBool(file, "IgnoreEmbeddedWhiteSpace", "false");
    options.switches.ignoreOuterWhiteSpace = ReadBool(file, "IgnoreOuterWhiteSpace", "false");
    options.lineWindow = std::max(kMinLineWindow, file.ReadInt("Diff", "LineWindow", 250));
    return settings;
}

DisplayColors LoadColors(const SettingsFile& file, bool palette256, bool dark) {
    DisplayColors colors = DefaultColors(palette256, dark);
    for (int slot = 0; slot < kColorSlotCount; ++slot) {
        const std::string text = file.ReadString("Colors", kColorKeys[slot], "");
        if (text.empty()) continue;
        int value = 0;
        ParseLeadingInt(text, value);  // text without digits reads as 0
        // WriteFontAndColors stores the value as a signed number, so one with the top bit set is
        // negative in the file: 0xFFFFFFFF is written as -1, and this cast turns it back.
        colors.values[slot] = static_cast<std::uint32_t>(value);
    }
    return colors;
}

void WriteFontAndColors(const SettingsFile& file, const std::string& fontName, int fontSize,
                        const DisplayColors& colors) {
    if (fontName != kDefaultFontName) {
        file.WriteString("Font", "Name", fontName);
        file.WriteInt("Font", "Size", fontSize);
    }
    for (int slot = 0; slot < kColorSlotCount; ++slot)
        file.WriteInt("Colors", kColorKeys[slot], static_cast<int>(colors.values[slot]));
}

// The typed tab spacing and line window are stored as they are; ReadDocumentSettings raises them
// to their minimum when it reads them. Each call below saves the whole file, so a failure midway
// leaves the earlier keys stored.
void WriteSettingsPage(const SettingsFile& file, const SettingsPageValues& values) {
    file.WriteInt("Main", "Tabspace", values.tabSpacingTyped);
    file.WriteString("Main", "TempDir", values.tempDir);
    file.WriteInt("Window", "Height", values.windowHeight);
    file.WriteInt("Window", "Width", values.windowWidth);
    file.WriteInt("Diff", "LineWindow", values.lineWindowTyped);
    file.WriteString("Diff", "WorkHarder", BoolText(values.workHarder));
    file.WriteString("Diff", "IgnoreCase", BoolText(values.switches.ignoreCase));
    file.WriteString("Diff", "IgnoreEmbeddedWhiteSpace",
                     BoolText(values.switches.ignoreEmbeddedWhiteSpace));
    file.WriteString("Diff", "IgnoreOuterWhitespace",
                     BoolText(values.switches.ignoreOuterWhiteSpace));
}

std::vector<std::string> ReadLeftOutFolders(const SettingsFile& file) {
    std::string fallback;
    for (const std::string& name : DefaultLeftOutFolders())
        fallback += (fallback.empty() ? "" : " ") + name;
    const std::string value = file.ReadString("Folders", "LeftOut", fallback);
    std::vector<std::string> names;
    std::size_t start = 0;
    while (start < value.size()) {
        // At the last name find gives npos, which min turns into the end of the text. Blanks in a
        // row give no empty names: "a  b" yields "a" and "b". A folder name that holds a blank
        // cannot be written in this list.
        const std::size_t blank = std::min(value.find(' ', start), value.size());
        if (blank > start) names.push_back(value.substr(start, blank - start));
        start = blank + 1;
    }
    return names;
}

// The margins a new PrintMargins starts with serve as the defaults; stored numbers are taken
// without a range check.
PrintMargins ReadPrintMargins(const SettingsFile& file) {
    PrintMargins margins;
    margins.top = file.ReadInt("Print", "TopMargin", margins.top);
    margins.bottom = file.ReadInt("Print", "BottomMargin", margins.bottom);
    margins.left = file.ReadInt("Print", "LeftMargin", margins.left);
    margins.right = file.ReadInt("Print", "RightMargin", margins.right);
    return margins;
}

void WritePrintMargins(const SettingsFile& file, const PrintMargins& margins) {
    file.WriteInt("Print", "TopMargin", margins.top);
    file.WriteInt("Print", "BottomMargin", margins.bottom);
    file.WriteInt("Print", "LeftMargin", margins.left);
    file.WriteInt("Print", "RightMargin", margins.right);
}

// Keys that are absent, empty or malformed are skipped, so the list closes up over gaps: with only
// Run1 and Run3 valid, Run3 becomes the second entry.
std::vector<RunRecord> ReadRecentComparisons(const SettingsFile& file) {
    std::vector<RunRecord> runs;
    for (int number = 1; number <= kRecentKeys; ++number) {
        RunRecord run;
        if (ParseRecentValue(file.ReadString("Recent", RecentKey(number).c_str(), ""), run))
            runs.push_back(run);
    }
    return runs;
}

void WriteRecentComparisons(const SettingsFile& file, const std::vector<RunRecord>& runs) {
    for (int number = 1; number <= kRecentKeys; ++number) {
        const auto index = static_cast<std::size_t>(number - 1);
        const std::string key = RecentKey(number);
        // Keys past the end of a shorter list are emptied, or old runs would come back on the next
        // read. Runs beyond kRecentKeys are not stored.
        const std::string value = index < runs.size() ? RecentValue(runs[index]) : "";
        // Each write stores the whole file: keys that stay as they are are not written.
        if (file.ReadString("Recent", key.c_str(), "") != value)
            file.WriteString("Recent", key.c_str(), value);
    }
}

}  // namespace tolvane
