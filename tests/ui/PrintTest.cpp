/*
 * Checks how a result is laid out and printed. The first tests feed fixed numbers and names
 * straight to the page arithmetic and the header text. The rest drive the main window through a
 * fixture that prints to a PDF in the test's directory and reads it back with command-line PDF
 * tools. A printing test usually loads a result with Diff or Merge, confirms Page Setup, prints,
 * and then asks for the geometry of the same printer, so the expected page counts and rows follow
 * the layout in use instead of constants that would vary with the fonts.
 */
#include <gtest/gtest.h>

#include <QPageSetupDialog>
#include <QPrinter>
#include <QProgressDialog>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <map>

#include "support/GuiFixture.h"
#include "support/RunProgram.h"
#include "ui/CommandIds.h"
#include "ui/PrintCommands.h"
#include "view/PageGeometry.h"
#include "view/QtStrings.h"
#include "view/ResultPainter.h"
#include "view/ResultPrinter.h"

namespace tolvane::testing {
namespace {

// The sizes go height before width, first in millimetres and then in pixels; the last two
// arguments are the line height in points and the number of rows.
TEST(PageGeometry, TheWorkedExample) {
    // 203 by 254 mm and 4800 by 6000 pixels: whole inches 8 and 10, 600 pixels per inch.
    const PageGeometry g =
        PageGeometry::Compute(254, 203, 6000, 4800, {500, 500, 500, 500}, 16, 100);
    // Margins of 500 thousandths of an inch are 300 pixels a side, which leaves 4800 - 600 = 4200.
    // The width comes out five pixels below that, while the height is exactly 6000 - 600 = 5400.
    EXPECT_EQ(g.textWidthPixels, 4195);
    EXPECT_EQ(g.textHeightPixels, 5400);
    // At 72 points to the inch, 4195 * 72 / 600 = 503.4 is cut to 503, and 5400 * 72 / 600 is
    // exactly 648.
    EXPECT_EQ(g.textWidthPoints, 503);
    EXPECT_EQ(g.textHeightPoints, 648);
    EXPECT_EQ(g.textLeft, 300);
    EXPECT_EQ(g.textTop, 300);
    // 648 / 16 = 40.5, and a row that fits by half does not count. 100 rows at 40 a page then need
    // a third page for the last 20.
    EXPECT_EQ(g.linesPerPage, 40);
    EXPECT_EQ(g.pageCount, 3);
    EXPECT_TRUE(g.Valid());
    EXPECT_EQ(PageGeometry::Compute(254, 203, 6000, 4800, {}, 16, 0).pageCount, 0)
        << "empty result";
}

TEST(PageGeometry, NoValidPage) {
    struct Case {
        const char* name;
        PrintMarginsInMils margins;
        int lineHeight;
    };
    // The first two margins are the vertical pair, the last two the horizontal one. A line height
    // of 0 must give an invalid page, not a division by zero. Vertical margins of 4900 leave 0.2
    // of the 10 inches, about 14 points, for a row of 400. Side margins of 5000 take 10 inches
    // from a page 8 wide.
    const std::vector<Case> cases = {
        {"no layout yet", {500, 500, 500, 500}, 0},
        {"a row taller than the text area", {4900, 4900, 500, 500}, 400},
        {"margins wider than the page", {500, 500, 5000, 5000}, 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(
            PageGeometry::Compute(254, 203, 6000, 4800, c.margins, c.lineHeight, 100).Valid());
    }
}

// A name of 24 characters stays whole. One of 25 keeps its last 21 behind three dots, so it fills
// 24 again and shows its end, where the file name proper stands.
TEST(PageGeometry, HeaderShortensLongNames) {
    const std::string exactly24 = "abcdefghijklmnopqrstuvwx";
    const std::string twentyFive = "0123456789abcdefghijklmno";
    EXPECT_EQ(S(PageHeader("a.c", "b.c", 2, 3)), "TOLVANE: a.c vs b.c   Page 2 of 3");
    EXPECT_EQ(S(PageHeader(exactly24, twentyFive, 1, 1)),
              "TOLVANE: " + exactly24 + " vs ...456789abcdefghijklmno   Page 1 of 1");
}

class Printing : public GuiTest {
protected:
    // Confirms Page Setup with these margins (thousandths of an inch).
    void ConfirmPageSetup(int mils) {
        // The hook stands in for running the dialog, which would wait for a user. It stays
        // installed after this method returns, so it holds its own copy of mils.
        frame->Printing().runPageSetup = [mils](QPageSetupDialog& dialog) {
            dialog.printer()->setPageMargins(
                QMarginsF(mils / 1000.0, mils / 1000.0, mils / 1000.0, mils / 1000.0),
                QPageLayout::Inch);
            return static_cast<int>(QDialog::Accepted);
        };
        frame->Action(cmd::kPageSetup)->trigger();
    }

    // The printer belongs to the caller and keeps its layout, so it can be passed to GeometryFor
    // afterwards. The path is returned even if no file was written.
    std::string PrintToPdf(QPrinter& printer) {
        const std::string path = dir.Path("printed.pdf");
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(path));
        frame->PrintTo(printer);
        return path;
    }

    // Page numbers start at 1; 0 asks for the whole document. The final "-" sends the text to
    // standard output, where RunProgram collects it.
    static std::string PdfText(const std::string& path, int page = 0) {
        std::vector<std::string> args = {"-layout"};
        if (page > 0)
            args.insert(args.end(), {"-f", std::to_string(page), "-l", std::to_string(page)});
        args.insert(args.end(), {path, "-"});
        return RunProgram("pdftotext", args).out;
    }

    // Returns -1 when pdfinfo reports no page count, for instance because the file does not exist,
    // so a comparison with a real count fails instead of stoi throwing. The 6 skips "Pages:"; stoi
    // itself skips the blanks after it.
    static int PdfPages(const std::string& path) {
        const std::string info = RunProgram("pdfinfo", {path}).out;
        const std::size_t at = info.find("Pages:");
        return at == std::string::npos ? -1 : std::stoi(info.substr(at + 6));
    }

    void SetUp() override {
        GuiTest::SetUp();
        // A skip here keeps the test body from running, but TearDown still runs, so the base class
        // is set up first.
        if (std::system("command -v pdftotext >/dev/null 2>&1") != 0)
            GTEST_SKIP() << "poppler-utils missing";
    }
};

TEST_F(Printing, PagesCarryTheHeaderAndTheirRows) {
    std::vector<std::string> lines;
    // Counting from 1000 gives the names equal length, so none is a part of another; "row1" would
    // also be found in "row10".
    for (int i = 0; i < 150; ++i)
        lines.push_back("row" + std::to_string(1000 + i));
    Diff(lines, lines);
    ConfirmPageSetup(500);
    QPrinter printer(QPrinter::HighResolution);
    const std::string pdf = PrintToPdf(printer);
    const PageGeometry g = frame->Printer().GeometryFor(printer, View(), *doc);
    ASSERT_TRUE(g.Valid());
    ASSERT_GT(g.pageCount, 1);
    EXPECT_EQ(PdfPages(pdf), g.pageCount);
    for (int page = 1; page <= g.pageCount; ++page) {
        SCOPED_TRACE(page);
        const std::string text = PdfText(pdf, page);
        const std::string header =
            S(PageHeader(doc->firstName, doc->secondName, page, g.pageCount));
        EXPECT_NE(text.find(header), std::string::npos) << text.substr(0, 300);
        // Rows count from 0 and pages from 1: with 40 lines a page, page 2 holds rows 40 to 79.
        // The minimum ends a short last page at row 149.
        const int firstRow = (page - 1) * g.linesPerPage;
        const int lastRow = std::min(150, page * g.linesPerPage) - 1;
        EXPECT_NE(text.find(lines[firstRow]), std::string::npos);
        EXPECT_NE(text.find(lines[lastRow]), std::string::npos);
        // The next page's first row must not show up here already; the last page has no such row.
        if (lastRow + 1 < 150) {
            EXPECT_EQ(text.find(lines[lastRow + 1]), std::string::npos);
        }
    }
}

TEST_F(Printing, PageSetupStoresItsMarginsAndReadsThemFirst) {
    settings_->WriteInt("Print", "TopMargin", 750);
    bool sawStored = false;
    frame->Printing().runPageSetup = [&](QPageSetupDialog& dialog) {
        const QMarginsF shown = dialog.printer()->pageLayout().margins(QPageLayout::Inch);
        // Only the top margin was stored, so the left one must show its default of half an inch.
        // The tolerance absorbs rounding in the conversion between units.
        sawStored = std::abs(shown.top() - 0.75) < 0.001 && std::abs(shown.left() - 0.5) < 0.001;
        return static_cast<int>(QDialog::Rejected);
    };
    frame->Action(cmd::kPageSetup)->trigger();
    EXPECT_TRUE(sawStored);
    // The stored 750 was shown in the dialog, but a rejected dialog must not carry it over to the
    // printer's margins.
    EXPECT_EQ(frame->Printer().margins.top, 0) << "cancelled: nothing changes";
    ConfirmPageSetup(1000);
    EXPECT_EQ(frame->Printer().margins.left, 1000);
    EXPECT_EQ(ReadPrintMargins(*settings_).bottom, 1000);
}

// The margins stored in the settings hold from the start: before any Page Setup the pages have
// their margins and their header.
TEST_F(Printing, FromTheStartPagesHaveTheStoredMarginsAndTheHeader) {
    settings_->WriteInt("Print", "LeftMargin", 1000);
    Diff({"only"}, {"only"});
    QPrinter printer(QPrinter::HighResolution);
    const std::string pdf = PrintToPdf(printer);
    const std::string text = PdfText(pdf);
    EXPECT_NE(text.find("only"), std::string::npos);
    EXPECT_NE(text.find("TOLVANE: "), std::string::npos) << text;
    QPageLayout layout = printer.pageLayout();
    // Without this the minimum margins would come in the layout's own unit, and the factor of 1000
    // below would not give thousandths of an inch.
    layout.setUnits(QPageLayout::Inch);
    const QMarginsF minimum = layout.minimumMargins();
    // The margins are held relative to the printable area: the stored value less the printer's
    // minimum, rounded to a thousandth. With a minimum of 0.125 inch, 1000 becomes 875.
    EXPECT_EQ(frame->Printer().margins.left, 1000 - static_cast<int>(minimum.left() * 1000 + 0.5));
    EXPECT_EQ(frame->Printer().margins.top, 500 - static_cast<int>(minimum.top() * 1000 + 0.5));
}

// A row wider than the text area stops at its right edge: what lies beyond is not printed.
TEST_F(Printing, AWideRowIsCutAtTheTextAreasEdge) {
    const std::string wide = "START" + std::string(600, 'w') + "TAILMARK";
    Diff({wide}, {wide});
    ConfirmPageSetup(500);
    QPrinter printer(QPrinter::HighResolution);
    const std::string text = PdfText(PrintToPdf(printer));
    EXPECT_NE(text.find("STARTwww"), std::string::npos);
    EXPECT_EQ(text.find("TAILMARK"), std::string::npos);
}

// Side by side no character is lost: columns as wide as their widest text are drawn smaller to
// fit the page, each line whole, and the pages the geometry counts are the pages printed.
TEST_F(Printing, SideBySideColumnsPrintEveryCharacter) {
    std::vector<std::string> predecessor, first, second;
    for (int i = 0; i < 120; ++i) {
        const std::string line = "row" + std::to_string(1000 + i);
        predecessor.push_back(line);
        first.push_back(line);
        second.push_back(line);
    }
    // The two long lines sit in different files and rows, so both columns are tested. Head and
    // tail marks make a line cut at either end fail the search for the whole text.
    first[10] = "FIRSTHEAD" + std::string(300, 'f') + "FIRSTTAIL";
    second[60] = "SECONDHEAD" + std::string(500, 's') + "SECONDTAIL";
    Merge(predecessor, first, second);
    frame->Action(cmd::kSideBySide)->trigger();
    ConfirmPageSetup(500);
    QPrinter printer(QPrinter::HighResolution);
    const std::string pdf = PrintToPdf(printer);
    const PageGeometry g = frame->Printer().GeometryFor(printer, View(), *doc);
    ASSERT_TRUE(g.Valid());
    // Guards the test itself: if the rows fitted unscaled, finding the whole lines would prove
    // nothing about the shrinking.
    EXPECT_GT(g.rowsWidth, g.textWidthPoints) << "the widest line needs more than the page";
    EXPECT_EQ(PdfPages(pdf), g.pageCount);
    std::string text = PdfText(pdf);
    // pdftotext may break a run of small characters; the line's bytes are what counts.
    text.erase(
        std::remove_if(text.begin(), text.end(), [](char c) { return c == ' ' || c == '\n'; }),
        text.end());
    EXPECT_NE(text.find(first[10]), std::string::npos);
    EXPECT_NE(text.find(second[60]), std::string::npos);
    EXPECT_NE(text.find("row1119"), std::string::npos);
}

// On paper the background is white whatever the colour settings; the rows' bands keep their
// colours, and the change inside a line is shown as on screen. The colours made for a dark
// desktop would put light text on the white: pages take the light set in their place.
TEST_F(Printing, PagesAreWhiteBehindColouredBands) {
    if (std::system("command -v pdftoppm >/dev/null 2>&1") != 0) GTEST_SKIP() << "pdftoppm missing";
    DisplayColors ownBackground = doc->colors;
    ownBackground[ColorSlot::Background] = PackColor(30, 90, 200);
    // The screen colours go into the document, the paper colours are those expected in the print.
    // A background chosen by the user leaves the set as it is; the dark set gives way to the light
    // one.
    const struct {
        const char* name;
        DisplayColors screen;
        DisplayColors paper;
    } cases[] = {
        {"a background of the user's", ownBackground, ownBackground},
        {"the dark desktop's set", DefaultColors(false, true), DefaultColors(false)},
    };
    // Needed for the last check below, which looks for the shade behind the changed characters.
    View().SetInlineHighlight(true);
    Diff({"same", "value = old;"}, {"same", "value = new;"});
    ConfirmPageSetup(500);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        doc->colors = c.screen;
        QPrinter printer(QPrinter::HighResolution);
        const std::string pdf = PrintToPdf(printer);
        // The name has no extension because pdftoppm adds ".png" itself; with -singlefile it adds
        // no page number either.
        const std::string png = dir.Path("page");
        RunProgram("pdftoppm",
                   {"-r", "150", "-png", "-f", "1", "-l", "1", "-singlefile", pdf, png});
        const QImage page(QString::fromStdString(png + ".png"));
        ASSERT_FALSE(page.isNull());
        // Pixels are counted by exact colour with the alpha byte forced to opaque, so the keys
        // match those looked up below. A colour that is not on the page counts as 0.
        std::map<QRgb, int> counts;
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x)
                ++counts[page.pixel(x, y) | 0xFF000000u];
        auto count = [&](std::uint32_t packed) {
            return counts[ToQColor(packed).rgb() | 0xFF000000u];
        };
        EXPECT_GT(counts[qRgb(255, 255, 255)], page.width() * page.height() / 2) << "white paper";
        EXPECT_EQ(count(c.screen[ColorSlot::Background]), 0) << "no screen background";
        const std::uint32_t changeTo = c.paper[ColorSlot::ChangeTo];
        EXPECT_GT(count(changeTo), 50) << "the changed-to band";
        EXPECT_GT(count(c.paper[ColorSlot::ChangeFrom]), 50) << "the changed-from band";
        const QColor shade = HighlightShade(ToQColor(changeTo));
        EXPECT_GT(counts[shade.rgb() | 0xFF000000u], 20) << "the changed characters' shade";
    }
}

