// ViewSettings: the settings of the result view that the settings file keeps beside the Parts'
// own: whether the in-line highlight is on (section "View", key "InlineHighlight", "true" or
// "false"; on unless the file says otherwise) and whether line numbers are shown (key
// "LineNumbers"; off unless the file says otherwise) and whether a new run opens a tab of its own
// when the current tab holds a result (key "OpenInNewTab"; on unless the file says otherwise).
#pragma once

#include "app/SettingsFile.h"

namespace tolvane {

bool ReadInlineHighlight(const SettingsFile& file);
void WriteInlineHighlight(const SettingsFile& file, bool on);
bool ReadLineNumbers(const SettingsFile& file);
void WriteLineNumbers(const SettingsFile& file, bool on);
bool ReadOpenInNewTab(const SettingsFile& file);
void WriteOpenInNewTab(const SettingsFile& file, bool on);

}  // namespace tolvane
