// What the result view tests share: the main window of GuiTest, with the display font drawn
// without smoothing so that every glyph pixel has exactly the text colour, and helpers that
// drive the pane with the mouse and keys and read rows back from the pixels on screen.
#pragma once

#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "document/DisplayColors.h"
#include "document/ResultLine.h"
#include "support/GuiFixture.h"
#include "ui/CommandIds.h"
#include "view/QtDisplayFont.h"

namespace tolvane::testing {

// Where a drawing mode puts things with a character width of 8, and the command that selects it.
struct ModeLayout {
    const char* name;
    DrawingMode mode;
    int command;
    bool marginRule;  // a rule at markX on every row
    bool changeBars;  // a bar at markX on ChangeTo, Added and Edited rows
    bool symbols;     // origin symbol at x 2, kind symbol at x 10
    int markX;
    int x0;  // where the text and its band begin
};

inline constexpr ModeLayout kModes[] = {
    {"ColorByType", DrawingMode::ColorByType, cmd::kColorByType, true, false, true, 24, 30},
    {"ColorByOrigin", DrawingMode::ColorByOrigin, cmd::kColorByOrigin, true, false, true, 24, 30},
    {"ChangeBars", DrawingMode::ChangeBars, cmd::kChangeBars, false, true, false, 12, 22},
    {"PreviewOutput", DrawingMode::PreviewOutput, cmd::kPreviewOutput, false, false, false, -1, 2},
};

inline const ModeLayout& Layout(DrawingMode mode) {
    return kModes[static_cast<int>(mode)];
}

// One result line as the view should draw it.
struct Row {
    std::string text;
    LineKind kind = LineKind::Common;
    Origin origin = Origin::None;
    bool conflict = false;
    bool excluded = false;
};

inline Row Common(std::string text) {
    return {std::move(text)};
}

// A two-way result: every kind it has, excluded old lines, and no origins. Texts start and end
// with blanks so that the band shows on both sides of the ink.
inline const std::vector<std::string> kFirst = {"same0",  " From ", "same1",
                                                "Gone  ", "same2",  "same3"};
inline const std::vector<std::string> kSecond = {"same0", "  To",   "same1",
                                                 "same2", " Add  ", "same3"};
inline const std::vector<Row> kTwoWayRows = {
    Common("same0"),
    {" From ", LineKind::ChangeFrom, Origin::None, false, true},
    {"  To", LineKind::ChangeTo},
    Common("same1"),
    {"Gone  ", LineKind::Deleted, Origin::None, false, true},
    Common("same2"),
    {" Add  ", LineKind::Added},
    Common("same3"),
};

class ViewTest : public ActiveWindowTest {
protected:
    static constexpr int kCw = 8;
    static constexpr QRgb kGrey = qRgb(130, 130, 130);
    static constexpr QRgb kBlack = qRgb(0, 0, 0);
    static constexpr QRgb kRed = qRgb(255, 0, 0);

    void SetUp() override {
        ActiveWindowTest::SetUp();
        if (HasFatalFailure()) return;
        auto* chosen = dynamic_cast<QtDisplayFont*>(doc->displayFont.get());
        ASSERT_NE(chosen, nullptr);
        chosen->font.setStyleStrategy(QFont::NoAntialias);
    }

    // The document's colour, red + 256 × green + 65536 × blue.
    QRgb Colour(ColorSlot slot) const {
        const std::uint32_t packed = doc->colors[slot];
        return qRgb(packed & 0xFF, (packed >> 8) & 0xFF, (packed >> 16) & 0xFF);
    }
    void Trigger(int command) { frame->Action(command)->trigger(); }
    bool Checked(int command) { return frame->Action(command)->isChecked(); }
    int Lh() { return View().LineHeight(); }
    QScrollBar& VBar() { return *View().verticalScrollBar(); }
    QScrollBar& HBar() { return *View().horizontalScrollBar(); }
    int Width() { return View().viewport()->width(); }
    int Height() { return View().viewport()->height(); }