// A long job shows its progress and can be cancelled; the pages done so far are kept.
TEST_F(Printing, ALongJobCanBeCancelled) {
    std::vector<std::string> lines;
    for (int i = 0; i < 3000; ++i)
        lines.push_back("row " + std::to_string(i));
    Diff(lines, lines);
    ConfirmPageSetup(500);
    QStringList labels;
    QTimer cancel;
    // The interval of 0 makes this run whenever printing lets events through. The dialog is looked
    // for among the top-level windows because the test has no pointer to it. Sightings are
    // counted, not pages, so the same label may be entered more than once before the third one
    // cancels.
    QObject::connect(&cancel, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* progress = qobject_cast<QProgressDialog*>(w);
            if (!progress || !progress->isVisible()) continue;
            labels << progress->labelText();
            if (labels.size() >= 3) progress->cancel();
        }
    });
    cancel.start(0);
    QPrinter printer(QPrinter::HighResolution);
    const std::string pdf = PrintToPdf(printer);
    cancel.stop();
    const PageGeometry g = frame->Printer().GeometryFor(printer, View(), *doc);
    // A job of few pages could finish before the cancel takes hold, and the last check would then
    // fail for the wrong reason.
    ASSERT_GT(g.pageCount, 20);
    ASSERT_FALSE(labels.isEmpty()) << "no progress was shown";
    EXPECT_TRUE(labels.front().startsWith("Printing page "));
    EXPECT_TRUE(labels.front().endsWith(QString(" of %1").arg(g.pageCount)));
    const int pages = PdfPages(pdf);
    EXPECT_GT(pages, 0);
    EXPECT_LT(pages, g.pageCount) << "printing stopped";
}

