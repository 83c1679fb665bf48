/*
 * Writes a merge result in one pass over the stored lines, marking the conflicts that are still
 * untouched. Each line goes one of three ways: into the sides of an open block, into a queue of
 * shared lines that a conflict may claim, or out as plain text. A block is written only when the
 * walk reaches its region's end, because its versions are stored mixed together and must come out
 * one side after another. The queue is emptied into a block or into the output before anything
 * later is written, which keeps the lines in order.
 */
#include "document/MarkedOutputWriter.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "document/LineOutput.h"
#include "document/OutputWriter.h"
#include "document/ResultLine.h"
#include "document/SideChoice.h"

namespace tolvane {
namespace {

struct SideLine {
    std::string_view text;
    LineEnd end;
};
using Side = std::vector<SideLine>;

// The three versions of one block's lines.
struct BlockSides {
    Side first;
    Side predecessor;
    Side second;

    void Add(const StoredLineParts& line) {
        const SideLine side{line.text, line.end};
        if (HeldBy(line.attribute, Origin::First, true)) first.push_back(side);
        const LineKind kind = KindOf(line.attribute);
        // One line can belong to several sides. Added and change-to lines are left out here
        // because the predecessor never had them.
        if (kind == LineKind::Common || kind == LineKind::Deleted || kind == LineKind::ChangeFrom)
            predecessor.push_back(side);
        if (HeldBy(line.attribute, Origin::Second, true)) second.push_back(side);
    }
    void Clear() {
        first.clear();
        predecessor.clear();
        second.clear();
    }
};

class BlockWriter {
public:
    BlockWriter(const ConflictMarkers& markers, LineOutput& out) : markers_(markers), out_(out) {}

    void Write(BlockSides& sides) {
        std::span<const SideLine> first = sides.first;
        std::span<const SideLine> second = sides.second;
        std::size_t shared = 0;  // lines moved out at the end
        if (markers_.style == ConflictStyle::ZDiff3) {
            const std::size_t lead =
                SharedCount(first.begin(), first.end(), second.begin(), second.end());
            Lines(first.first(lead));
            first = first.subspan(lead);
            second = second.subspan(lead);
            // Counted after the shared start is cut off, so no line is used twice: with A against
            // A A, the first A is the start and the tail finds nothing left. With A B C against A
            // C, A goes before the markers, B stays inside and C follows them. Only texts are
            // compared; the start keeps the first file's line ends and the tail the second's.
            shared = SharedCount(first.rbegin(), first.rend(), second.rbegin(), second.rend());
            first = first.first(first.size() - shared);
        }
        Marker('<', 1);
        Lines(first);
        if (markers_.style != ConflictStyle::Merge) {
            Marker('|', 0);
            Lines(sides.predecessor);
        }
        out_.Line(MarkerLine('=', markers_.size, ""));
        Lines(second.first(second.size() - shared));
        Marker('>', 2);
        Lines(second.last(shared));
    }

private:
    template <typename It>
    static std::size_t SharedCount(It a, It aEnd, It b, It bEnd) {
        std::size_t count = 0;
        for (; a != aEnd && b != bEnd && a->text == b->text; ++a, ++b)
            ++count;
        return count;
    }
    void Marker(char sign, std::size_t file) {
        // Labels are ordered predecessor, first, second, which is why the opening marker takes
        // index 1.
        out_.Line(MarkerLine(sign, markers_.size, markers_.labels[file]));
    }
    void Lines(std::span<const SideLine> lines) {
        for (const SideLine& line : lines) {
            out_.Begin();
            out_.Put(line.text);
            out_.End(line.end);
        }
    }

    const ConflictMarkers& markers_;
    LineOutput& out_;
};

// A line that both files share or both removed, right before a conflict: in the diff3 styles it
// belongs to the block, which then shows the predecessor's lines the conflict replaced. Only a
// line as the merge left it (old lines excluded, new lines included) moves in.
bool SharedLead(std::uint8_t attribute) {
    if (HasConflictMark(attribute) || OriginOf(attribute) != Origin::Both) return false;
    switch (KindOf(attribute)) {
        case LineKind::Deleted:
        case LineKind::ChangeFrom:
            return IsExcluded(attribute);
        case LineKind::Added:
        case LineKind::ChangeTo:
            return !IsExcluded(attribute);
        default:
            return false;
    }
}

}  // namespace

bool WriteMarkedLines(const TextStore& resultLines,
                      std::span<const ConflictRegions::Region> conflicts,
                      const ConflictMarkers& markers, OutputFile& out, const OutputFormat& format) {
    LineOutput lines(out, format);
    BlockWriter writer(markers, lines);
    const bool withLead = markers.style != ConflictStyle::Merge;
    BlockSides sides;
    std::vector<StoredLineParts> lead;  // shared lines that a block beginning next would take
    auto region = conflicts.begin();
    auto plain = [&](const StoredLineParts& parts, bool settled) {
        // An excluded line must leave before Begin, which would otherwise give the previous line
        // an end although nothing follows it.
        if (IsExcluded(parts.attribute)) return;
        lines.Begin();
        lines.Put(parts.text);
        lines.End(PlainLineEnd(parts, settled, format));
    };
    auto flushLead = [&] {
        for (const StoredLineParts& held : lead)
            plain(held, false);
        lead.clear();
    };
    // Writes the unresolved blocks that end at stored line `at`, an empty one standing there
    // included, and passes the settled regions that end there.
    auto finishRegions = [&](std::uint32_t at) {
        for (; region != conflicts.end() && region->end == at; ++region) {
            if (region->touched) continue;
            if (region->first == at) {
                for (const StoredLineParts& held : lead)
                    sides.Add(held);
                lead.clear();
            }
            writer.Write(sides);
            sides.Clear();
        }
    };
    TextStore::LineWalk walk;
    const char* line = nullptr;
    std::size_t length = 0;
    std::uint32_t stored = 0;
    for (; resultLines.WalkLine(walk, true, line, length); ++stored) {
        finishRegions(stored);
        const StoredLineParts parts = ParseStoredLine(std::string_view(line, length));
        // Regions ending here were passed just above, so the start alone tells whether this line
        // is inside.
        const bool inRegion = region != conflicts.end() && region->first <= stored;
        if (inRegion && !region->touched) {
            if (region->first == stored) {
                for (const StoredLineParts& held : lead)
                    sides.Add(held);
                lead.clear();
            }
            sides.Add(parts);
            continue;
        }
        if (withLead && !inRegion && SharedLead(parts.attribute)) {
            // Held back until what follows is known: a conflict takes the queue into its block,
            // another line sends it out as plain text.
            lead.push_back(parts);
            continue;
        }
        flushLead();
        plain(parts, inRegion);
        // The empty write adds no bytes; its result shows whether writing has failed, so the walk
        // can stop early.
        if (!out.Write({})) return false;
    }
    // The loop finishes a region only on meeting the line after it, so one that reaches the last
    // line is still open here. It goes before flushLead because an empty conflict at the very end
    // may still claim the queue.
    finishRegions(stored);
    flushLead();
    return out.Write({});
}

}  // namespace tolvane
