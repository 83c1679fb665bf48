// SettingsFile: the settings file TOLVANE.INI, read and written key by key like the classic
// profile functions. Every read looks at the file afresh and every write rewrites it, so nothing
// is cached; section and key names match without regard to letter case. A missing file, section
// or key reads as the default.
#pragma once

#include <string>

namespace tolvane {

class SettingsFile {
public:
    explicit SettingsFile(std::string path) : path_(std::move(path)) {}

    // $TOLVANE_INI when set, else $XDG_CONFIG_HOME/tolvane/TOLVANE.INI, else
    // ~/.config/tolvane/TOLVANE.INI.
    static std::string DefaultPath();

    const std::string& Path() const { return path_; }

    // The value, or fallback when the key is absent.
    std::string ReadString(const char* section, const char* key, const std::string& fallback) const;
    // The decimal number at the start of the value (leading blanks and a sign allowed); fallback
    // when the key is absent or holds no number.
    int ReadInt(const char* section, const char* key, int fallback) const;
    // Writes the key, creating the file and its folder when needed; false when that failed.
    bool WriteString(const char* section, const char* key, const std::string& value) const;
    bool WriteInt(const char* section, const char* key, int value) const;

private:
    std::string path_;
};

// Reads the number at the start of text: optional blanks and sign, then digits up to the first
// other character, clamped to the int range. False when there are no digits.
bool ParseLeadingInt(const std::string& text, int& value);

}  // namespace tolvane
