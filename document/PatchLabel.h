// PatchLabel: how a unified diff's header names a file: the name as it was given, a tab, and
// the file's time of last change as GNU diff writes it (local time, to the nanosecond, with the
// zone's offset: "2026-12-25 14:00:00.123456789 +0000").
#pragma once

#include <cstdint>
#include <string>

namespace tolvane {

// The time is the file's as it stands now; a name that cannot be looked up takes the present
// time.
std::string PatchLabel(const std::string& fileName);
// With the time of change already known.
std::string PatchLabel(const std::string& fileName, std::int64_t seconds,
                       std::uint32_t nanoseconds);

}  // namespace tolvane
