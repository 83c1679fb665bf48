// SettingsFile: the settings file TOLVANE.INI. It is read once, whole, when the object is made,
// so a pipe or a FIFO serves as well as a file, and every read answers from that text by the
// rules of IniText. A write changes the text and stores all of it in the file at once; later
// reads see the written value. A missing file, section or key reads as the default, and so does
// every key of a file too large to be a settings file or that memory could not hold.
#pragma once

#include <sys/stat.h>

#include <ctime>
#include <string>

#include "app/IniText.h"

namespace tolvane {

class SettingsFile {
public:
    explicit SettingsFile(std::string path);

    // $TOLVANE_INI when set, else $XDG_CONFIG_HOME/tolvane/TOLVANE.INI when that folder is
    // absolute, else .config/tolvane/TOLVANE.INI in $HOME, or in the account's home folder when
    // $HOME is not an absolute name; "" (no settings file) when there is none of these.
    static std::string DefaultPath();

    const std::string& Path() const { return path_; }

    enum class ReadOutcome { Read, TooLarge, OutOfMemory };
    // How the last reading of the file went; anything but Read leaves every key at its default
    // and refuses writes.
    ReadOutcome Outcome() const { return outcome_; }
    // What the user is told of an outcome other than Read; "" for Read.
    std::string OutcomeMessage() const;

    // The value, or fallback when the key is absent.
    std::string ReadString(const char* section, const char* key, const std::string& fallback) const;
    // The decimal number at the start of the value (leading blanks and a sign allowed); fallback
    // when the key is absent or holds no number.
    int ReadInt(const char* section, const char* key, int fallback) const;
    // Writes the key, creating the file and its folder when needed. False, with nothing changed,
    // when the file could not be written or is not a regular file (a pipe is read, never written).
    bool WriteString(const char* section, const char* key, const std::string& value) const;
    bool WriteInt(const char* section, const char* key, int value) const;

private:
    // What identifies the file's contents as last read or written, to notice another program's
    // change before writing over it.
    struct Stamp {
        bool regular = false;
        bool exists = false;
        dev_t device = 0;
        ino_t inode = 0;
        off_t size = 0;
        timespec modified{};
        bool operator==(const Stamp& other) const;
    };
    static Stamp StampOf(const struct stat& info);
    static Stamp StampOf(const std::string& path);
    void Load() const;

    std::string path_;
    // Writes keep the one object that every reader shares up to date, so both are mutable.
    mutable IniText text_;
    mutable Stamp stamp_;
    mutable ReadOutcome outcome_ = ReadOutcome::Read;
};

// Reads the number at the start of text: optional blanks and sign, then digits up to the first
// other character, clamped to the int range. False when there are no digits.
bool ParseLeadingInt(const std::string& text, int& value);

}  // namespace tolvane
