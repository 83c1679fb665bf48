// RowLayout: one row's text laid out for painting, decoded once: the pieces between tabs, each
// with its characters and its x from the text origin, tabs expanded at every multiple of the tab
// width measured from that origin. The band, the in-line highlight and the text all take their
// positions from it. Long pieces are cut into segments, and such a segment of plain ASCII in a
// fixed-pitch font is measured without decoding, so a very long line costs little beyond the
// part of it that is drawn.
#pragma once

#include <QFontMetrics>
#include <QPainter>
#include <QString>
#include <string_view>
#include <vector>

namespace tolvane {

// What laying out needs of the font.
struct TextMetrics {
    explicit TextMetrics(const QFontMetrics& metrics, bool fixedPitch);

    const QFontMetrics& metrics;
    bool fixedPitch;
    qreal asciiAdvance;  // the advance of every ASCII character when fixedPitch
};

class RowLayout {
public:
    RowLayout(std::string_view bytes, const TextMetrics& metrics, int tabWidth);

    int Width() const { return width_; }
    // Where the character at byte offset begins, from the text origin; the end of the text for
    // an offset at or past it. The offset must not fall inside a character.
    int XAt(std::size_t offset) const;
    // Draws the segments that meet left..right (painter x) with the text origin at x0. With
    // cut, text in a fixed-pitch font stops at the last character that begins before right, so
    // that what lies beyond is not there at all (on paper, where it would still be in the page's
    // text though out of sight).
    void Draw(QPainter& painter, int x0, int baseline, int left, int right, bool cut) const;

private:
    // The segments cover the row's bytes in order; a tab is a segment of its own.
    struct Segment {
        std::size_t from;  // bytes from..to of the row
        std::size_t to;
        int x;
        int width;
        bool ascii;  // part of a long piece, plain ASCII: measured without decoding
        bool tab;
    };
    int Measure(std::string_view bytes, bool ascii) const;
    int AsciiWidth(std::size_t characters) const;

    std::string_view bytes_;
    const TextMetrics& metrics_;
    std::vector<Segment> segments_;
    int width_ = 0;
};

}  // namespace tolvane
