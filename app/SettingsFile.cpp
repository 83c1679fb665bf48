#include "app/SettingsFile.h"

// Bytes pass through unconverted; this file instantiates the templates itself.
#define SI_NO_CONVERSION
#define SI_IMPLEMENTATION
#include <SimpleIni.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdlib>
#include <optional>

#include "document/OutputFile.h"

namespace tolvane {
namespace {

std::optional<std::string> ReadValue(const std::string& path, const char* section,
                                     const char* key) {
    CSimpleIniA ini;
    if (ini.LoadFile(path.c_str()) < 0) return std::nullopt;
    const char* value = ini.GetValue(section, key, nullptr);
    if (!value) return std::nullopt;
    return std::string(value);
}

void MakeParentFolders(const std::string& path) {
    for (std::size_t slash = path.find('/', 1); slash != std::string::npos;
         slash = path.find('/', slash + 1)) {
        ::mkdir(path.substr(0, slash).c_str(), 0777);
    }
}

}  // namespace

std::string SettingsFile::DefaultPath() {
    static constexpr const char* kBelowConfig = "/tolvane/TOLVANE.INI";
    if (const char* named = std::getenv("TOLVANE_INI"); named && *named) return std::string(named);
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg)
        return std::string(xdg) + kBelowConfig;
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.config" + kBelowConfig;
    return std::string(".config") + kBelowConfig;
}

bool ParseLeadingInt(const std::string& text, int& value) {
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    if (i >= text.size() || !std::isdigit(static_cast<unsigned char>(text[i]))) return false;
    long long number = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        number = number * 10 + (text[i] - '0');
        if (number > static_cast<long long>(INT_MAX) + 1)
            number = static_cast<long long>(INT_MAX) + 1;
    }
    if (negative) number = -number;
    value = static_cast<int>(std::clamp<long long>(number, INT_MIN, INT_MAX));
    return true;
}

std::string SettingsFile::ReadString(const char* section, const char* key,
                                     const std::string& fallback) const {
    return ReadValue(path_, section, key).value_or(fallback);
}

int SettingsFile::ReadInt(const char* section, const char* key, int fallback) const {
    const std::optional<std::string> text = ReadValue(path_, section, key);
    int value = fallback;
    if (text && ParseLeadingInt(*text, value)) return value;
    return fallback;
}

bool SettingsFile::WriteString(const char* section, const char* key,
                               const std::string& value) const {
    CSimpleIniA ini;
    struct stat info {};
    if (::stat(path_.c_str(), &info) == 0 && ini.LoadFile(path_.c_str()) < 0) return false;
    ini.SetValue(section, key, value.c_str());
    std::string text;
    if (ini.Save(text) < 0) return false;
    MakeParentFolders(path_);
    OutputFile out;
    return out.Open(path_) && out.Write(text) && out.Commit();
}

bool SettingsFile::WriteInt(const char* section, const char* key, int value) const {
    return WriteString(section, key, std::to_string(value));
}

}  // namespace tolvane