    // The pane as the screen shows it: the window's backing store, so it holds what partial
    // repaints and scrolling left there, where Grab() paints the whole pane afresh.
    QImage Shown() {
        QApplication::processEvents();
        QWidget* pane = View().viewport();
        const QPoint at = pane->mapTo(pane->window(), QPoint(0, 0));
        return pane->screen()
            ->grabWindow(pane->window()->winId(), at.x(), at.y(), pane->width(), pane->height())
            .toImage();
    }

    static QRgb Px(const QImage& image, int x, int y) { return image.pixel(x, y) | 0xFF000000u; }

    // Window y of the top of display row `row` at the current scroll position.
    int RowTop(int row) { return row * Lh() - VBar().value(); }
    QPoint RowPoint(int row) { return QPoint(300, RowTop(row) + Lh() / 2); }

    void Press(int row, Qt::KeyboardModifiers modifiers = {}) {
        QTest::mousePress(View().viewport(), Qt::LeftButton, modifiers, RowPoint(row));
    }
    void MoveTo(int row) { QTest::mouseMove(View().viewport(), RowPoint(row)); }
    void Release(int row) {
        QTest::mouseRelease(View().viewport(), Qt::LeftButton, {}, RowPoint(row));
    }
    void Click(int row, Qt::KeyboardModifiers modifiers = {}) {
        QTest::mouseClick(View().viewport(), Qt::LeftButton, modifiers, RowPoint(row));
    }
    // As the platform delivers one: press, release, double click, release.
    void DoubleClick(int row) {
        Click(row);
        QTest::mouseDClick(View().viewport(), Qt::LeftButton, {}, RowPoint(row));
        Release(row);
    }
    void Key(int key, Qt::KeyboardModifiers modifiers = {}) {
        QTest::keyClick(View().viewport(), static_cast<Qt::Key>(key), modifiers);
    }

    // The rows in sight that show the Selected band at the right edge of the pane.
    std::vector<int> SelectedRows(const QImage& image) {
        std::vector<int> rows;
        for (int row = 0; row < View().DisplayLineCount(); ++row) {
            const int y = RowTop(row) + Lh() / 2;
            if (y >= 0 && y < image.height() &&
                Px(image, image.width() - 1, y) == Colour(ColorSlot::Selected))
                rows.push_back(row);
        }
        return rows;
    }

    // The selection fields, the rows the screen shows selected, and a screen that matches a
    // full repaint (nothing stale left by the partial repaints).
    void ExpectSelection(int first, int last) {
        EXPECT_EQ(View().SelectionFirst(), first);
        EXPECT_EQ(View().SelectionLast(), last);
        const QImage shown = Shown();
        std::vector<int> inSight;
        for (int row = first; first >= 0 && row <= last; ++row) {
            const int y = RowTop(row) + Lh() / 2;
            if (y >= 0 && y < shown.height()) inSight.push_back(row);
        }
        EXPECT_EQ(SelectedRows(shown), inSight);
        EXPECT_TRUE(shown == Grab().convertToFormat(shown.format()))
            << "the screen differs from a full repaint";
    }

    // A glyph as the display font draws it in `ink` on `paper`, one character cell wide.
    QImage Glyph(char ch, QRgb ink, QRgb paper) {
        QImage cell(kCw, Lh(), QImage::Format_RGB32);
        cell.fill(paper);
        QPainter painter(&cell);
        const QFont font = View().Font();
        painter.setFont(font);
        painter.setPen(QColor(ink));
        painter.drawText(0, QFontMetrics(font, &cell).ascent(), QString(QChar(ch)));
        return cell;
    }

    // Pixels of the cell at (x, top) that differ from `ch` drawn in `ink` on `paper`.
    int CellMismatches(const QImage& image, int x, int top, char ch, QRgb ink, QRgb paper) {
        const QImage glyph = Glyph(ch, ink, paper);
        int mismatches = 0;
        for (int dy = 0; dy < Lh(); ++dy)
            for (int dx = 0; dx < kCw; ++dx)
                if (Px(image, x + dx, top + dy) != Px(glyph, dx, dy)) ++mismatches;
        return mismatches;
    }

