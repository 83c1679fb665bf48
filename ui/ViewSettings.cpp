/*
 * Keeps three on/off choices of the result view as text in one section of the settings file, each
 * reader and its writer sharing one key constant.
 */
#include "ui/ViewSettings.h"

#include "app/SettingsStore.h"

namespace tolvane {
namespace {

constexpr const char* kSection = "View";
// Renaming a key leaves the value stored under the old name unread, so the reader falls back to
// its default.
constexpr const char* kInlineHighlight = "InlineHighlight";
constexpr const char* kLineNumbers = "LineNumbers";
constexpr const char* kOpenInNewTab = "OpenInNewTab";

}  // namespace

bool ReadInlineHighlight(const SettingsFile& file) {
    // The default is text too, so it takes the same way through the parser as a stored value.
    return ParseSettingsBool(file.ReadString(kSection, kInlineHighlight, "true"));
}

void WriteInlineHighlight(const SettingsFile& file, bool on) {
    file.WriteString(kSection, kInlineHighlight, on ? "true" : "false");
}

bool ReadLineNumbers(const SettingsFile& file) {
    return ParseSettingsBool(file.ReadString(kSection, kLineNumbers, "false"));
}

void WriteLineNumbers(const SettingsFile& file, bool on) {
    file.WriteString(kSection, kLineNumbers, on ? "true" : "false");
}

bool ReadOpenInNewTab(const SettingsFile& file) {
    return ParseSettingsBool(file.ReadString(kSection, kOpenInNewTab, "true"));
}

void WriteOpenInNewTab(const SettingsFile& file, bool on) {
    file.WriteString(kSection, kOpenInNewTab, on ? "true" : "false");
}

}  // namespace tolvane
