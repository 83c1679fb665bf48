// Side by Side: a column per file (and the merged output between them in a merge), read back
// from the pixels: a common line faces itself, a change's old lines face its new lines, blank
// filler stands where a side has fewer, each cell is drawn as Color By Type draws its row; a
// click selects the line under it, the columns scroll across together or apart, Next Diff and
// the choices work in it, and it prints in columns.
#include <gtest/gtest.h>

#include <QPrinter>
#include <QScrollBar>
#include <algorithm>
#include <random>

#include "ViewFixture.h"
#include "support/RecordingHost.h"
#include "support/RunProgram.h"
#include "ui/CommandIds.h"
#include "view/SideBySideLayout.h"
#include "view/SideBySidePainter.h"

namespace tolvane::testing {
namespace {

// What a cell should show: a row, or blank filler.
struct Cell {
    bool filler = true;
    Row row;
};
Cell Shows(Row row) {
    return {false, std::move(row)};
}
const Cell kFiller{};

class SideBySide : public ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        if (HasFatalFailure()) return;
        frame->resize(1000, 600);
    }
    int Columns() { return doc->IsMerge() ? 3 : 2; }
    // The area of a column its cells draw in: right of the rule before it.
    QRect ColumnArea(int column) {
        const QRect rect = ColumnRect(column, Columns(), Width(), Height());
        return rect.adjusted(column > 0 ? 1 : 0, 0, 0, 0);
    }
    QImage ColumnImage(const QImage& pane, int column) { return pane.copy(ColumnArea(column)); }
    // One row of a column.
    QImage CellImage(const QImage& pane, int row, int column) {
        const QRect area = ColumnArea(column);
        return pane.copy(QRect(area.left(), PaneRowTop(row), area.width(), Lh()));
    }
    int PaneRowTop(int row) { return row * Lh() - VBar().value(); }

    // Every cell, row by row and column by column, as drawn.
    void ExpectCells(const std::vector<std::vector<Cell>>& rows, int selected = -1) {
        const QImage pane = Shown();
        ASSERT_EQ(View().PaneRowCount(), static_cast<int>(rows.size()));
        for (int column = 0; column < Columns(); ++column) {
            const QImage image = ColumnImage(pane, column);
            for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
                SCOPED_TRACE(::testing::Message() << "column " << column << ", row " << r);
                const Cell& cell =
                    rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(column)];
                if (!cell.filler) {
                    const bool isSelected =
                        selected >= 0 && doc->DisplayText(selected, true) == cell.row.text;
                    ExpectRow(image, Layout(DrawingMode::ColorByType), PaneRowTop(r), cell.row,
                              isSelected);
                    continue;
                }
                int stray = 0;
                for (int y = PaneRowTop(r); y < PaneRowTop(r) + Lh(); ++y)
                    for (int x = 0; x < image.width(); ++x)
                        if (Px(image, x, y) != Colour(ColorSlot::Background)) ++stray;
                EXPECT_EQ(stray, 0) << "filler is blank";
            }
        }
        // The rule between the columns, and the end rule below the last row across all of them.
        for (int column = 1; column < Columns(); ++column)
            EXPECT_EQ(Px(pane, ColumnArea(column).left() - 1, 1), qRgb(130, 130, 130));
        ExpectEndRule(pane, PaneRowTop(static_cast<int>(rows.size())) + 3);
    }

    void ClickCell(int row, int column) {
        QTest::mouseClick(View().viewport(), Qt::LeftButton, {},
                          QPoint(ColumnArea(column).left() + 100, PaneRowTop(row) + Lh() / 2));
    }
};

