/*
 * Keeps views, not copies, of the lines one walk of the store yields, so their bytes must outlive
 * the rows.
 */
#include "view/DisplayLines.h"

#include "document/ResultLine.h"

namespace tolvane {

void DisplayLines::Rebuild(TextStore& resultLines, bool showExclusions) {
    rows_.clear();
    resultLines.Rewind();
    for (std::string_view line; resultLines.NextLine(line, true);) {
        if (showExclusions || !IsExcluded(static_cast<std::uint8_t>(line[0]))) rows_.push_back(line);
    }
}

}  // namespace tolvane
