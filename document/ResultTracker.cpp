/*
 * Keeps the stored lines, their row index, the conflict regions, the counts and the undo history
 * in step. Replace and Flip bring the conflicts up to date first, then change the lines, then the
 * regions, and record the step last. Undo and Redo send a recorded step through the same PutLines
 * and ApplyFlips without recording anything. Rebuild and Append restart the history instead, and
 * leave finding the regions until something asks for them.
 */
#include "document/ResultTracker.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace tolvane {
namespace {

// Changes remembered for FirstChangedSince; a reader that looks less often starts over.
constexpr std::size_t kChangesLogged = 64;

// The stored lines a step changes: [begin, end), after the step when put, before it when
// taken back.
struct StepLines {
    // With no range added, as when a pure insertion is undone, begin stays at the maximum and end
    // at 0, so callers must check begin < end before using them.
    std::size_t begin = std::numeric_limits<std::size_t>::max();
    std::size_t end = 0;
    void Add(std::size_t from, std::size_t to) {
        // The default acted range [0, 0) must not count: after flips on [5, 7) it would pull begin
        // down to 0.
        if (from >= to) return;
        begin = std::min(begin, from);
        end = std::max(end, to);
    }
    void AddFlips(const std::vector<AttributeFlip>& flips) {
        for (const AttributeFlip& flip : flips)
            Add(flip.first, flip.first + flip.count);
    }
};

}  // namespace

void ResultTracker::Changed(std::size_t firstStoredLine, bool exclusionsOnly) {
    ++revision_;
    if (log_.size() == kChangesLogged) log_.erase(log_.begin());
    log_.push_back({revision_, firstStoredLine, exclusionsOnly});
}

std::size_t ResultTracker::FirstChangedSince(std::uint64_t revision) const {
    if (log_.empty() || log_.front().revision > revision + 1) return 0;
    std::size_t first = std::numeric_limits<std::size_t>::max();
    for (const Logged& change : log_) {
        if (change.revision > revision) first = std::min(first, change.firstStoredLine);
    }
    // No newer change also gives 0, so a reader has to compare Revision() to learn that it is up
    // to date.
    return first == std::numeric_limits<std::size_t>::max() ? 0 : first;
}

bool ResultTracker::OnlyExclusionsFlippedSince(std::uint64_t revision) const {
    if (revision == revision_) return true;
    if (log_.empty() || log_.front().revision > revision + 1) return false;
    return std::all_of(log_.begin(), log_.end(), [revision](const Logged& change) {
        return change.revision <= revision || change.exclusionsOnly;
    });
}

void ResultTracker::Rebuilt(std::size_t firstStoredLine) {
    hasResult_ = true;
    index_.LinesChanged();
    Changed(firstStoredLine, false);
}

void ResultTracker::Rebuild(ResultBuild&& build, bool withConflicts, bool savedNow) {
    lines_ = std::move(build.lines);
    const std::int32_t lineCount = build.KeepsText() ? build.counts.lineCount : 0;
    counts_ = build.counts;
    counts_.lineCount = lineCount;
    if (!withConflicts) counts_.conflictCount = -1;
    history_.Restart(savedNow);
    conflicts_.Clear();
    conflictStarts_ = std::move(build.conflictStarts);
    conflictsStale_ = withConflicts;
    Rebuilt(0);
}

void ResultTracker::Append(std::uint8_t attribute, std::string_view text, LineEnd end,
                           bool savedNow) {
    const auto first = static_cast<std::size_t>(counts_.lineCount);
    counts_.Append(attribute, text, end, lines_);
    history_.Restart(savedNow);
    conflictsStale_ = true;
    Rebuilt(first);
}

void ResultTracker::PutLines(std::size_t first, std::size_t count,
                             const std::vector<SavedLine>& lines) {
    TextStore replacement;
    for (const SavedLine& line : lines)
        StoreResultLine(replacement, line.attribute, line.text, line.end);
    index_.ReplaceLines(lines_, first, count, replacement);
    // Each size is made signed before subtracting: 1 line in place of 3 gives -2, where
    // std::size_t would wrap.
    counts_.lineCount += static_cast<std::int32_t>(lines.size()) - static_cast<std::int32_t>(count);
    Changed(first, false);
}