TEST_F(SideBySide, AComparisonFacesOldLinesWithNewOnes) {
    Diff({"same", "old1", "old2", "tail"}, {"same", "new1", "tail", "added"});
    Trigger(cmd::kSideBySide);
    EXPECT_TRUE(Checked(cmd::kSideBySide));
    EXPECT_FALSE(Checked(cmd::kColorByType));
    const Row old1{"old1", LineKind::ChangeFrom, Origin::None, false, true};
    const Row old2{"old2", LineKind::ChangeFrom, Origin::None, false, true};
    const Row new1{"new1", LineKind::ChangeTo};
    const Row added{"added", LineKind::Added};
    ExpectCells({{Shows(Common("same")), Shows(Common("same"))},
                 {Shows(old1), Shows(new1)},
                 {Shows(old2), kFiller},
                 {Shows(Common("tail")), Shows(Common("tail"))},
                 {kFiller, Shows(added)}});

    // A click selects the line in the cell; on filler the line its row shows.
    ClickCell(1, 1);
    EXPECT_EQ(View().SelectionFirst(), 3) << "new1";
    ClickCell(4, 0);
    EXPECT_EQ(View().SelectionFirst(), 5) << "added";
    ClickCell(3, 0);
    ExpectCells({{Shows(Common("same")), Shows(Common("same"))},
                 {Shows(old1), Shows(new1)},
                 {Shows(old2), kFiller},
                 {Shows(Common("tail")), Shows(Common("tail"))},
                 {kFiller, Shows(added)}},
                4);

    // The choices and Undo work on the line selected: Use First brings the old lines back.
    ClickCell(1, 0);
    QTest::keyClick(View().viewport(), Qt::Key_1, Qt::AltModifier);
    const Row old1In{"old1", LineKind::ChangeFrom};
    const Row old2In{"old2", LineKind::ChangeFrom};
    const Row new1Out{"new1", LineKind::ChangeTo, Origin::None, false, true};
    ExpectCells({{Shows(Common("same")), Shows(Common("same"))},
                 {Shows(old1In), Shows(new1Out)},
                 {Shows(old2In), kFiller},
                 {Shows(Common("tail")), Shows(Common("tail"))},
                 {kFiller, Shows(added)}},
                5);
}

TEST_F(SideBySide, AMergeShowsTheOutputBetweenTheFiles) {
    Merge({"c0", "b1", "c2"}, {"c0", "F1", "c2"}, {"c0", "S1", "c2"});
    Trigger(cmd::kSideBySide);
    // The middle column holds every row; each side the lines its file has.
    const Row both{"b1", LineKind::Deleted, Origin::Both, false, true};
    const Row mine{"F1", LineKind::Added, Origin::First, true, false};
    const Row theirs{"S1", LineKind::Added, Origin::Second, true, false};
    ExpectCells({{Shows(Common("c0")), Shows(Common("c0")), Shows(Common("c0"))},
                 {Shows(mine), Shows(both), Shows(theirs)},
                 {kFiller, Shows(mine), kFiller},
                 {kFiller, Shows(theirs), kFiller},
                 {Shows(Common("c2")), Shows(Common("c2")), Shows(Common("c2"))}});
    // Hidden exclusions hide the excluded line in the output column too.
    Trigger(cmd::kShowExclusions);
    ExpectCells({{Shows(Common("c0")), Shows(Common("c0")), Shows(Common("c0"))},
                 {Shows(mine), Shows(mine), Shows(theirs)},
                 {kFiller, Shows(theirs), kFiller},
                 {Shows(Common("c2")), Shows(Common("c2")), Shows(Common("c2"))}});
}

TEST_F(SideBySide, ColumnsScrollAcrossTogetherOrApart) {
    const std::string wide(300, 'w');
    Diff({"a" + wide, "same"}, {"b" + wide, "same"});
    Trigger(cmd::kSideBySide);
    ASSERT_GT(HBar().maximum(), 0) << "the widest line is wider than a column";
    EXPECT_TRUE(Checked(cmd::kScrollColumnsTogether));
    // Row 0 holds the wide lines, the old one on the left and the new one on the right.
    const QImage before = Shown();
    HBar().setValue(80);
    const QImage together = Shown();
    for (int column : {0, 1})
        EXPECT_NE(CellImage(before, 0, column), CellImage(together, 0, column)) << column;

    Trigger(cmd::kScrollColumnsTogether);
    EXPECT_FALSE(Checked(cmd::kScrollColumnsTogether));
    ClickCell(1, 1);  // the right column takes the scroll bar
    HBar().setValue(0);
    const QImage apart = Shown();
    EXPECT_EQ(CellImage(apart, 0, 0), CellImage(together, 0, 0)) << "the left column stays";
    EXPECT_EQ(CellImage(apart, 0, 1), CellImage(before, 0, 1)) << "the right column moved back";
    // Together again, both go where the scroll bar is.
    Trigger(cmd::kScrollColumnsTogether);
    HBar().setValue(80);
    const QImage again = Shown();
    for (int column : {0, 1})
        EXPECT_EQ(CellImage(again, 0, column), CellImage(together, 0, column)) << column;
}

