// The document's undoable changes: the four choices on a conflict or difference, and Undo and
// Redo over them.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

#include "document/CTolvaneDoc.h"
#include "document/ResultLine.h"
#include "document/UndoStep.h"

namespace tolvane {

// Returns -1 in a comparison, so a caller can tell it from a merge with 0 conflicts left.
// UnresolvedText treats both as nothing to report.
int CTolvaneDoc::UnresolvedCount() {
    return IsMerge() ? result_.Unresolved() : -1;
}

// The regions are kept by stored line while the caller has a display row, so the row is translated
// first. A row outside every conflict gives false, just as an untouched conflict does.
bool CTolvaneDoc::ConflictResolvedAt(int line, bool showExclusions) {
    if (!IsMerge() || !HasDisplayLine(line, showExclusions)) return false;
    return result_.TouchedAt(static_cast<std::uint32_t>(result_.StoredLineOf(line, showExclusions)));
}

// Widens from stored line at in both directions and gives the half-open range [begin, end). With
// the kinds common, changed, changed, common and at = 2, the result is begin 1 and end 3. On a
// common line it returns false and leaves begin and end as they were.
bool CTolvaneDoc::BlockOf(std::size_t at, std::size_t& begin, std::size_t& end) {
    const bool merge = IsMerge();
    auto attribute = [&](std::size_t s) { return result_.Stored(s).attribute; };
    const std::uint8_t own = attribute(at);
    if (KindOf(own) == LineKind::Common) return false;
    // In a merge a conflict is its run of marked lines, and a difference outside the conflicts
    // does not run into one.
    const bool marked = HasConflictMark(own);
    auto inBlock = [&](std::uint8_t a) {
        return KindOf(a) != LineKind::Common && (!merge || HasConflictMark(a) == marked);
    };
    begin = at;
    // The test for 0 has to come first: begin is unsigned, so begin - 1 would wrap round at the
    // first line.
    while (begin > 0 && inBlock(attribute(begin - 1)))
        --begin;
    end = at + 1;
    while (result_.HasStored(end) && inBlock(attribute(end)))
        ++end;
    return true;
}

// Turns a half-open stored range into inclusive rows. If begin falls on row 4 and end on row 7,
// the rows are 4 to 6. If both fall on the same row, nothing of the range is drawn and both
// outputs stay -1.
void CTolvaneDoc::RowsOf(std::size_t begin, std::size_t end, bool showExclusions, int& first,
                         int& last) {
    first = last = -1;
    if (begin >= end) return;
    const int rows = DisplayLineCount(showExclusions);
    const int from = result_.RowOfStored(begin, showExclusions);
    const int to = std::min(result_.RowOfStored(end, showExclusions), rows) - 1;
    if (from > to) return;
    first = from;
    last = to;
}

// Finds the first block at or after from that has a row on display. A merge stops only at
// conflict-marked lines, touched or not, and a comparison at any line that is not common. Since
// BlockOf also widens backwards, from should be the end of a block, as ChooseSides passes it.
bool CTolvaneDoc::NextBlockRows(std::size_t from, bool showExclusions, int& first, int& last) {
    const bool merge = IsMerge();
    for (std::size_t s = from; result_.HasStored(s);) {
        const std::uint8_t attribute = result_.Stored(s).attribute;
        if (merge ? !HasConflictMark(attribute) : KindOf(attribute) == LineKind::Common) {
            ++s;
            continue;
        }
        std::size_t begin = s;
        std::size_t end = s;
        BlockOf(s, begin, end);
        RowsOf(begin, end, showExclusions, first, last);
        if (first >= 0) return true;
        s = end;
    }
    first = last = -1;
    return false;
}

// On false the outputs are still written, with the values of a default ChoiceRows.
bool CTolvaneDoc::ChooseSides(int line, bool showExclusions, SideChoice choice, int& nextFirst,
                              int& nextLast) {
    ChoiceRows rows;
    const bool chosen = ChooseSides(line, showExclusions, choice, rows);
    nextFirst = rows.nextFirst;
    nextLast = rows.nextLast;
    return chosen;
}

// Returns false only when the row does not exist or holds a common line. Choosing what is already
// in force still returns true, so the caller gets its rows. Both ways of changing the block keep
// its number of lines, so begin and end stay valid to the end of the method.
bool CTolvaneDoc::ChooseSides(int line, bool showExclusions, SideChoice choice, ChoiceRows& rows) {
    rows = {};
    if (!HasDisplayLine(line, showExclusions)) return false;
    std::size_t begin = 0;
    std::size_t end = 0;
    if (!BlockOf(result_.StoredLineOf(line, showExclusions), begin, end)) return false;
    const bool merge = IsMerge();
    std::vector<SavedLine> lines = result_.SavedLines(begin, end - begin);
    std::vector<std::uint8_t> before;
    std::vector<std::uint8_t> after;
    bool firstAfterSecond = false;  // an included line of the first file follows one of the second
    bool secondSeen = false;
    for (SavedLine& saved : lines) {
        before.push_back(saved.attribute);
        const bool included = IncludedBy(choice, saved.attribute, merge);
        // Only the excluded bit changes. Kind, origin and conflict mark stay, so BlockOf finds the
        // same block again for a later choice.
        saved.attribute =
            included ? saved.attribute & ~attr::kExcluded : saved.attribute | attr::kExcluded;
        after.push_back(saved.attribute);
        if (!included) continue;
        // Detects whether the included lines are out of order. First, first, second leaves the
        // flag false; first, second, first sets it at the third line.
        if (HeldBy(saved.attribute, Origin::First, merge)) {
            firstAfterSecond = firstAfterSecond || secondSeen;
        } else {
            secondSeen = true;
        }
    }
    bool changed = true;
    if (choice == SideChoice::Both && firstAfterSecond) {
        // The first file's lines go before the second's, each in their own order.
        std::stable_partition(lines.begin(), lines.end(), [merge](const SavedLine& saved) {
            // Excluded lines join the front group too. With S for the second file, F for the first
            // and X for excluded, S1 F1 X S2 becomes F1 X S1 S2.
            return IsExcluded(saved.attribute) || HeldBy(saved.attribute, Origin::First, merge);
        });
        result_.Replace(begin, end - begin, std::move(lines));
    } else {
        std::vector<std::uint32_t> stored(end - begin);
        for (std::size_t i = 0; i < stored.size(); ++i)
            stored[i] = static_cast<std::uint32_t>(begin + i);
        // When the order can stay, only attributes change. If Flip returns false, the modified
        // flag and the views are left alone.
        changed = result_.Flip(FlipsBetween(static_cast<std::uint32_t>(begin), before, after),
                               stored, static_cast<std::uint32_t>(begin),
                               static_cast<std::uint32_t>(end));
    }
    if (changed) {
        SetModifiedFlag();
        ReportChange();
    }
    // The rows are worked out after the change, because a line just excluded can leave the display
    // and move the rows below it.
    RowsOf(begin, end, showExclusions, rows.chosenFirst, rows.chosenLast);
    NextBlockRows(end, showExclusions, rows.nextFirst, rows.nextLast);
    return true;
}

void CTolvaneDoc::ReportChange() {
    host_.UpdateResultsBar(predecessorName, firstName, secondName, CountText(DifferenceCount()),
                           CountText(ConflictCount()), CountText(LineCount()));
    host_.UpdateAllViews(HINT_RELAYOUT);
}

bool CTolvaneDoc::Undo(bool showExclusions, int& first, int& last) {
    return StepHistory(true, showExclusions, first, last);
}

bool CTolvaneDoc::Redo(bool showExclusions, int& first, int& last) {
    return StepHistory(false, showExclusions, first, last);
}

// The history step reports the stored lines it affected, and these become the rows handed back.
// With no step to take, the outputs are -1 and neither the flag nor the views change.
bool CTolvaneDoc::StepHistory(bool back, bool showExclusions, int& first, int& last) {
    first = last = -1;
    std::size_t begin = 0;
    std::size_t end = 0;
    if (!(back ? result_.Undo(begin, end) : result_.Redo(begin, end))) return false;
    // The flag follows the position in the history: stepping back to the point WriteOutput marked
    // as saved clears it, and stepping away sets it again.
    SetModifiedFlag(!result_.AtSaved());
    RowsOf(begin, end, showExclusions, first, last);
    ReportChange();
    return true;
}

}  // namespace tolvane