void ResultTracker::ApplyFlips(const std::vector<AttributeFlip>& flips) {
    if (flips.empty()) return;
    std::vector<std::uint32_t> excludedFlipped;
    bool exclusionsOnly = true;
    for (const AttributeFlip& flip : flips) {
        exclusionsOnly = exclusionsOnly && flip.mask == attr::kExcluded;
        for (std::uint32_t s = flip.first; s < flip.first + flip.count; ++s) {
            const char* attribute = index_.StoredRow(lines_, s);
            lines_.SetKindByte(attribute, static_cast<char>(*attribute ^ flip.mask));
            if (flip.mask & attr::kExcluded) excludedFlipped.push_back(s);
        }
    }
    index_.ExclusionsFlipped(excludedFlipped);
    // The first flip stands for the lowest line touched, so flips must come in ascending order;
    // otherwise FirstChangedSince would report changed lines as unchanged.
    Changed(flips.front().first, exclusionsOnly);
}

std::vector<SavedLine> ResultTracker::SavedLines(std::size_t first, std::size_t count) {
    std::vector<SavedLine> lines;
    lines.reserve(count);
    for (std::size_t s = first; s < first + count; ++s) {
        const StoredLineParts parts = index_.StoredParts(lines_, s);
        lines.push_back({parts.attribute, std::string(parts.text), parts.end});
    }
    return lines;
}

void ResultTracker::EnsureConflicts() {
    if (!conflictsStale_) return;
    conflicts_.Find(lines_, conflictStarts_);
    conflictStarts_ = {};
    conflictsStale_ = false;
}

int ResultTracker::Unresolved() {
    EnsureConflicts();
    return conflicts_.Unresolved();
}

bool ResultTracker::TouchedAt(std::uint32_t stored) {
    EnsureConflicts();
    return conflicts_.TouchedAt(stored);
}

const std::vector<ConflictRegions::Region>& ResultTracker::ConflictRegionsFound() {
    EnsureConflicts();
    return conflicts_.Regions();
}

void ResultTracker::Replace(std::size_t first, std::size_t count, std::vector<SavedLine> lines) {
    // Returning here keeps the undone steps, which Record would drop.
    if (count == 0 && lines.empty()) return;
    // The regions must be found in the lines as they stand before the change, because
    // conflicts_.Replace works on regions already found.
    EnsureConflicts();
    LineReplacement replacement{static_cast<std::uint32_t>(first), SavedLines(first, count),
                                std::move(lines)};
    PutLines(first, count, replacement.inserted);
    UndoStep step;
    step.regions =
        conflicts_.Replace(static_cast<std::uint32_t>(first), static_cast<std::uint32_t>(count),
                           static_cast<std::uint32_t>(replacement.inserted.size()));
    step.replacement = std::move(replacement);
    history_.Record(std::move(step));
}

bool ResultTracker::Flip(std::vector<AttributeFlip> flips, std::span<const std::uint32_t> touched,
                         std::uint32_t actedFirst, std::uint32_t actedEnd) {
    EnsureConflicts();
    UndoStep step;
    step.actedFirst = actedFirst;
    step.actedEnd = actedEnd;
    step.flips = std::move(flips);
    ApplyFlips(step.flips);
    step.regions = conflicts_.Touch(touched);
    // A step that only touches conflicts is still recorded, though ApplyFlips then raises no
    // revision. One that does nothing returns before Record, so the steps left to redo survive.
    if (step.flips.empty() && step.regions.Empty()) return false;
    history_.Record(std::move(step));
    return true;
}

bool ResultTracker::Undo(std::size_t& begin, std::size_t& end) {
    if (!history_.CanUndo()) return false;
    const UndoStep& step = history_.StepBack();
    StepLines changed;
    if (step.replacement) {
        const LineReplacement& r = *step.replacement;
        PutLines(r.first, r.inserted.size(), r.removed);
        changed.Add(r.first, r.first + r.removed.size());
    }
    ApplyFlips(step.flips);
    changed.AddFlips(step.flips);
    changed.Add(step.actedFirst, step.actedEnd);
    // The regions are current without EnsureConflicts: Replace and Flip find them before recording
    // a step, and Rebuild and Append empty the history.
    conflicts_.Revert(step.regions);
    begin = changed.begin;
    end = changed.end;
    return true;
}

bool ResultTracker::Redo(std::size_t& begin, std::size_t& end) {
    if (!history_.CanRedo()) return false;
    const UndoStep& step = history_.StepForward();
    StepLines changed;
    ApplyFlips(step.flips);
    changed.AddFlips(step.flips);
    changed.Add(step.actedFirst, step.actedEnd);
    if (step.replacement) {
        const LineReplacement& r = *step.replacement;
        PutLines(r.first, r.removed.size(), r.inserted);
        changed.Add(r.first, r.first + r.inserted.size());
    }
    conflicts_.Apply(step.regions);
    begin = changed.begin;
    end = changed.end;
    return true;
}

}  // namespace tolvane