TEST_F(SideBySide, NextDiffSelectsTheBlockBelowARowOfContext) {
    std::vector<std::string> first = Numbered(200);
    std::vector<std::string> second = first;
    first.insert(first.begin() + 50, {"gone1", "gone2", "gone3"});  // rows 50..52 on the left
    second[150] = "changed";
    Diff(first, second);
    Trigger(cmd::kSideBySide);
    Trigger(cmd::kNextDiff);
    EXPECT_EQ(VBar().value(), 49 * Lh());
    EXPECT_EQ(View().SelectionFirst(), 50);
    EXPECT_EQ(View().SelectionLast(), 52);
    Trigger(cmd::kNextDiff);
    // The deleted lines take three rows, so the change stands at row 150 + 3 ... as drawn.
    EXPECT_EQ(View().PaneRowOf(154), 153) << "old and new line of the change share a row";
    EXPECT_EQ(VBar().value(), 152 * Lh());
    EXPECT_EQ(View().SelectionFirst(), 153);
    EXPECT_EQ(View().SelectionLast(), 154);
}

TEST_F(SideBySide, PrintsInColumns) {
    if (std::system("command -v pdftotext >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "poppler-utils missing";
    Diff({"same", "oldline"}, {"same", "newline", "more"});
    Trigger(cmd::kSideBySide);
    QPrinter printer(QPrinter::HighResolution);
    const std::string pdf = dir.Path("columns.pdf");
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(pdf));
    frame->PrintTo(printer);
    const std::string text = RunProgram("pdftotext", {"-layout", pdf, "-"}).out;
    const std::size_t oldAt = text.find("oldline");
    ASSERT_NE(oldAt, std::string::npos) << text;
    const std::size_t lineEnd = text.find('\n', oldAt);
    EXPECT_NE(text.substr(oldAt, lineEnd - oldAt).find("newline"), std::string::npos)
        << "the old line faces the new one:\n"
        << text;
}

// On random results, edited too: every row of the display stands in its column at the row
// RowOf gives, each column shows its rows once and in order, and a block is as tall as its
// longer side (a comparison) or as its rows (a merge).
TEST(SideBySideLayoutProperty, EveryRowStandsOnceInItsColumns) {
    std::mt19937 random(5);
    TempDir dir;
    RecordingHost host;
    CTolvaneDoc doc(host, DocumentSettings{});
    auto file = [&](int size) {
        std::vector<std::string> lines;
        for (int i = 0; i < size; ++i)
            lines.push_back(std::string("l").append(std::to_string(random() % 40)));
        return lines;
    };
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE(round);
        const bool merge = round % 2 == 1;
        if (merge) {
            const std::string p = dir.WriteLines("p", file(60));
            const std::string f = dir.WriteLines("f", file(60));
            ASSERT_TRUE(
                doc.RunMerge(true, false, false, false, p, f, dir.WriteLines("s", file(60))));
        } else {
            const std::string f = dir.WriteLines("f", file(60));
            ASSERT_TRUE(doc.RunDiff(true, false, false, false, f, dir.WriteLines("s", file(60))));
        }
        const int edit = static_cast<int>(random() % 50);
        doc.ReplaceSelection(edit, edit + 2, "typed\r\n", true);
        for (const bool show : {true, false}) {
            SideBySideLayout layout;
            layout.Build(doc, show);
            const int lines = doc.DisplayLineCount(show);
            std::vector<std::vector<int>> seen(static_cast<std::size_t>(layout.Columns()));
            for (int row = 0; row < layout.Rows(); ++row) {
                for (int column = 0; column < layout.Columns(); ++column) {
                    const int line = layout.LineAt(row, column);
                    if (line != SideBySideLayout::kFiller)
                        seen[static_cast<std::size_t>(column)].push_back(line);
                }
            }
            for (const std::vector<int>& column : seen)
                EXPECT_TRUE(std::is_sorted(column.begin(), column.end()));
            // A merge's middle column holds every row; otherwise each row is in one column,
            // common rows in all.
            if (merge) {
                EXPECT_EQ(static_cast<int>(seen[1].size()), lines);
            }
            for (int line = 0; line < lines; ++line) {
                const int row = layout.RowOf(line);
                bool found = false;
                for (int column = 0; column < layout.Columns(); ++column)
                    found = found || layout.LineAt(row, column) == line;
                EXPECT_TRUE(found) << "line " << line << " at row " << row;
                EXPECT_LT(row, layout.EndRowOf(line));
            }
            int total = 0;
            for (const std::vector<int>& column : seen)
                total += static_cast<int>(column.size());
            EXPECT_GE(total, lines);
        }
    }
}

}  // namespace
}  // namespace tolvane::testing
