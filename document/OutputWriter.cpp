#include "document/OutputWriter.h"

#include <cstdint>

#include "document/ResultLine.h"
#include "engine/TextDecoding.h"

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

// The output as lines: text in the output's encoding, each line ended as it asks, a missing
// end made good when another line follows.
class LineOutput {
public:
    LineOutput(OutputFile& out, const OutputFormat& format) : out_(out), format_(format) {
        switch (format.encoding) {
            case TextEncoding::Utf8Bom:
                out_.Write(kUtf8Mark);
                break;
            case TextEncoding::Utf16LE:
                out_.Write("\xFF\xFE");
                break;
            case TextEncoding::Utf16BE:
                out_.Write("\xFE\xFF");
                break;
            case TextEncoding::Bytes:
                break;
        }
    }

    // Starts a line: ends the previous one if it was left without an end.
    void Begin() {
        if (pendingEnd_) Put(LineEndBytes(format_.ownEnd));
        pendingEnd_ = false;
    }
    void Put(std::string_view bytes) {
        if (format_.encoding != TextEncoding::Utf16LE &&
            format_.encoding != TextEncoding::Utf16BE) {
            out_.Write(bytes);
            return;
        }
        encoded_.clear();
        EncodeUtf16(bytes, format_.encoding == TextEncoding::Utf16BE, encoded_);
        out_.Write(encoded_);
    }
    // Ends the line with end; a line without one is ended only if another line follows.
    void End(LineEnd end) {
        if (end == LineEnd::None) {
            pendingEnd_ = true;
        } else {
            Put(LineEndBytes(end));
        }
    }
    void Line(std::string_view text) {
        Begin();
        Put(text);
        End(format_.ownEnd);
    }

private:
    OutputFile& out_;
    const OutputFormat& format_;
    bool pendingEnd_ = false;
    std::string encoded_;
};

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
        // Old lines are excluded as a result is built: included, the user brought them in.
        const bool broughtIn = mode == OutputMode::Plain &&
                               (SourceOf(attribute) == LineSource::Old || settled.Holds(stored));
        lines.End(WrittenEnd(parts, broughtIn, format));
        if (!out.Write({})) return false;
    }
    if (mode == OutputMode::Conditional) markers.Finish();
    return out.Write({});
}

}  // namespace tolvane
