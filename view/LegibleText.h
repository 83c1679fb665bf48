// LegibleText: the characters the window shows for a line's bytes. Valid UTF-8 is shown as it
// is; a byte that is not part of valid UTF-8 is shown as the Latin-1 character of that value, so
// files in a single-byte encoding stay readable. Only the display changes: the bytes themselves,
// and so what is saved, are never touched.
#pragma once

#include <QString>
#include <string_view>

namespace tolvane {

// For the screen and printing: control characters other than the tab are shown as their
// visible symbols (U+2400 onwards), since the font would draw nothing for them.
QString LegibleText(std::string_view bytes);

// For the clipboard: the same characters, but control characters stay what they are.
QString ClipboardText(std::string_view bytes);

}  // namespace tolvane
