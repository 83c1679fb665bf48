#include "app/SettingsFile.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <new>
#include <utility>
#include <vector>

#include "document/OutputFile.h"

namespace tolvane {
namespace {

void MakeParentFolders(const std::string& path) {
    for (std::size_t slash = path.find('/', 1); slash != std::string::npos;
         slash = path.find('/', slash + 1)) {
        ::mkdir(path.substr(0, slash).c_str(), 0777);
    }
}

// Far beyond any settings file a person writes; a larger one (or an endless stream such as
// /dev/zero) is refused rather than read until memory runs out.
constexpr std::size_t kLargestFile = std::size_t{64} << 20;
constexpr std::size_t kReadStep = std::size_t{64} << 10;

// All that fd gives until its end, up to kLargestFile bytes; what was read before a failure
// counts. False when there is more than that. Throws std::bad_alloc.
bool ReadAll(int fd, std::string& text) {
    text.clear();
    std::size_t size = 0;
    for (;;) {
        if (text.size() < size + kReadStep) text.resize(size + kReadStep);
        const ssize_t got = ::read(fd, text.data() + size, text.size() - size);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        size += static_cast<std::size_t>(got);
        if (size > kLargestFile) return false;
    }
    text.resize(size);
    return true;
}

// The home folder of the account the program runs as, or "" when the system does not know it.
std::string AccountHome() {
    struct passwd entry {};
    struct passwd* found = nullptr;
    std::vector<char> room(16384);
    while (::getpwuid_r(::getuid(), &entry, room.data(), room.size(), &found) == ERANGE &&
           room.size() < (1u << 20))
        room.resize(room.size() * 2);
    return found && found->pw_dir ? std::string(found->pw_dir) : std::string();
}

bool IsAbsolute(const char* path) {
    return path && path[0] == '/';
}

}  // namespace

bool SettingsFile::Stamp::operator==(const Stamp& other) const {
    return regular == other.regular && exists == other.exists && device == other.device &&
           inode == other.inode && size == other.size && modified.tv_sec == other.modified.tv_sec &&
           modified.tv_nsec == other.modified.tv_nsec;
}

SettingsFile::SettingsFile(std::string path) : path_(std::move(path)) {
    Load();
}

SettingsFile::Stamp SettingsFile::StampOf(const struct stat& info) {
    Stamp stamp;
    stamp.exists = true;
    stamp.regular = S_ISREG(info.st_mode);
    stamp.device = info.st_dev;
    stamp.inode = info.st_ino;
    stamp.size = info.st_size;
    stamp.modified = info.st_mtim;
    return stamp;
}

SettingsFile::Stamp SettingsFile::StampOf(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? StampOf(info) : Stamp();
}

void SettingsFile::Load() const {
    text_ = IniText();
    stamp_ = Stamp();
    outcome_ = ReadOutcome::Read;
    if (path_.empty()) return;
    const int fd = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        stamp_ = StampOf(path_);
        return;
    }
    struct stat info {};
    if (::fstat(fd, &info) == 0) stamp_ = StampOf(info);
    // A folder gives no text, so every setting takes its default.
    try {
        std::string text;
        if (ReadAll(fd, text))
            text_ = IniText(std::move(text));
        else
            outcome_ = ReadOutcome::TooLarge;
    } catch (const std::bad_alloc&) {
        text_ = IniText();
        outcome_ = ReadOutcome::OutOfMemory;
    }
    ::close(fd);
}

std::string SettingsFile::OutcomeMessage() const {
    switch (outcome_) {
        case ReadOutcome::Read:
            break;
        case ReadOutcome::TooLarge:
            return "Unable to read settings file " + path_ +
                   " (it is larger than 64 MiB); the defaults are used";
        case ReadOutcome::OutOfMemory:
            return "Not enough memory to read settings file " + path_;
    }
    return "";
}

std::string SettingsFile::DefaultPath() {
    static constexpr const char* kBelowConfig = "/tolvane/TOLVANE.INI";
    if (const char* named = std::getenv("TOLVANE_INI"); named && *named) return std::string(named);
    // A relative folder would make the settings depend on where the program is started, so a
    // checked-out tree could change them: it is passed over, as the XDG rules say.
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); IsAbsolute(xdg))
        return std::string(xdg) + kBelowConfig;
    const char* home = std::getenv("HOME");
    const std::string folder = IsAbsolute(home) ? std::string(home) : AccountHome();
    if (!IsAbsolute(folder.c_str())) return "";
    return folder + "/.config" + kBelowConfig;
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
    return text_.Find(section, key).value_or(fallback);
}

int SettingsFile::ReadInt(const char* section, const char* key, int fallback) const {
    const std::optional<std::string> text = text_.Find(section, key);
    int value = fallback;
    if (text && ParseLeadingInt(*text, value)) return value;
    return fallback;
}

bool SettingsFile::WriteString(const char* section, const char* key,
                               const std::string& value) const {
    // Another program may have changed the file since it was read; its change is kept.
    if (!(StampOf(path_) == stamp_)) Load();
    // Text that could not be read in full must not be written back as if it were all.
    if (path_.empty() || outcome_ != ReadOutcome::Read) return false;
    if (stamp_.exists && !stamp_.regular) return false;
    std::string before = text_.Text();
    text_.Set(section, key, value);
    MakeParentFolders(path_);
    OutputFile out;
    if (!(out.Open(path_) && out.Write(text_.Text()) && out.Commit())) {
        text_ = IniText(std::move(before));
        return false;
    }
    stamp_ = StampOf(path_);
    return true;
}

bool SettingsFile::WriteInt(const char* section, const char* key, int value) const {
    return WriteString(section, key, std::to_string(value));
}

}  // namespace tolvane
