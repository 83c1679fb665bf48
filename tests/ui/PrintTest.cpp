#include <gtest/gtest.h>

#include <QPageSetupDialog>
#include <QPrinter>
#include <cstdio>

#include "support/GuiFixture.h"
#include "support/RunProgram.h"
#include "ui/CommandIds.h"
#include "ui/PrintCommands.h"
#include "view/PageGeometry.h"

namespace tolvane::testing {
namespace {

TEST(PageGeometry, TheWorkedExample) {
    // 203 by 254 mm and 4800 by 6000 pixels: whole inches 8 and 10, 600 pixels per inch.
    const PageGeometry g =
        PageGeometry::Compute(254, 203, 6000, 4800, {500, 500, 500, 500}, 16, 100);
    EXPECT_EQ(g.textWidthPixels, 4195);
    EXPECT_EQ(g.textHeightPixels, 5400);
    EXPECT_EQ(g.textWidthPoints, 503);
    EXPECT_EQ(g.textHeightPoints, 648);
    EXPECT_EQ(g.textLeft, 300);
    EXPECT_EQ(g.textTop, 300);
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

TEST(PageGeometry, HeaderShortensLongNames) {
    const std::string exactly24 = "abcdefghijklmnopqrstuvwx";
    const std::string twentyFive = "0123456789abcdefghijklmno";
    EXPECT_EQ(PageHeader("a.c", "b.c", 2, 3), "TOLVANE: a.c vs b.c   Page 2 of 3");
    EXPECT_EQ(PageHeader(exactly24, twentyFive, 1, 1),
              "TOLVANE: " + exactly24 + " vs ...456789abcdefghijklmno   Page 1 of 1");
}

class Printing : public GuiTest {
protected:
    // Confirms Page Setup with these margins (thousandths of an inch).
    void ConfirmPageSetup(int mils) {
        frame->Printing().runPageSetup = [mils](QPageSetupDialog& dialog) {
            dialog.printer()->setPageMargins(
                QMarginsF(mils / 1000.0, mils / 1000.0, mils / 1000.0, mils / 1000.0),
                QPageLayout::Inch);
            return static_cast<int>(QDialog::Accepted);
        };
        frame->Action(cmd::kPageSetup)->trigger();
    }

    std::string PrintToPdf(QPrinter& printer) {
        const std::string path = dir.Path("printed.pdf");
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(path));
        frame->PrintTo(printer);
        return path;
    }

    static std::string PdfText(const std::string& path, int page = 0) {
        std::vector<std::string> args = {"-layout"};
        if (page > 0)
            args.insert(args.end(), {"-f", std::to_string(page), "-l", std::to_string(page)});
        args.insert(args.end(), {path, "-"});
        return RunProgram("pdftotext", args).out;
    }

    static int PdfPages(const std::string& path) {
        const std::string info = RunProgram("pdfinfo", {path}).out;
        const std::size_t at = info.find("Pages:");
        return at == std::string::npos ? -1 : std::stoi(info.substr(at + 6));
    }

    void SetUp() override {
        GuiTest::SetUp();
        if (std::system("command -v pdftotext >/dev/null 2>&1") != 0)
            GTEST_SKIP() << "poppler-utils missing";
    }
};

TEST_F(Printing, PagesCarryTheHeaderAndTheirRows) {
    std::vector<std::string> lines;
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
        const std::string header = PageHeader(doc->firstName, doc->secondName, page, g.pageCount);
        EXPECT_NE(text.find(header), std::string::npos) << text.substr(0, 300);
        const int firstRow = (page - 1) * g.linesPerPage;
        const int lastRow = std::min(150, page * g.linesPerPage) - 1;
        EXPECT_NE(text.find(lines[firstRow]), std::string::npos);
        EXPECT_NE(text.find(lines[lastRow]), std::string::npos);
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
        sawStored = std::abs(shown.top() - 0.75) < 0.001 && std::abs(shown.left() - 0.5) < 0.001;
        return static_cast<int>(QDialog::Rejected);
    };
    frame->Action(cmd::kPageSetup)->trigger();
    EXPECT_TRUE(sawStored);
    EXPECT_EQ(frame->Printer().margins.top, 0) << "cancelled: nothing changes";
    ConfirmPageSetup(1000);
    EXPECT_EQ(frame->Printer().margins.left, 1000);
    EXPECT_EQ(ReadPrintMargins(*settings_).bottom, 1000);
}

TEST_F(Printing, BeforePageSetupTheHeaderFallsOffThePage) {
    Diff({"only"}, {"only"});
    QPrinter printer(QPrinter::HighResolution);
    const std::string pdf = PrintToPdf(printer);
    const std::string text = PdfText(pdf);
    EXPECT_NE(text.find("only"), std::string::npos);
    EXPECT_EQ(text.find("TOLVANE:"), std::string::npos);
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
    frame->Action(cmd::kShowExclusions)->trigger();
    QPrinter printer(QPrinter::HighResolution);
    const std::string pdf = PrintToPdf(printer);
    const PageGeometry g = frame->Printer().GeometryFor(printer, View(), *doc);
    EXPECT_EQ(PdfPages(pdf), g.pageCount);
    EXPECT_GT(g.pageCount, 1);
    EXPECT_EQ(PdfText(pdf, 1).find("gone"), std::string::npos);
    EXPECT_NE(PdfText(pdf, 1).find("kept"), std::string::npos);
}

}  // namespace
}  // namespace tolvane::testing