    // Walks the pieces between tabs as the display font lays them out from x 0: each piece at
    // its x, then the next tab stop, every multiple of tab spacing × the character width.
    template <typename Piece>
    int LayOut(const std::string& text, Piece piece) {
        const QFontMetrics metrics(View().Font(), View().viewport());
        const int tab = doc->tabSpacing * kCw;
        int x = 0;
        std::size_t from = 0;
        while (true) {
            const std::size_t end = text.find('\t', from);
            const QString part = QString::fromStdString(text.substr(from, end - from));
            piece(x, part);
            x += metrics.horizontalAdvance(part);
            if (end == std::string::npos) return x;
            x = (x / tab + 1) * tab;
            from = end + 1;
        }
    }
    int TextWidth(const std::string& text) {
        return LayOut(text, [](int, const QString&) {});
    }

    // The text drawn alone: its band as wide as the text, then `after`, `span` units in all.
    QImage TextImage(const std::string& text, QRgb ink, QRgb band, QRgb after, int span) {
        QImage image(span, Lh(), QImage::Format_RGB32);
        image.fill(after);
        QPainter painter(&image);
        const QFont font = View().Font();
        painter.setFont(font);
        painter.fillRect(QRect(0, 0, TextWidth(text), Lh()), QColor(band));
        painter.setPen(QColor(ink));
        const int ascent = QFontMetrics(font, &image).ascent();
        LayOut(text, [&](int x, const QString& part) { painter.drawText(x, ascent, part); });
        return image;
    }

    // Checks every pixel of the row whose top is at window y `top`: left of the text origin the
    // margin mark and the symbols on the background; from the origin the text as the font draws
    // it alone on its band, the band exactly as wide as the text (to the right edge when
    // selected), background after it.
    void ExpectRow(const QImage& image, const ModeLayout& m, int top, const Row& row,
                   bool selected = false) {
        SCOPED_TRACE(::testing::Message()
                     << m.name << " row at y " << top << " \"" << row.text << "\"");
        const QRgb background = Colour(ColorSlot::Background);
        const QRgb ink = Colour(row.excluded ? ColorSlot::Excluded : ColorSlot::Text);
        const bool barRow = row.kind == LineKind::ChangeTo || row.kind == LineKind::Added ||
                            row.kind == LineKind::Edited;
        QRgb mark = 0;
        const bool hasMark = m.marginRule || (m.changeBars && barRow);
        if (hasMark) mark = row.conflict ? kRed : m.marginRule ? kGrey : kBlack;
        QRgb band = background;
        if (m.mode == DrawingMode::ColorByType) band = KindColour(row.kind);
        if (m.mode == DrawingMode::ColorByOrigin) band = OriginColour(row.origin);
        if (selected) band = Colour(ColorSlot::Selected);

        // Left of the text: background, the 4-unit mark centred on markX, and the symbols.
        // The symbols themselves are checked by the annotated output's tests.
        const char kindSymbol = m.symbols ? KindSymbol(row.kind) : ' ';
        const char originSymbol = m.symbols ? OriginSymbol(row.origin) : ' ';
        if (m.symbols) {
            EXPECT_EQ(CellMismatches(image, 2, top, originSymbol, ink, background), 0)
                << "origin symbol";
            EXPECT_EQ(CellMismatches(image, 10, top, kindSymbol, ink, background), 0)
                << "kind symbol";
        }
        int stray = 0;
        for (int y = top; y < top + Lh(); ++y) {
            for (int x = 0; x < m.x0; ++x) {
                if (m.symbols && x >= 2 && x < 18) continue;  // the symbol cells, checked above
                const bool onMark = hasMark && x >= m.markX - 2 && x < m.markX + 2;
                if (Px(image, x, y) != (onMark ? mark : background)) ++stray;
            }
        }
        EXPECT_EQ(stray, 0) << "pixels left of the text origin";
        if (hasMark) {
            EXPECT_EQ(Px(image, m.markX, top), mark);
            EXPECT_EQ(Px(image, m.markX, top + Lh() - 1), mark);
        }

        // The text: the screen from the origin must match the text drawn alone on its band.
        const QRgb after = selected ? Colour(ColorSlot::Selected) : background;
        const int width = TextWidth(row.text);
        const int span = std::min(width + 3 * kCw, image.width() - m.x0);
        const QImage expected = TextImage(row.text, ink, band, after, span);
        int wrong = 0;
        int firstWrong = -1;
        for (int y = 0; y < Lh(); ++y)
            for (int x = 0; x < span; ++x)
                if (Px(image, m.x0 + x, top + y) != Px(expected, x, y)) {
                    if (wrong++ == 0) firstWrong = x;
                }
        EXPECT_EQ(wrong, 0) << "text pixels from the origin, first at x0 + " << firstWrong
                            << ", text width " << width;
        EXPECT_EQ(Px(image, image.width() - 1, top + 1), after) << "right edge";
    }

