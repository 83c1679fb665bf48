#include "app/SettingsStore.h"

#include <algorithm>
#include <array>

#include "document/SettingsLimits.h"

namespace tolvane {
namespace {

constexpr std::array<const char*, kColorSlotCount> kColorKeys = {
    "Background", "Text",     "Excluded", "Deleted", "Added",
    "ChangeFrom", "ChangeTo", "Edited",   "Selected"};

bool ReadBool(const SettingsFile& file, const char* key, const char* fallback) {
    return ParseSettingsBool(file.ReadString("Diff", key, fallback));
}

std::string BoolText(bool value) {
    return value ? "true" : "false";
}

}  // namespace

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
    settings.windowHeight = file.ReadInt("Window", "Height", 0);
    settings.windowWidth = file.ReadInt("Window", "Width", 0);
    ComparisonOptions& options = settings.options;
    options.workHarder = ReadBool(file, "WorkHarder", "");
    options.ignoreCase = ReadBool(file, "IgnoreCase", "false");
    options.ignoreEmbeddedWhiteSpace = ReadBool(file, "IgnoreEmbeddedWhiteSpace", "false");
    options.ignoreOuterWhiteSpace = ReadBool(file, "IgnoreOuterWhiteSpace", "false");
    options.lineWindow = std::max(kMinLineWindow, file.ReadInt("Diff", "LineWindow", 250));
    return settings;
}

DisplayColors LoadColors(const SettingsFile& file, bool palette256) {
    DisplayColors colors = DefaultColors(palette256);
    for (int slot = 0; slot < kColorSlotCount; ++slot) {
        const std::string text = file.ReadString("Colors", kColorKeys[slot], "");
        if (text.empty()) continue;
        int value = 0;
        ParseLeadingInt(text, value);  // text without digits reads as 0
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

void WriteSettingsPage(const SettingsFile& file, const SettingsPageValues& values) {
    file.WriteInt("Main", "Tabspace", values.tabSpacingTyped);
    file.WriteString("Main", "TempDir", values.tempDir);
    file.WriteInt("Window", "Height", values.windowHeight);
    file.WriteInt("Window", "Width", values.windowWidth);
    file.WriteInt("Diff", "LineWindow", values.lineWindowTyped);
    file.WriteString("Diff", "WorkHarder", BoolText(values.workHarder));
    file.WriteString("Diff", "IgnoreCase", BoolText(values.ignoreCase));
    file.WriteString("Diff", "IgnoreEmbeddedWhiteSpace", BoolText(values.ignoreEmbeddedWhiteSpace));
    file.WriteString("Diff", "IgnoreOuterWhitespace", BoolText(values.ignoreOuterWhiteSpace));
}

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

}  // namespace tolvane
