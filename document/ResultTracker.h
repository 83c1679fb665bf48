// ResultTracker: a document's result lines and everything worked out from them: where each line
// stands among the rows (ResultIndex), the conflicts of a merge and which are settled
// (ConflictRegions), the undo history, the counts, and the state the build left. The lines change
// in exactly three ways: the result is rebuilt, lines are replaced, or attribute marks flip. Each
// change takes a new revision and logs the first stored line it touched, so that whoever worked
// something out from the lines can tell whether it still holds, and from which line on not.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "document/ConflictRegions.h"
#include "document/ResultBuild.h"
#include "document/ResultIndex.h"
#include "document/ResultLine.h"
#include "document/UndoHistory.h"
#include "document/UndoStep.h"
#include "engine/TextFormat.h"
#include "engine/TextStore.h"

namespace tolvane {

class ResultTracker {
public:
    const TextStore& Lines() const { return lines_; }
    // Before the first build there is no result; an empty result of two empty files is one.
    bool HasResult() const { return hasResult_; }
    std::int32_t LineCount() const { return counts_.lineCount; }
    std::int32_t DifferenceCount() const { return counts_.differenceCount; }
    // -1 for a comparison, which has no conflicts.
    std::int32_t ConflictCount() const { return counts_.conflictCount; }

    // Goes up with every change to the lines, marks flipped in place included.
    std::uint64_t Revision() const { return revision_; }
    // The first stored line that the changes since `revision` may have touched: the lines
    // before it are as they were. 0 when that is not known any more.
    std::size_t FirstChangedSince(std::uint64_t revision) const;
    // Whether every change since `revision` only flipped excluded marks (and the revision is
    // still in the log): no line came, went or changed its kind, origin or text.
    bool OnlyExclusionsFlippedSince(std::uint64_t revision) const;

    // Rows: every stored line, or with showExclusions false those without the excluded mark;
    // numbered from 0. A row asked for must exist.
    int RowCount(bool showExclusions) { return index_.Count(lines_, showExclusions); }
    bool HasRow(int row, bool showExclusions) { return index_.Has(lines_, row, showExclusions); }
    StoredLineParts Row(int row, bool showExclusions) {
        return index_.Parts(lines_, row, showExclusions);
    }
    std::size_t StoredLineOf(int row, bool showExclusions) {
        return index_.StoredLine(lines_, row, showExclusions);
    }
    // A hidden stored line takes the row of the next line drawn after it.
    int RowOfStored(std::size_t stored, bool showExclusions) {
        return index_.DisplayLineOf(lines_, stored, showExclusions);
    }
    std::size_t StoredCount() { return index_.StoredCount(lines_); }
    bool HasStored(std::size_t stored) {
        return index_.Has(lines_, static_cast<int>(stored), true);
    }
    StoredLineParts Stored(std::size_t stored) { return index_.StoredParts(lines_, stored); }
    std::vector<SavedLine> SavedLines(std::size_t first, std::size_t count);

    // Conflicts of the merge that no change has touched, and whether the conflict holding a
    // stored line has been touched.
    int Unresolved();
    bool TouchedAt(std::uint32_t stored);
    // The conflicts as runs of stored lines, in order.
    const std::vector<ConflictRegions::Region>& ConflictRegionsFound();

    bool CanUndo() const { return history_.CanUndo(); }
    bool CanRedo() const { return history_.CanRedo(); }
    bool AtSaved() const { return history_.AtSaved(); }
    void MarkSaved() { history_.MarkSaved(); }
    // The result as it stands is not the saved one (a merge is unsaved work from the start).
    void MarkUnsaved() { history_.MarkUnsaved(); }

    // Rebuilt: a complete build becomes the result, its counts with it (the conflict count only
    // withConflicts, as a merge has them; a comparison's is -1), and the history starts again.
    void Rebuild(ResultBuild&& build, bool withConflicts, bool savedNow);
    // Rebuilt a line at a time: one more line as the build would append it, counted so.
    void Append(std::uint8_t attribute, std::string_view text, LineEnd end, bool savedNow);

    // Replaced: stored lines [first, first + count) become lines, as one step of the history;
    // the conflicts they touch are touched.
    void Replace(std::size_t first, std::size_t count, std::vector<SavedLine> lines);
    // Flipped: the flips, and the conflicts of the touched stored lines (ascending), as one
    // step of the history that acted on stored lines [actedFirst, actedEnd). False, with
    // nothing recorded, when the step would change nothing.
    bool Flip(std::vector<AttributeFlip> flips, std::span<const std::uint32_t> touched,
              std::uint32_t actedFirst = 0, std::uint32_t actedEnd = 0);

    // Undo and Redo through the same changes: the stored lines [begin, end) the step changed
    // or acted on; false when there is nothing to undo or redo.
    bool Undo(std::size_t& begin, std::size_t& end);
    bool Redo(std::size_t& begin, std::size_t& end);

private:
    // The three changes themselves.
    void Rebuilt(std::size_t firstStoredLine);
    void PutLines(std::size_t first, std::size_t count, const std::vector<SavedLine>& lines);
    void ApplyFlips(const std::vector<AttributeFlip>& flips);

    void Changed(std::size_t firstStoredLine, bool exclusionsOnly);
    void EnsureConflicts();

    TextStore lines_;
    ResultCounts counts_{0, 0, 0, MakeAttribute(LineKind::Common), false};
    bool hasResult_ = false;
    ResultIndex index_;
    ConflictRegions conflicts_;
    std::vector<std::uint32_t> conflictStarts_;  // the build's, until the regions are found
    bool conflictsStale_ = false;                // lines were built since the regions were found
    UndoHistory history_;
    std::uint64_t revision_ = 0;
    // The latest changes, oldest first.
    struct Logged {
        std::uint64_t revision;
        std::size_t firstStoredLine;
        bool exclusionsOnly;
    };
    std::vector<Logged> log_;
};

}  // namespace tolvane
