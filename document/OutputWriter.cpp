#include "document/OutputWriter.h"

#include <cstdint>

#include "document/LineOutput.h"

namespace tolvane {
namespace {

enum class Side { Neither, First, Second };

Side SideOf(LineKind kind) {
    switch (kind) {
        case LineKind::ChangeFrom:
        case LineKind::Deleted:
            return Side::First;
        case LineKind::ChangeTo:
        case LineKind::Added:
        case LineKind::Edited:
            return Side::Second;
        case LineKind::Common:
            break;
    }
    return Side::Neither;
}

// Writes the markers that the step from one side to the next calls for.
class ConditionalMarkers {
public:
    ConditionalMarkers(const std::string& symbol, LineOutput& out)
        : ifdef_("#ifdef " + symbol), ifndef_("#ifndef " + symbol), out_(out) {}

    void Before(Side side) {
        if (side == previous_) return;
        if (previous_ == Side::Neither) {
            Open(side);
        } else if (side == Side::Neither) {
            out_.Line("#endif");
        } else if (!hadElse_) {
            out_.Line("#else");
            hadElse_ = true;
        } else {
            out_.Line("#endif");
            Open(side);
        }
        previous_ = side;
    }

    void Finish() {
        if (previous_ != Side::Neither) out_.Line("#endif");
    }

private:
    void Open(Side side) {
        out_.Line(side == Side::First ? ifndef_ : ifdef_);
        hadElse_ = false;
    }

    const std::string ifdef_;
    const std::string ifndef_;
    LineOutput& out_;
    Side previous_ = Side::Neither;
    bool hadElse_ = false;
};

LineSource SourceOf(std::uint8_t attribute) {
    const LineKind kind = KindOf(attribute);
    if (kind == LineKind::Deleted || kind == LineKind::ChangeFrom) return LineSource::Old;
    const Origin origin = OriginOf(attribute);
    return origin == Origin::First || origin == Origin::Both ? LineSource::First
                                                             : LineSource::Second;
}

// Whether stored lines lie in touched conflict regions, asked in ascending order.
class SettledConflicts {
public:
    explicit SettledConflicts(std::span<const ConflictRegions::Region> regions)
        : regions_(regions) {}
    bool Holds(std::uint32_t stored) {
        while (next_ < regions_.size() && regions_[next_].end <= stored)
            ++next_;
        return next_ < regions_.size() && regions_[next_].first <= stored &&
               regions_[next_].touched;
    }

private:
    std::span<const ConflictRegions::Region> regions_;
    std::size_t next_ = 0;
};

// The end a line is written with.
LineEnd WrittenEnd(const StoredLineParts& parts, bool broughtIn, const OutputFormat& format) {
    if (KindOf(parts.attribute) == LineKind::Edited) return format.ownEnd;
    if (broughtIn && parts.end != LineEnd::None && format.AdoptsOwnEnd(SourceOf(parts.attribute)))
        return format.ownEnd;
    return parts.end;
}

}  // namespace

LineEnd PlainLineEnd(const StoredLineParts& parts, bool inSettledConflict,
                     const OutputFormat& format) {
    // Old lines are excluded as a result is built: included, the user brought them in.
    const bool broughtIn = SourceOf(parts.attribute) == LineSource::Old || inSettledConflict;
    return WrittenEnd(parts, broughtIn, format);
}

bool WriteResultLines(const TextStore& resultLines, OutputMode mode, const std::string& symbol,
                      OutputFile& out, const OutputFormat& format,
                      std::span<const ConflictRegions::Region> conflicts) {
    LineOutput lines(out, format);
    ConditionalMarkers markers(symbol, lines);
    SettledConflicts settled(conflicts);
    TextStore::LineWalk walk;
    const char* line = nullptr;
    std::size_t length = 0;
    for (std::uint32_t stored = 0; resultLines.WalkLine(walk, true, line, length); ++stored) {
        const StoredLineParts parts = ParseStoredLine(std::string_view(line, length));
        const std::uint8_t attribute = parts.attribute;
        switch (mode) {
            case OutputMode::Plain:
            case OutputMode::Markers:  // has a writer of its own, MarkedOutputWriter
            case OutputMode::Unified:  // has a writer of its own, UnifiedDiff
                if (IsExcluded(attribute)) continue;
                break;
            case OutputMode::Annotated:
                break;
            case OutputMode::Conditional:
                markers.Before(SideOf(KindOf(attribute)));
                break;
        }
        lines.Begin();
        if (mode == OutputMode::Annotated) {
            const char margin[3] = {OriginSymbol(OriginOf(attribute)),
                                    KindSymbol(KindOf(attribute)), '|'};
            lines.Put(std::string_view(margin, 3));
        }
        lines.Put(parts.text);
        // A line with nothing on it would vanish without an end (a common line takes the first
        // file's text and the second file's end, and an empty text may meet a last line that
        // ends without one), so it takes the output's own end; one that has an end keeps it.
        const bool bare =
            parts.text.empty() && parts.end == LineEnd::None && mode != OutputMode::Annotated;
        lines.End(bare                        ? format.ownEnd
                  : mode == OutputMode::Plain ? PlainLineEnd(parts, settled.Holds(stored), format)
                                              : WrittenEnd(parts, false, format));
        if (!out.Write({})) return false;
    }
    if (mode == OutputMode::Conditional) markers.Finish();
    return out.Write({});
}

}  // namespace tolvane
