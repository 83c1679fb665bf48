#include "document/OutputWriter.h"

#include <cstdint>

#include "document/ResultLine.h"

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
    ConditionalMarkers(const std::string& symbol, OutputFile& out)
        : ifdef_("#ifdef " + symbol + "\n"), ifndef_("#ifndef " + symbol + "\n"), out_(out) {}

    void Before(Side side) {
        if (side == previous_) return;
        if (previous_ == Side::Neither) {
            Open(side);
        } else if (side == Side::Neither) {
            out_.Write("#endif\n");
        } else if (!hadElse_) {
            out_.Write("#else\n");
            hadElse_ = true;
        } else {
            out_.Write("#endif\n");
            Open(side);
        }
        previous_ = side;
    }

    void Finish() {
        if (previous_ != Side::Neither) out_.Write("#endif\n");
    }

private:
    void Open(Side side) {
        out_.Write(side == Side::First ? ifndef_ : ifdef_);
        hadElse_ = false;
    }

    const std::string ifdef_;
    const std::string ifndef_;
    OutputFile& out_;
    Side previous_ = Side::Neither;
    bool hadElse_ = false;
};

}  // namespace

bool WriteResultLines(TextStore& resultLines, OutputMode mode, const std::string& symbol,
                      OutputFile& out) {
    ConditionalMarkers markers(symbol, out);
    for (char* line = resultLines.Rewind(); *line != '\0'; line = resultLines.SkipLine(true)) {
        const auto attribute = static_cast<std::uint8_t>(*line);
        const std::string_view text = resultLines.CurrentLine(true).substr(1);
        switch (mode) {
            case OutputMode::Plain:
                if (IsExcluded(attribute)) continue;
                break;
            case OutputMode::Annotated: {
                const char margin[3] = {OriginSymbol(OriginOf(attribute)),
                                        KindSymbol(KindOf(attribute)), '|'};
                out.Write(std::string_view(margin, 3));
                break;
            }
            case OutputMode::Conditional:
                markers.Before(SideOf(KindOf(attribute)));
                break;
        }
        out.Write(text);
        if (!out.Write("\n")) return false;
    }
    if (mode == OutputMode::Conditional) markers.Finish();
    return out.Write({});
}

}  // namespace tolvane
