/*
 * Keeps the settings text as one string with a light index over it. Index records the header
 * lines; FindSection parses a section's keys on the first request and remembers the result in
 * looked_. The names, keys and values in the index are views into text_, so a change to the text
 * has to be followed by Index before the next lookup, and a Section pointer must not be used after
 * that. Find answers from the index, while Set edits the text and rebuilds it.
 */
#include "app/IniText.h"

#include <utility>

namespace tolvane {
namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// Only ASCII letters change, whatever the locale, so the bytes of a UTF-8 letter pass through
// untouched.
char LowerChar(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool Quoted(std::string_view value) {
    // The length test keeps a lone quote mark from counting as both ends of a pair.
    return value.size() >= 2 && value.front() == '"' && value.back() == '"';
}

bool IsComment(std::string_view line) {
    // The line must not be empty, since front has no meaning then; ReadSection tests for that
    // first.
    return line.front() == ';' || line.front() == '#';
}

// The name of a section header line, or nullopt when the line is none.
std::optional<std::string_view> HeaderName(std::string_view line) {
    if (line.empty() || line.front() != '[') return std::nullopt;
    // What follows the first "]" is ignored, and blanks inside are trimmed: "[ Main ] x" names the
    // section "Main".
    const std::size_t close = line.find(']');
    if (close == std::string_view::npos) return std::nullopt;
    return Trim(line.substr(1, close - 1));
}

// Blanks at either end or a quoted look would be lost on reading, so such a value is quoted.
std::string StoredForm(std::string_view value) {
    std::string stored(value);
    // A value that already has quotes around it gets a second pair, and reading strips only the
    // outer one, so its own quotes come back.
    if (!value.empty() && (IsBlank(value.front()) || IsBlank(value.back()) || Quoted(value))) {
        stored.insert(stored.begin(), '"');
        stored.push_back('"');
    }
    return stored;
}

}  // namespace

std::size_t IniText::NameHash::operator()(std::string_view name) const {
    std::size_t hash = 14695981039346656037ull;
    for (const char c : name)
        hash = (hash ^ static_cast<unsigned char>(LowerChar(c))) * 1099511628211ull;
    return hash;
}

bool IniText::NameEqual::operator()(std::string_view a, std::string_view b) const {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (LowerChar(a[i]) != LowerChar(b[i])) return false;
    }
    return true;
}

IniText::IniText(std::string text) : text_(std::move(text)) {
    Index();
}

IniText::IniText(const IniText& other) : text_(other.text_) {
    // Copied views would still point into the other object's text, so the copy builds its own.
    Index();
}

IniText& IniText::operator=(const IniText& other) {
    if (this != &other) {
        text_ = other.text_;
        Index();
    }
    return *this;
}

IniText& IniText::operator=(IniText&& other) {
    if (this != &other) {
        // Moving a short string may copy its characters to a new place, so the old views cannot be
        // taken over. The source is emptied and indexed again to leave no views into text it gave
        // up.
        text_ = std::move(other.text_);
        other.text_.clear();
        other.Index();
        Index();
    }
    return *this;
}

IniText::Line IniText::LineAt(std::size_t begin) const {
    Line line;
    line.begin = begin;
    const std::size_t feed = text_.find('\n', begin);
    line.next = feed == std::string::npos ? text_.size() : feed + 1;
    line.end = feed == std::string::npos ? text_.size() : feed;
    // For "a=1\r\n" at 0, end is 3 and next is 5. The comparison with begin keeps an empty line
    // from looking at the character before it.
    if (line.end > begin && text_[line.end - 1] == '\r') --line.end;
    line.content = Trim(std::string_view(text_).substr(begin, line.end - begin));
    return line;
}

const IniText::Section* IniText::FindSection(std::string_view name) const {
    std::string lower(name);
    for (char& c : lower)
        c = LowerChar(c);
    // The new entry starts as nullopt, so a section that is absent is remembered too and the
    // headers are not searched again. This fills looked_ in a const method, so threads sharing one
    // object need a lock even for Find.
    auto [memo, isNew] = looked_.try_emplace(std::move(lower));
    if (isNew) {
        for (std::size_t h = 0; h < headers_.size(); ++h) {
            if (NameEqual()(headers_[h].name, name)) {
                memo->second = ReadSection(h);
                break;
            }
        }
    }
    return memo->second ? &*memo->second : nullptr;
}

IniText::Section IniText::ReadSection(std::size_t header) const {
    Section section;
    section.insertAt = headers_[header].next;
    for (std::size_t at = section.insertAt; at < text_.size();) {
        const Line line = LineAt(at);
        at = line.next;
        if (line.content.empty() || IsComment(line.content)) continue;
        if (HeaderName(line.content)) break;
        const std::size_t equals = line.content.find('=');
        if (line.content.front() == '[' || equals == std::string_view::npos) continue;
        // Only the header and lines with "=" move this point, so comments and blank lines that
        // close a section stay below a key added later.
        section.insertAt = line.next;
        const std::string_view key = Trim(line.content.substr(0, equals));
        if (key.empty()) continue;
        std::string_view value = Trim(line.content.substr(equals + 1));
        if (Quoted(value)) value = value.substr(1, value.size() - 2);
        // try_emplace leaves an existing key alone, which is what makes the first of two equal
        // keys count.
        section.keys.try_emplace(key, Entry{line.begin, line.end, value});
    }
    return section;
}

std::optional<std::string> IniText::Find(std::string_view section, std::string_view key) const {
    const Section* found = FindSection(section);
    if (!found) return std::nullopt;
    const auto entry = found->keys.find(key);
    if (entry == found->keys.end()) return std::nullopt;
    return std::string(entry->second.value);
}

void IniText::Set(std::string_view section, std::string_view key, std::string_view value) {
    // The rest of a value with a line break would land on a line of its own and be read as a key
    // or a header.
    value = value.substr(0, value.find_first_of("\r\n"));
    std::string line(key);
    line.append(" = ").append(StoredForm(value));
    const Section* found = FindSection(section);
    if (!found) {
        // The first line feed ends an unfinished last line and the second leaves a blank one:
        // "a=1" is followed by an empty line, then the header. An empty text starts with the
        // header itself.
        if (!text_.empty() && text_.back() != '\n') text_ += '\n';
        if (!text_.empty()) text_ += '\n';
        text_.append("[").append(section).append("]\n").append(line).append("\n");
    } else if (const auto entry = found->keys.find(key); entry != found->keys.end()) {
        // The replaced range stops before the line end, so a line ending in "\r\n" keeps it.
        text_.replace(entry->second.begin, entry->second.end - entry->second.begin, line);
    } else {
        const std::size_t at = found->insertAt;
        // The last key line may end the text without a line feed. Adding b to "[s]\na=1" then
        // gives "[s]\na=1\nb = 2\n" instead of joining the two.
        if (at > 0 && text_[at - 1] != '\n') line.insert(line.begin(), '\n');
        text_.insert(at, line.append("\n"));
    }
    // The edit may have moved the characters or the buffer, so found and its views are stale from
    // here on.
    Index();
}

void IniText::Index() {
    headers_.clear();
    // Remembered sections hold views and offsets of the old text, so they go together with the
    // headers.
    looked_.clear();
    for (std::size_t at = 0; at < text_.size();) {
        const Line line = LineAt(at);
        at = line.next;
        if (const std::optional<std::string_view> name = HeaderName(line.content))
            headers_.push_back({*name, line.next});
    }
}

}  // namespace tolvane