    // Checks the rows from display row 0 at the current scroll position, then the end-of-text
    // rule 3 units below the last one.
    void ExpectRows(const QImage& image, const ModeLayout& m, const std::vector<Row>& rows,
                    int selFirst = -1, int selLast = -2) {
        if (selLast == -2) selLast = selFirst;
        for (int i = 0; i < static_cast<int>(rows.size()); ++i)
            ExpectRow(image, m, RowTop(i), rows[i], selFirst >= 0 && selFirst <= i && i <= selLast);
        ExpectEndRule(image, RowTop(static_cast<int>(rows.size())) + 3);
    }

    // A grey rule 4 units thick centred on window y `ruleY`, across the whole pane.
    void ExpectEndRule(const QImage& image, int ruleY) {
        SCOPED_TRACE(::testing::Message() << "end rule at y " << ruleY);
        for (int x : {0, 100, image.width() - 1}) {
            for (int y = ruleY - 2; y < ruleY + 2; ++y)
                EXPECT_EQ(Px(image, x, y), kGrey) << x << "," << y;
            EXPECT_EQ(Px(image, x, ruleY - 3), Colour(ColorSlot::Background));
            if (ruleY + 2 < image.height()) {
                EXPECT_EQ(Px(image, x, ruleY + 2), Colour(ColorSlot::Background));
            }
        }
    }

    QRgb KindColour(LineKind kind) const {
        switch (kind) {
            case LineKind::ChangeTo:
                return Colour(ColorSlot::ChangeTo);
            case LineKind::ChangeFrom:
                return Colour(ColorSlot::ChangeFrom);
            case LineKind::Deleted:
                return Colour(ColorSlot::Deleted);
            case LineKind::Added:
                return Colour(ColorSlot::Added);
            case LineKind::Edited:
                return Colour(ColorSlot::Edited);
            case LineKind::Common:
                break;
        }
        return Colour(ColorSlot::Background);
    }
    QRgb OriginColour(Origin origin) const {
        switch (origin) {
            case Origin::Second:
                return Colour(ColorSlot::Added);
            case Origin::First:
                return Colour(ColorSlot::Deleted);
            case Origin::Both:
                return Colour(ColorSlot::ChangeFrom);
            case Origin::None:
                break;
        }
        return Colour(ColorSlot::Background);
    }

    // A merge of 150 lines "L000"... that both files change at lines 10 and 50, so the result
    // has two conflicts; with oneSided, the first file alone changes line 90 as well.
    void TwoConflicts(bool oneSided = false) {
        const std::vector<std::string> base = Numbered(150);
        std::vector<std::string> mine = base;
        std::vector<std::string> theirs = base;
        mine[10] = "F010";
        theirs[10] = "S010";
        mine[50] = "F050";
        theirs[50] = "S050";
        if (oneSided) mine[90] = "F090";
        Merge(base, mine, theirs);
    }

    // Lines "L000", "L001", ...
    static std::vector<std::string> Numbered(int count) {
        std::vector<std::string> lines;
        for (int i = 0; i < count; ++i)
            lines.push_back(QString::asprintf("L%03d", i).toStdString());
        return lines;
    }
};

}  // namespace tolvane::testing
