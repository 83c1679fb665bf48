// FolderEntry: one path of a folder comparison, with each side's facts and the verdict on it.
// A two-way comparison has the sides first and second; a three-way one base, first and second.
// Two entries are the same when both are files of the same text under the run's rules, or both
// are folders; an entry of another kind is the same as nothing.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "folder/EntryFacts.h"

namespace tolvane {

// What reading two files of an entry found.
enum class PairVerdict : std::uint8_t {
    Unknown,    // not compared (not both files, or not needed)
    Identical,  // equal byte for byte
    Same,       // the same text under the run's rules, bytes apart
    Differ,
};

// The verdict of a two-way comparison.
enum class EntryStatus : std::uint8_t {
    Pending,  // its files are still being compared
    Same,
    Changed,  // both sides have a file; their texts differ
    OnlyFirst,
    OnlySecond,
    KindDiffers,  // a file against a folder or another kind, or two entries of other kinds
    Unreadable,
};

// Who changed an entry of a three-way comparison, against the base.
enum class ChangeOrigin : std::uint8_t { None, First, Second, Both, Conflict };
// What was done to it.
enum class ChangeKind : std::uint8_t { None, Changed, Added, Deleted, KindChanged };

// The sides of a three-way comparison.
inline constexpr unsigned kBaseSide = 0;

struct FolderEntry {
    std::string path;  // relative to the roots, names apart by "/"
    std::uint32_t depth = 0;
    std::uint8_t sideCount = 2;
    std::array<EntryFacts, 3> sides{};
    // The sides' file pairs: 0 with 1, 0 with 2, 1 with 2.
    std::array<PairVerdict, 3> pairs{};
    // A side that holds no folder where this entry's parent is a folder on the other sides: the
    // parent's own line speaks for whatever agrees with it here (three-way only), or none.
    std::int8_t absentSide = -1;
    // Whether the entries inside this folder follow it in the walk.
    bool descended = false;
    EntryStatus status = EntryStatus::Pending;
    ChangeOrigin origin = ChangeOrigin::None;
    ChangeKind change = ChangeKind::None;
    std::string reason;  // why it is unreadable: the message the user is shown

    bool Decided() const { return status != EntryStatus::Pending; }
    // Whether the comparison lists it: anything but the same (a three-way entry no side changed).
    bool Listed() const { return status != EntryStatus::Same && status != EntryStatus::Pending; }
};

// The index into FolderEntry::pairs of sides a and b.
constexpr unsigned PairIndex(unsigned a, unsigned b) {
    return a + b - 1;
}

}  // namespace tolvane
