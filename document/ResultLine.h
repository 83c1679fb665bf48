// ResultLine: one line of a comparison or merge result, stored in a TextStore as an attribute
// byte, the text and a line feed. The attribute holds the line's kind (bits 0-2), its origin
// (bits 3-4), the conflict mark (bit 5) and the excluded mark (bit 6); it is never 0, so a 0
// byte where an attribute would stand ends the result. The line keeps the end it had in its
// file: a CR LF line is stored with its CR before the line feed, and bit 7 marks a line that
// had no end at all (the last line of a file without a final newline). A line typed in edit
// mode has no end of its own, so its text is all that it stores.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/TextFormat.h"
#include "engine/TextStore.h"

namespace tolvane {

enum class LineKind : std::uint8_t {
    Common = 1,
    ChangeTo = 2,
    ChangeFrom = 3,
    Deleted = 4,
    Added = 5,
    Edited = 6,
};

enum class Origin : std::uint8_t {
    None = 0,
    Second = 1,
    First = 2,
    Both = 3,
};

namespace attr {
inline constexpr std::uint8_t kKindMask = 0x07;
inline constexpr std::uint8_t kOriginShift = 3;
inline constexpr std::uint8_t kOriginMask = 0x18;
inline constexpr std::uint8_t kConflict = 0x20;
inline constexpr std::uint8_t kExcluded = 0x40;
inline constexpr std::uint8_t kNoLineEnd = 0x80;  // how the line is stored, not what it is
// Kind and origin together: what makes lines one block for selection and navigation.
inline constexpr std::uint8_t kBlockMask = kKindMask | kOriginMask;
}  // namespace attr

constexpr std::uint8_t MakeAttribute(LineKind kind, Origin origin = Origin::None,
                                     bool excluded = false) {
    return static_cast<std::uint8_t>(static_cast<std::uint8_t>(kind) |
                                     (static_cast<std::uint8_t>(origin) << attr::kOriginShift) |
                                     (excluded ? attr::kExcluded : 0));
}

constexpr LineKind KindOf(std::uint8_t attribute) {
    return static_cast<LineKind>(attribute & attr::kKindMask);
}
constexpr Origin OriginOf(std::uint8_t attribute) {
    return static_cast<Origin>((attribute & attr::kOriginMask) >> attr::kOriginShift);
}
constexpr bool IsExcluded(std::uint8_t attribute) {
    return (attribute & attr::kExcluded) != 0;
}
constexpr bool HasConflictMark(std::uint8_t attribute) {
    return (attribute & attr::kConflict) != 0;
}

// Attribute values of a two-way result.
namespace diffattr {
inline constexpr std::uint8_t kCommon = MakeAttribute(LineKind::Common);
inline constexpr std::uint8_t kDeleted = MakeAttribute(LineKind::Deleted, Origin::None, true);
inline constexpr std::uint8_t kAdded = MakeAttribute(LineKind::Added);
inline constexpr std::uint8_t kChangeFrom = MakeAttribute(LineKind::ChangeFrom, Origin::None, true);
inline constexpr std::uint8_t kChangeTo = MakeAttribute(LineKind::ChangeTo);
}  // namespace diffattr

// A line typed in edit mode.
inline constexpr std::uint8_t kEditedAttribute = MakeAttribute(LineKind::Edited);

// A stored line taken apart: whole is the attribute byte and what follows it up to the line
// feed. The attribute comes without the stored-end bit.
struct StoredLineParts {
    std::uint8_t attribute;
    std::string_view text;
    LineEnd end;
};
inline StoredLineParts ParseStoredLine(std::string_view whole) {
    const auto stored = static_cast<std::uint8_t>(whole[0]);
    std::string_view text = whole.substr(1);
    LineEnd end = LineEnd::LF;
    if (stored & attr::kNoLineEnd) {
        end = LineEnd::None;
    } else if (!text.empty() && text.back() == '\r' &&
               KindOf(stored) != LineKind::Edited) {  // a typed line has no end of its own
        text.remove_suffix(1);
        end = LineEnd::CRLF;
    }
    return {static_cast<std::uint8_t>(stored & ~attr::kNoLineEnd), text, end};
}

// Appends one line, with the end it is to keep, in one piece.
inline void StoreResultLine(TextStore& store, std::uint8_t attribute, std::string_view text,
                            LineEnd end) {
    // Bit 7 of what is stored is the store's own: an attribute never has it.
    attribute &= static_cast<std::uint8_t>(~attr::kNoLineEnd);
    const char stored =
        static_cast<char>(end == LineEnd::None ? attribute | attr::kNoLineEnd : attribute);
    store.AppendKindLine(stored, text, end == LineEnd::CRLF);
}

// Margin symbols, shared by the view and the annotated output.
char KindSymbol(LineKind kind);
char OriginSymbol(Origin origin);

}  // namespace tolvane
