// UndoStep: one change to the result lines as the undo history keeps it: only what changed. An
// attribute change is kept as runs of stored lines whose attribute bytes changed by one mask
// (applying it again takes it back); a replacement keeps the lines it removed and the lines it
// put in their place; and the conflict regions keep their own record of the change.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "document/ConflictRegions.h"
#include "engine/TextFormat.h"

namespace tolvane {

// Stored lines [first, first + count) whose attribute bytes were XORed with mask.
struct AttributeFlip {
    std::uint32_t first = 0;
    std::uint32_t count = 0;
    std::uint8_t mask = 0;
};

// A result line by its parts, as ParseStoredLine gives them and StoreResultLine takes them.
struct SavedLine {
    std::uint8_t attribute = 0;
    std::string text;
    LineEnd end = LineEnd::LF;
    bool operator==(const SavedLine&) const = default;
};

// Stored lines from `first` on: `removed` were there before, `inserted` after.
struct LineReplacement {
    std::uint32_t first = 0;
    std::vector<SavedLine> removed;
    std::vector<SavedLine> inserted;
};

// The flips of the stored lines (ascending), all by one mask.
std::vector<AttributeFlip> FlipRuns(std::span<const std::uint32_t> storedLines, std::uint8_t mask);
// The flips that turn the attributes `before` of stored lines from `first` on into `after`.
std::vector<AttributeFlip> FlipsBetween(std::uint32_t first, std::span<const std::uint8_t> before,
                                        std::span<const std::uint8_t> after);

// Applied in this order: the flips, then the replacement; taken back the other way round.
struct UndoStep {
    std::vector<AttributeFlip> flips;
    std::optional<LineReplacement> replacement;
    ConflictRegions::Change regions;
    // The stored lines [actedFirst, actedEnd) the step acted on where that is more than the
    // lines it changed (the whole conflict or difference of a choice), so that Undo and Redo
    // give the user back the whole block.
    std::uint32_t actedFirst = 0;
    std::uint32_t actedEnd = 0;
};

}  // namespace tolvane
