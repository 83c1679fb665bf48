#include "document/UnifiedDiff.h"

#include <functional>
#include <limits>
#include <vector>

#include "document/ResultLine.h"
#include "document/SideChoice.h"
#include "document/UnifiedHunks.h"
#include "engine/TextDecoding.h"

namespace tolvane {
namespace {

std::string_view MarkOf(TextEncoding encoding) {
    return encoding == TextEncoding::Utf8Bom ? kUtf8Mark : std::string_view();
}

// A stored line as each side of the patch holds it.
struct SidesOfLine {
    std::size_t stored = 0;
    bool inFirst = false;
    bool inSecond = false;
    PatchLine first;
    PatchLine second;
};

// Reads the result lines as the patch's two sides and hands the lines of stored lines
// [begin, end) to the hunks; the others are only counted.
class SideWalk {
public:
    SideWalk(const PatchSides& sides, UnifiedHunks& hunks, std::size_t begin, std::size_t end,
             bool oneHunk)
        : sides_(sides),
          hunks_(hunks),
          begin_(begin),
          end_(end),
          oneHunk_(oneHunk),
          firstMark_(MarkOf(sides.firstEncoding)),
          secondMark_(MarkOf(sides.output.encoding)) {}

    void Line(std::size_t stored, const StoredLineParts& parts) {
        // Most lines are common lines of the same bytes on both sides, past the first: context.
        if (parts.attribute == diffattr::kCommon && !oneHunk_ && waiting_.empty() &&
            firstLines_ > 0 && secondLines_ > 0 && firstLines_ < sides_.firstEnds.Count() &&
            parts.end != LineEnd::None && sides_.firstEnds.End(firstLines_) == parts.end) {
            ++firstLines_;
            ++secondLines_;
            hunks_.Context({{}, parts.text, parts.end});
            return;
        }
        SidesOfLine line;
        line.stored = stored;
        line.inFirst = HeldBy(parts.attribute, Origin::First, false);
        line.inSecond = !IsExcluded(parts.attribute);
        if (!line.inFirst && !line.inSecond) return;
        if (line.inFirst) {
            LineEnd end = parts.end;
            if (firstLines_ < sides_.firstEnds.Count())
                end = sides_.firstEnds.End(firstLines_);
            else
                complete_ = false;
            line.first = {firstLines_ == 0 ? firstMark_ : std::string_view(), parts.text, end};
            ++firstLines_;
        }
        if (line.inSecond) {
            const LineEnd own = sides_.output.ownEnd;
            const LineEnd end = KindOf(parts.attribute) == LineKind::Edited ? own : parts.end;
            line.second = {secondLines_ == 0 ? secondMark_ : std::string_view(), parts.text, end};
            ++secondLines_;
            // The plain form ends a line that had no end once another line follows it.
            if (!waiting_.empty()) {
                waiting_.front().second.end = own;
                Release();
            }
        }
        if (!waiting_.empty() || (line.inSecond && line.second.end == LineEnd::None))
            waiting_.push_back(line);
        else
            Emit(line);
    }

    // False when the first side is not the whole first file.
    bool Finish() {
        Release();
        // A file of nothing but a byte-order mark is that mark, as a line without an end.
        const bool firstMarkOnly = firstLines_ == 0 && !firstMark_.empty();
        const bool secondMarkOnly = secondLines_ == 0 && !secondMark_.empty();
        if (!oneHunk_ && firstMarkOnly != secondMarkOnly) {
            if (firstMarkOnly) hunks_.Removed({firstMark_, {}, LineEnd::None});
            if (secondMarkOnly) hunks_.Added({secondMark_, {}, LineEnd::None});
        }
        return complete_ && firstLines_ == sides_.firstEnds.Count();
    }

private:
    void Emit(const SidesOfLine& line) {
        if (line.stored >= end_) return;
        if (line.stored < begin_) {
            hunks_.Pass(line.inFirst, line.inSecond);
            return;
        }
        if (oneHunk_) hunks_.Open();
        // Both sides of a stored line have its text: their bytes differ, if at all, around it.
        if (line.inFirst && line.inSecond && line.first.mark == line.second.mark &&
            line.first.end == line.second.end) {
            hunks_.Context(line.first);
            return;
        }
        if (line.inFirst) hunks_.Removed(line.first);
        if (line.inSecond) hunks_.Added(line.second);
    }

    void Release() {
        for (const SidesOfLine& line : waiting_)
            Emit(line);
        waiting_.clear();
    }

    const PatchSides& sides_;
    UnifiedHunks& hunks_;
    const std::size_t begin_;
    const std::size_t end_;
    const bool oneHunk_;
    const std::string_view firstMark_;
    const std::string_view secondMark_;
    std::uint32_t firstLines_ = 0;
    std::size_t secondLines_ = 0;
    bool complete_ = true;
    // A second-side line without an end, and the lines after it, until it is known whether
    // another second-side line follows.
    std::vector<SidesOfLine> waiting_;
};

void WalkSides(const TextStore& resultLines, SideWalk& walk) {
    TextStore::LineWalk at;
    const char* line = nullptr;
    std::size_t length = 0;
    for (std::size_t stored = 0; resultLines.WalkLine(at, true, line, length); ++stored)
        walk.Line(stored, ParseStoredLine(std::string_view(line, length)));
}

// The whole patch through write, which returns false once writing failed.
PatchOutcome WritePatch(const TextStore& resultLines, const PatchSides& sides,
                        const PatchHeader& header, std::size_t context,
                        const std::function<bool(std::string_view)>& write) {
    bool headed = false;
    UnifiedHunks hunks(context, [&](std::string_view bytes) {
        if (!headed) {
            headed = true;
            write(header.preamble + "--- " + header.firstLabel + "\n+++ " + header.secondLabel +
                  "\n");
        }
        return write(bytes);
    });
    SideWalk walk(sides, hunks, 0, std::numeric_limits<std::size_t>::max(), false);
    WalkSides(resultLines, walk);
    if (!walk.Finish()) return PatchOutcome::FirstFileIncomplete;
    return hunks.Finish() ? PatchOutcome::Written : PatchOutcome::WriteFailed;
}

}  // namespace

PatchOutcome WriteUnifiedDiff(const TextStore& resultLines, const PatchSides& sides,
                              const PatchHeader& header, std::size_t context, OutputFile& out) {
    const PatchOutcome outcome =
        WritePatch(resultLines, sides, header, context,
                   [&](std::string_view bytes) { return out.Write(bytes); });
    if (outcome == PatchOutcome::Written && !out.Write({})) return PatchOutcome::WriteFailed;
    return outcome;
}

PatchOutcome AppendUnifiedDiff(const TextStore& resultLines, const PatchSides& sides,
                               const PatchHeader& header, std::size_t context, std::string& text) {
    return WritePatch(resultLines, sides, header, context, [&](std::string_view bytes) {
        text += bytes;
        return true;
    });
}

PatchOutcome UnifiedHunk(const TextStore& resultLines, const PatchSides& sides, std::size_t begin,
                         std::size_t end, std::string& hunk) {
    hunk.clear();
    // Context enough that the hunk never closes before its last line.
    UnifiedHunks hunks(std::numeric_limits<std::size_t>::max() / 4, [&](std::string_view bytes) {
        hunk += bytes;
        return true;
    });
    SideWalk walk(sides, hunks, begin, end, true);
    WalkSides(resultLines, walk);
    if (!walk.Finish()) {
        hunk.clear();
        return PatchOutcome::FirstFileIncomplete;
    }
    hunks.Finish();
    return PatchOutcome::Written;
}

}  // namespace tolvane
