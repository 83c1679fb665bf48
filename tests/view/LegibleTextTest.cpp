// Text that is not valid UTF-8 is shown legibly: each byte outside valid UTF-8 as the Latin-1
// character of that value, control characters as their visible symbols. Only the display
// changes: what is saved keeps every byte.
#include <gtest/gtest.h>

#include "ViewFixture.h"
#include "document/OutputMode.h"
#include "view/LegibleText.h"

namespace tolvane::testing {
namespace {

QString Chars(std::initializer_list<char16_t> units) {
    QString text;
    for (char16_t unit : units)
        text += QChar(unit);
    return text;
}

TEST(LegibleText, BytesAndCharacters) {
    struct Case {
        const char* name;
        std::string bytes;
        QString screen;
        QString clipboard;
    };
    const std::vector<Case> cases = {
        {"plain ASCII with a tab", "a\tb", "a\tb", "a\tb"},
        {"valid UTF-8", "caf\xc3\xa9", Chars({'c', 'a', 'f', 0xE9}), Chars({'c', 'a', 'f', 0xE9})},
        {"a Latin-1 byte", "caf\xe9", Chars({'c', 'a', 'f', 0xE9}), Chars({'c', 'a', 'f', 0xE9})},
        {"a sequence cut short", "\xe2\x82", Chars({0xE2, 0x82}), Chars({0xE2, 0x82})},
        {"an overlong form", "\xc0\xaf", Chars({0xC0, 0xAF}), Chars({0xC0, 0xAF})},
        {"a surrogate", "\xed\xa0\x80", Chars({0xED, 0xA0, 0x80}), Chars({0xED, 0xA0, 0x80})},
        {"valid and invalid mixed", "\xe2\x82\xac\xff", Chars({0x20AC, 0xFF}),
         Chars({0x20AC, 0xFF})},
        {"a four-byte character", "\xf0\x9f\x98\x80", QString::fromUtf8("\xf0\x9f\x98\x80"),
         QString::fromUtf8("\xf0\x9f\x98\x80")},
        {"control characters", std::string("a\x01\x1b\x7f", 4) + "b",
         Chars({'a', 0x2401, 0x241B, 0x2421, 'b'}), Chars({'a', 0x01, 0x1B, 0x7F, 'b'})},
        {"a carriage return in the text", "a\rb", Chars({'a', 0x240D, 'b'}), "a\rb"},
        {"a NUL byte", std::string("a\0b", 3), Chars({'a', 0x2400, 'b'}), Chars({'a', 0, 'b'})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LegibleText(c.bytes), c.screen);
        EXPECT_EQ(ClipboardText(c.bytes), c.clipboard);
    }
}

using ViewLegibleText = ViewTest;

// The pane draws a Latin-1 file's bytes as Latin-1 characters, and a control character as its
// symbol, exactly as the font draws those characters; the saved text keeps the bytes.
TEST_F(ViewLegibleText, BytesThatAreNotUtf8AreShownAsLatin1AndSavedAsTheyAre) {
    const std::string latin1 = "caf\xe9 cr\xe8me";
    const std::string control = std::string("bell\x07here");
    Diff({latin1, control}, {latin1, control});
    const QImage shown = Shown();
    struct Row {
        int row;
        QString chars;
    };
    const Row rows[] = {
        {0, Chars({'c', 'a', 'f', 0xE9, ' ', 'c', 'r', 0xE8, 'm', 'e'})},
        {1, QString("bell") + QChar(0x2407) + "here"},
    };
    const QFont font = View().Font();
    for (const Row& r : rows) {
        SCOPED_TRACE(r.row);
        const int width = QFontMetrics(font, View().viewport()).horizontalAdvance(r.chars);
        QImage expected(width, Lh(), QImage::Format_RGB32);
        expected.fill(Colour(ColorSlot::Background));
        QPainter painter(&expected);
        painter.setFont(font);
        painter.setPen(QColor(Colour(ColorSlot::Text)));
        painter.drawText(0, QFontMetrics(font, &expected).ascent(), r.chars);
        painter.end();
        int wrong = 0;
        for (int y = 0; y < Lh(); ++y)
            for (int x = 0; x < width; ++x)
                if (Px(shown, 30 + x, RowTop(r.row) + y) != Px(expected, x, y)) ++wrong;
        EXPECT_EQ(wrong, 0);
        EXPECT_EQ(Px(shown, 30 + width, RowTop(r.row) + 1), Colour(ColorSlot::Background))
            << "the band is as wide as the characters shown";
    }
    const std::string out = dir.Path("saved");
    ASSERT_TRUE(doc->WriteOutput(out, OutputMode::Plain, ""));
    EXPECT_EQ(ReadFile(out), latin1 + "\n" + control + "\n");
}

}  // namespace
}  // namespace tolvane::testing