TEST_F(Printing, NothingIsPrintedWithoutAPage) {
    QPrinter printer(QPrinter::HighResolution);
    const std::string pdf = PrintToPdf(printer);  // an empty result
    EXPECT_FALSE(std::filesystem::exists(pdf));
}

TEST_F(Printing, HiddenExclusionsStillCountForThePages) {
    std::vector<std::string> a, b;
    for (int i = 0; i < 120; ++i)
        a.push_back("gone" + std::to_string(i));
    b.push_back("kept");
    Diff(a, b);
    ConfirmPageSetup(500);
    // Switches the display of exclusions off, leaving "kept" as the one row to draw.
    frame->Action(cmd::kShowExclusions)->trigger();
    QPrinter printer(QPrinter::HighResolution);
    const std::string pdf = PrintToPdf(printer);
    const PageGeometry g = frame->Printer().GeometryFor(printer, View(), *doc);
    EXPECT_EQ(PdfPages(pdf), g.pageCount);
    // A single visible row would fit on one page; more pages show that the count takes in the 120
    // hidden rows. "kept" still comes on page 1, since the drawn rows close up.
    EXPECT_GT(g.pageCount, 1);
    EXPECT_EQ(PdfText(pdf, 1).find("gone"), std::string::npos);
    EXPECT_NE(PdfText(pdf, 1).find("kept"), std::string::npos);
}

}  // namespace
}  // namespace tolvane::testing
