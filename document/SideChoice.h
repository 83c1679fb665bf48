// SideChoice: the four ways to settle a conflict of a merge or a difference of a comparison by
// the versions of its lines, and which lines each version holds. "Use First" leaves included
// exactly the lines the first file has, "Use Second" those of the second, "Use Both" those of
// either, the first file's before the second's, and "Use Neither" none.
#pragma once

#include <cstdint>

#include "document/ResultLine.h"

namespace tolvane {

enum class SideChoice : std::uint8_t { First, Second, Both, Neither };

// Whether the file of that side has the line. In a merge (merge true) that is its common lines,
// the other file's removals and the new lines of its own or of both; in a comparison the first
// file has the common, deleted and change-from lines, the second the common, added and
// change-to lines. Edited lines belong to neither.
bool HeldBy(std::uint8_t attribute, Origin side, bool merge);

// Whether the choice leaves the line included.
bool IncludedBy(SideChoice choice, std::uint8_t attribute, bool merge);

}  // namespace tolvane
