// The document's undoable changes: the four choices on a conflict or difference, the steps
// that put lines and flip attributes, and Undo and Redo over them.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

#include "document/CTolvaneDoc.h"
#include "document/ResultLine.h"
#include "document/UndoStep.h"

namespace tolvane {

void CTolvaneDoc::EnsureConflicts() {
    if (!conflictsStale_) return;
    conflicts_.Find(resultLines, conflictStarts_);
    conflictStarts_ = {};
    conflictsStale_ = false;
}

int CTolvaneDoc::UnresolvedCount() {
    if (!IsMerge()) return -1;
    EnsureConflicts();
    return conflicts_.Unresolved();
}

bool CTolvaneDoc::ConflictResolvedAt(int line, bool showExclusions) {
    if (!IsMerge() || !HasDisplayLine(line, showExclusions)) return false;
    EnsureConflicts();
    return conflicts_.TouchedAt(
        static_cast<std::uint32_t>(index_.StoredLine(resultLines, line, showExclusions)));
}

std::vector<SavedLine> CTolvaneDoc::SavedLines(std::size_t first, std::size_t count) {
    std::vector<SavedLine> lines;
    lines.reserve(count);
    for (std::size_t s = first; s < first + count; ++s) {
        const StoredLineParts parts = index_.StoredParts(resultLines, s);
        lines.push_back({parts.attribute, std::string(parts.text), parts.end});
    }
    return lines;
}

void CTolvaneDoc::PutLines(std::size_t first, std::size_t count,
                           const std::vector<SavedLine>& lines) {
    TextStore replacement;
    for (const SavedLine& line : lines)
        StoreResultLine(replacement, line.attribute, line.text, line.end);
    index_.ReplaceLines(resultLines, first, count, replacement);
    Changed(first);
    lineCount += static_cast<std::int32_t>(lines.size()) - static_cast<std::int32_t>(count);
}

void CTolvaneDoc::ApplyFlips(const std::vector<AttributeFlip>& flips) {
    std::vector<std::uint32_t> excludedFlipped;
    for (const AttributeFlip& flip : flips) {
        for (std::uint32_t s = flip.first; s < flip.first + flip.count; ++s) {
            const char* attribute = index_.StoredRow(resultLines, s);
            resultLines.SetKindByte(attribute, static_cast<char>(*attribute ^ flip.mask));
            if (flip.mask & attr::kExcluded) excludedFlipped.push_back(s);
        }
    }
    index_.ExclusionsFlipped(resultLines, excludedFlipped);
    if (!flips.empty()) Changed(flips.front().first);
}

namespace {

// Changes remembered for FirstChangedSince; a view that looks less often starts over.
constexpr std::size_t kChangesLogged = 64;

}  // namespace

void CTolvaneDoc::Changed(std::size_t firstStoredLine) {
    ++changes_;
    if (changeLog_.size() == kChangesLogged) changeLog_.erase(changeLog_.begin());
    changeLog_.emplace_back(changes_, firstStoredLine);
}

std::size_t CTolvaneDoc::FirstChangedSince(std::uint64_t since) const {
    if (changeLog_.empty() || changeLog_.front().first > since + 1) return 0;
    std::size_t first = std::numeric_limits<std::size_t>::max();
    for (const auto& [count, line] : changeLog_) {
        if (count > since) first = std::min(first, line);
    }
    return first == std::numeric_limits<std::size_t>::max() ? 0 : first;
}

void CTolvaneDoc::RecordReplacement(std::size_t first, std::size_t count,
                                    std::vector<SavedLine> lines) {
    if (count == 0 && lines.empty()) return;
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

bool CTolvaneDoc::BlockOf(std::size_t at, std::size_t& begin, std::size_t& end) {
    const bool merge = IsMerge();
    auto attribute = [&](std::size_t s) { return index_.StoredParts(resultLines, s).attribute; };
    const std::uint8_t own = attribute(at);
    if (KindOf(own) == LineKind::Common) return false;
    // In a merge a conflict is its run of marked lines, and a difference outside the conflicts
    // does not run into one.
    const bool marked = HasConflictMark(own);
    auto inBlock = [&](std::uint8_t a) {
        return KindOf(a) != LineKind::Common && (!merge || HasConflictMark(a) == marked);
    };
    begin = at;
    while (begin > 0 && inBlock(attribute(begin - 1)))
        --begin;
    end = at + 1;
    while (index_.Has(resultLines, static_cast<int>(end), true) && inBlock(attribute(end)))
        ++end;
    return true;
}

void CTolvaneDoc::RowsOf(std::size_t begin, std::size_t end, bool showExclusions, int& first,
                         int& last) {
    first = last = -1;
    if (begin >= end) return;
    const int rows = DisplayLineCount(showExclusions);
    const int from = index_.DisplayLineOf(resultLines, begin, showExclusions);
    const int to = std::min(index_.DisplayLineOf(resultLines, end, showExclusions), rows) - 1;
    if (from > to) return;
    first = from;
    last = to;
}

bool CTolvaneDoc::NextBlockRows(std::size_t from, bool showExclusions, int& first, int& last) {
    const bool merge = IsMerge();
    for (std::size_t s = from; index_.Has(resultLines, static_cast<int>(s), true);) {
        const std::uint8_t attribute = index_.StoredParts(resultLines, s).attribute;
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

bool CTolvaneDoc::ChooseSides(int line, bool showExclusions, SideChoice choice, int& nextFirst,
                              int& nextLast) {
    ChoiceRows rows;
    const bool chosen = ChooseSides(line, showExclusions, choice, rows);
    nextFirst = rows.nextFirst;
    nextLast = rows.nextLast;
    return chosen;
}

bool CTolvaneDoc::ChooseSides(int line, bool showExclusions, SideChoice choice, ChoiceRows& rows) {
    rows = {};
    if (!HasDisplayLine(line, showExclusions)) return false;
    std::size_t begin = 0;
    std::size_t end = 0;
    if (!BlockOf(index_.StoredLine(resultLines, line, showExclusions), begin, end)) return false;
    EnsureConflicts();
    const bool merge = IsMerge();
    std::vector<SavedLine> lines = SavedLines(begin, end - begin);
    std::vector<std::uint8_t> before;
    std::vector<std::uint8_t> after;
    bool firstAfterSecond = false;  // an included line of the first file follows one of the second
    bool secondSeen = false;
    for (SavedLine& saved : lines) {
        before.push_back(saved.attribute);
        const bool included = IncludedBy(choice, saved.attribute, merge);
        saved.attribute =
            included ? saved.attribute & ~attr::kExcluded : saved.attribute | attr::kExcluded;
        after.push_back(saved.attribute);
        if (!included) continue;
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
            return IsExcluded(saved.attribute) || HeldBy(saved.attribute, Origin::First, merge);
        });
        RecordReplacement(begin, end - begin, std::move(lines));
    } else {
        UndoStep step;
        step.actedFirst = static_cast<std::uint32_t>(begin);
        step.actedEnd = static_cast<std::uint32_t>(end);
        step.flips = FlipsBetween(static_cast<std::uint32_t>(begin), before, after);
        ApplyFlips(step.flips);
        std::vector<std::uint32_t> stored(end - begin);
        for (std::size_t i = 0; i < stored.size(); ++i)
            stored[i] = static_cast<std::uint32_t>(begin + i);
        step.regions = conflicts_.Touch(stored);
        changed = !step.flips.empty() || !step.regions.Empty();
        if (changed) history_.Record(std::move(step));
    }
    if (changed) {
        SetModifiedFlag();
        ReportChange();
    }
    RowsOf(begin, end, showExclusions, rows.chosenFirst, rows.chosenLast);
    NextBlockRows(end, showExclusions, rows.nextFirst, rows.nextLast);
    return true;
}

void CTolvaneDoc::ReportChange() {
    host_.UpdateResultsBar(predecessorName, firstName, secondName, CountText(differenceCount),
                           CountText(conflictCount), CountText(lineCount));
    host_.UpdateAllViews(HINT_RELAYOUT);
}

namespace {

// The stored lines a step changes: [begin, end), after the step when put, before it when
// taken back.
struct StepLines {
    std::size_t begin = std::numeric_limits<std::size_t>::max();
    std::size_t end = 0;
    void Add(std::size_t from, std::size_t to) {
        if (from >= to) return;
        begin = std::min(begin, from);
        end = std::max(end, to);
    }
};

}  // namespace

bool CTolvaneDoc::Undo(bool showExclusions, int& first, int& last) {
    first = last = -1;
    if (!history_.CanUndo()) return false;
    const UndoStep& step = history_.StepBack();
    StepLines changed;
    if (step.replacement) {
        const LineReplacement& r = *step.replacement;
        PutLines(r.first, r.inserted.size(), r.removed);
        changed.Add(r.first, r.first + r.removed.size());
    }
    ApplyFlips(step.flips);
    for (const AttributeFlip& flip : step.flips)
        changed.Add(flip.first, flip.first + flip.count);
    changed.Add(step.actedFirst, step.actedEnd);
    conflicts_.Revert(step.regions);
    SetModifiedFlag(!history_.AtSaved());
    RowsOf(changed.begin, changed.end, showExclusions, first, last);
    ReportChange();
    return true;
}

bool CTolvaneDoc::Redo(bool showExclusions, int& first, int& last) {
    first = last = -1;
    if (!history_.CanRedo()) return false;
    const UndoStep& step = history_.StepForward();
    StepLines changed;
    ApplyFlips(step.flips);
    for (const AttributeFlip& flip : step.flips)
        changed.Add(flip.first, flip.first + flip.count);
    changed.Add(step.actedFirst, step.actedEnd);
    if (step.replacement) {
        const LineReplacement& r = *step.replacement;
        PutLines(r.first, r.removed.size(), r.inserted);
        changed.Add(r.first, r.first + r.inserted.size());
    }
    conflicts_.Apply(step.regions);
    SetModifiedFlag(!history_.AtSaved());
    RowsOf(changed.begin, changed.end, showExclusions, first, last);
    ReportChange();
    return true;
}

}  // namespace tolvane
