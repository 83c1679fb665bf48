#include "view/RowLayout.h"

#include <algorithm>
#include <cmath>

#include "view/LegibleText.h"
#include "view/RowGeometry.h"

namespace tolvane {
namespace {

// Pieces longer than this are drawn and measured in segments of about this many bytes.
constexpr std::size_t kSegmentBytes = 1024;

bool IsContinuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

bool PlainAscii(std::string_view bytes) {
    return std::all_of(bytes.begin(), bytes.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte >= 0x20 && byte < 0x7F;
    });
}

}  // namespace

TextMetrics::TextMetrics(const QFontMetrics& m, bool pitch)
    : metrics(m),
      fixedPitch(pitch),
      asciiAdvance(QFontMetricsF(m).horizontalAdvance(QLatin1Char('x'))) {}

// Advances are fractions of a pixel; the text engine adds them up before it rounds.
int RowLayout::AsciiWidth(std::size_t characters) const {
    return qRound(static_cast<qreal>(characters) * metrics_.asciiAdvance);
}

int RowLayout::Measure(std::string_view bytes, bool ascii) const {
    if (ascii) return AsciiWidth(bytes.size());
    return metrics_.metrics.horizontalAdvance(LegibleText(bytes));
}

RowLayout::RowLayout(std::string_view bytes, const TextMetrics& metrics, int tabWidth)
    : bytes_(bytes), metrics_(metrics) {
    int x = 0;
    std::size_t from = 0;
    while (true) {
        const std::size_t tab = std::min(bytes.find('\t', from), bytes.size());
        const bool cut = tab - from > kSegmentBytes;
        while (from < tab) {
            std::size_t to = tab;
            if (to - from > kSegmentBytes) {
                to = from + kSegmentBytes;
                while (to < tab && IsContinuation(bytes[to]))
                    ++to;
            }
            const std::string_view piece = bytes.substr(from, to - from);
            const bool ascii = cut && metrics.fixedPitch && PlainAscii(piece);
            const int width = Measure(piece, ascii);
            segments_.push_back({from, to, x, width, ascii, false});
            x += width;
            from = to;
        }
        if (tab == bytes.size()) break;
        const int stop = NextTabStop(x, tabWidth);
        segments_.push_back({tab, tab + 1, x, stop - x, true, true});
        x = stop;
        from = tab + 1;
    }
    width_ = x;
}

int RowLayout::XAt(std::size_t offset) const {
    // The segment that holds the offset: the first one that ends past it.
    const auto found = std::upper_bound(segments_.begin(), segments_.end(), offset,
                                        [](std::size_t at, const Segment& s) { return at < s.to; });
    if (found == segments_.end()) return width_;
    if (offset == found->from) return found->x;
    const std::string_view head = bytes_.substr(found->from, offset - found->from);
    return found->x + Measure(head, found->ascii);
}

void RowLayout::Draw(QPainter& painter, int x0, int baseline, int left, int right, bool cut) const {
    for (const Segment& s : segments_) {
        const int x = x0 + s.x;
        if (x >= right) break;
        if (s.tab || x + s.width <= left) continue;
        std::size_t from = s.from;
        std::size_t to = s.to;
        int at = x;
        // Where every character is as wide as the next, only those that begin in left..right
        // are drawn, so that text cut at an edge is cut there and not merely hidden.
        const bool countable = s.ascii || (cut && metrics_.fixedPitch &&
                                           PlainAscii(bytes_.substr(s.from, s.to - s.from)));
        if (countable && metrics_.asciiAdvance > 0) {
            const qreal advance = metrics_.asciiAdvance;
            if (x < left) from += static_cast<std::size_t>((left - x) / advance);
            to = std::min(to, s.from + static_cast<std::size_t>(std::ceil((right - x) / advance)));
            if (from >= to) continue;
            at = x + AsciiWidth(from - s.from);
        }
        painter.drawText(at, baseline, LegibleText(bytes_.substr(from, to - from)));
    }
}

}  // namespace tolvane
