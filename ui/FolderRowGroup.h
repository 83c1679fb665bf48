// FolderRowGroup: what a row of the folder pane says of its entry, in the terms the pane counts
// and filters by: for two folders the entry's status, for three who changed it; the names and
// colours the pane shows for each.
#pragma once

#include <QColor>
#include <QString>
#include <cstdint>
#include <vector>

#include "folder/FolderEntry.h"

namespace tolvane {

enum class FolderRowGroup : std::uint8_t {
    Pending,  // its files are still being compared
    Same,
    Changed,
    OnlyFirst,
    OnlySecond,
    KindDiffers,
    ChangedInFirst,
    ChangedInSecond,
    ChangedInBoth,
    Conflict,
    Unreadable,
};
inline constexpr std::size_t kFolderRowGroups = 11;

FolderRowGroup GroupOf(const FolderEntry& entry);

// The groups a comparison of so many sides has, in the order the pane's bar shows them.
const std::vector<FolderRowGroup>& GroupsOfSides(unsigned sides);

// The group's name on the bar.
QString GroupName(FolderRowGroup group);
// The status column's text for the entry.
QString StatusText(const FolderEntry& entry);
// The colour rows of the group are written in; invalid for the palette's own.
QColor GroupColor(FolderRowGroup group);

}  // namespace tolvane
