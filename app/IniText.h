// IniText: the text of an INI settings file held in memory, read and changed. Sections and keys
// match without regard to ASCII letter case; only the first section of a name counts, and within it
// the first line of a key; a value is trimmed of blanks and read without a pair of double quotes
// around it. Lines starting with ";" or "#" are comments. A change rewrites one line or inserts
// one, so the rest of the text stays byte for byte.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tolvane {

class IniText {
public:
    IniText() = default;
    explicit IniText(std::string text);
    // The index holds views into the text, so a copy or a move indexes its own.
    IniText(const IniText& other);
    IniText& operator=(const IniText& other);
    IniText& operator=(IniText&& other);

    const std::string& Text() const { return text_; }

    // The key's value in the section, or nullopt when the section or the key is absent.
    std::optional<std::string> Find(std::string_view section, std::string_view key) const;

    // Sets the key: its line is rewritten, or a line is added at the end of its section, or the
    // section is added at the end. A value holding a line break is cut before it.
    void Set(std::string_view section, std::string_view key, std::string_view value);

private:
    // Names are views into the text, hashed and compared without regard to ASCII letter case.
    struct NameHash {
        std::size_t operator()(std::string_view name) const;
    };
    struct NameEqual {
        bool operator()(std::string_view a, std::string_view b) const;
    };
    template <typename T>
    using NameMap = std::unordered_map<std::string_view, T, NameHash, NameEqual>;

    struct Entry {
        std::size_t begin = 0;  // the key's line, without its line end
        std::size_t end = 0;
        std::string_view value;
    };
    // The first section of a name, found and indexed when it is first asked for, so a large file
    // costs one pass over its lines plus the sections that are read.
    struct Section {
        std::size_t insertAt = 0;  // just past the line end of the last key line, or the header
        NameMap<Entry> keys;
    };
    struct Header {
        std::string_view name;
        std::size_t next = 0;  // where the line after the header begins
    };
    // One line of the text: where it lies, and its content trimmed of blanks.
    struct Line {
        std::size_t begin = 0;
        std::size_t end = 0;   // before the line end
        std::size_t next = 0;  // where the next line begins
        std::string_view content;
    };

    Line LineAt(std::size_t begin) const;
    const Section* FindSection(std::string_view name) const;
    Section ReadSection(std::size_t header) const;
    void Index();

    std::string text_;
    std::vector<Header> headers_;  // every valid header line, in order
    mutable std::unordered_map<std::string, std::optional<Section>> looked_;  // by lower-case name
};

}  // namespace tolvane
