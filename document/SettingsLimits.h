// The special values and limits of the display and comparison settings, shared by the settings
// reader, the document and the options sheet so that they cannot drift apart.
#pragma once

namespace tolvane {

// The font name that stands for the program's default font rather than a chosen one.
inline constexpr const char* kDefaultFontName = "(default)";

// The engine is never given a smaller line window; smaller stored or typed values are raised.
inline constexpr int kMinLineWindow = 100;

// Tab spacing in character widths. A typed value is held to this range; a stored one is only
// raised to the minimum, since tab expansion needs a tab at least one character wide.
inline constexpr int kMinTabSpacing = 1;
inline constexpr int kMaxTabSpacing = 8;

}  // namespace tolvane
