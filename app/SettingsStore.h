// SettingsStore: which settings live under which section and key, their defaults, and the rules
// by which stored text becomes a setting. The readers run when a document is created and when the
// view is first shown; the writers run when the option pages and Page Setup apply their values.
#pragma once

#include <string>
#include <vector>

#include "app/SettingsFile.h"
#include "document/DisplayColors.h"
#include "document/DocumentSettings.h"
#include "document/RunRecord.h"

namespace tolvane {

// Read by every document's construction: "Font", "Main", "Window" and "Diff", in that order.
DocumentSettings ReadDocumentSettings(const SettingsFile& file);

// Read when the view is first shown; palette256 selects the defaults of 256-colour displays,
// dark those of a dark desktop. Colours the file holds are taken as they are.
DisplayColors LoadColors(const SettingsFile& file, bool palette256, bool dark = false);

// True exactly for "true", "True", "yes" and "Yes".
bool ParseSettingsBool(const std::string& text);

// What the "Font and Colors" page writes: the font unless it is "(default)", then the colours.
void WriteFontAndColors(const SettingsFile& file, const std::string& fontName, int fontSize,
                        const DisplayColors& colors);

// What the "Diff/Merge Settings" page writes. The tab spacing and the line window are stored as
// typed, the window size as raised by the page.
struct SettingsPageValues {
    int tabSpacingTyped = 8;
    std::string tempDir;
    int windowHeight = 600;
    int windowWidth = 700;
    int lineWindowTyped = 250;
    bool workHarder = false;
    KeySwitches switches;
};
void WriteSettingsPage(const SettingsFile& file, const SettingsPageValues& values);

// The names a folder comparison leaves out wherever they stand: section "Folders", key
// "LeftOut", names apart by blanks; the version control folders when the key is absent.
std::vector<std::string> ReadLeftOutFolders(const SettingsFile& file);

// Page Setup's margins, in thousandths of an inch.
struct PrintMargins {
    int top = 500;
    int bottom = 500;
    int left = 500;
    int right = 500;
};
PrintMargins ReadPrintMargins(const SettingsFile& file);
void WritePrintMargins(const SettingsFile& file, const PrintMargins& margins);

// The File menu's recent comparisons, newest first: section "Recent", keys "Run1" to "Run8",
// each the switches as on the command line and the names, apart by "|" ("-w -c|a.txt|b.txt").
// A key holding no run of two or three names is passed over; writing empties the keys past the
// last run.
std::vector<RunRecord> ReadRecentComparisons(const SettingsFile& file);
void WriteRecentComparisons(const SettingsFile& file, const std::vector<RunRecord>& runs);

}  // namespace tolvane
