// Line numbers: each file's line number of every row (and the output's, side by side in a
// merge's middle column), counted over every stored line so that hidden lines still count, and
// View > Line Numbers, a setting kept in the settings file, showing them on screen and paper.
#include <gtest/gtest.h>

#include <QPrinter>
#include <QRegularExpression>

#include "ViewFixture.h"
#include "support/RunProgram.h"
#include "ui/ViewSettings.h"
#include "view/LineNumbering.h"

namespace tolvane {
void PrintTo(const RowNumbers& n, std::ostream* os) {
    *os << "{" << n.predecessor << " " << n.first << " " << n.second << " " << n.output << "}";
}
}  // namespace tolvane

namespace tolvane::testing {
namespace {

using Numbers = std::vector<RowNumbers>;

class LineNumbers : public ViewTest {
protected:
    Numbers All(bool showExclusions) {
        LineNumbering numbering;
        return numbering.Rows(*doc, showExclusions, 0, doc->DisplayLineCount(showExclusions));
    }
    // The numbers by counting every stored line afresh, as a check on the kept counts.
    Numbers Recounted(bool showExclusions) {
        Numbers rows;
        RowNumbers counts;
        const int stored = static_cast<int>(doc->StoredLineCount());
        for (int s = 0; s < stored; ++s) {
            const std::uint8_t attribute = doc->DisplayAttribute(s, true);
            const FileLines own = LinesOwned(attribute, doc->IsMerge());
            const bool output = !IsExcluded(attribute);
            counts = {counts.predecessor + own.predecessor, counts.first + own.first,
                      counts.second + own.second, counts.output + (output ? 1 : 0)};
            if (!showExclusions && !output) continue;
            rows.push_back({own.predecessor ? counts.predecessor : 0, own.first ? counts.first : 0,
                            own.second ? counts.second : 0, output ? counts.output : 0});
        }
        return rows;
    }
};

TEST_F(LineNumbers, EachFilesLineOfEveryRow) {
    // Rows: a, b (the first file's, left out), B, c, d (added).
    Diff({"a", "b", "c"}, {"a", "B", "c", "d"});
    EXPECT_EQ(All(true),
              (Numbers{{0, 1, 1, 1}, {0, 2, 0, 0}, {0, 0, 2, 2}, {0, 3, 3, 3}, {0, 0, 4, 4}}));
    EXPECT_EQ(All(false), (Numbers{{0, 1, 1, 1}, {0, 0, 2, 2}, {0, 3, 3, 3}, {0, 0, 4, 4}}))
        << "a hidden line still counts in its file";
    // A merge: the predecessor's line the first file changed is still the second file's.
    Merge({"x", "y", "z"}, {"x", "Y", "z"}, {"x", "y", "z", "w"});
    EXPECT_EQ(All(true), Recounted(true));
    EXPECT_EQ(All(true)[1], (RowNumbers{2, 0, 2, 0}));
}

// Far down a long result the kept counts serve, and a change counts again from where it was.
TEST_F(LineNumbers, KeptCountsFollowChanges) {
    std::vector<std::string> first, second;
    for (int i = 0; i < 3 * static_cast<int>(LineNumbering::kStep); ++i) {
        first.push_back("line " + std::to_string(i));
        second.push_back(i % 700 == 5 ? "new " + std::to_string(i) : first.back());
    }
    Diff(first, second);
    LineNumbering numbering;
    const int row = doc->DisplayLineCount(true) - 3;
    const Numbers all = Recounted(true);
    EXPECT_EQ(numbering.Rows(*doc, true, row, 3), Numbers(all.end() - 3, all.end()));
    // Leave lines out of the output before the counts kept further down.
    const int changed = static_cast<int>(LineNumbering::kStep) / 2;
    doc->ToggleExclusion(changed, changed + 4, true);
    for (bool shown : {true, false}) {
        SCOPED_TRACE(shown ? "exclusions shown" : "exclusions hidden");
        const Numbers expected = Recounted(shown);
        const int last = static_cast<int>(expected.size()) - 1;
        EXPECT_EQ(numbering.Rows(*doc, shown, last, 1), Numbers{expected.back()});
        EXPECT_EQ(numbering.Rows(*doc, shown, 10, 2),
                  Numbers(expected.begin() + 10, expected.begin() + 12));
    }
}

// The columns the numbers stand in push the rows right; side by side each column has one.
TEST_F(LineNumbers, TheViewMenuShowsThemAndTheSettingsKeepThem) {
    Diff(kFirst, kSecond);
    const int x0 = Layout(DrawingMode::ColorByType).x0;
    auto inkBefore = [&](const QImage& shown, int left, int right) {
        int ink = 0;
        for (int y = RowTop(0); y < RowTop(1); ++y)
            for (int x = left; x < right; ++x)
                ink += Px(shown, x, y) != Colour(ColorSlot::Background);
        return ink;
    };
    EXPECT_FALSE(Checked(cmd::kLineNumbers)) << "off by default";
    EXPECT_EQ(Px(Shown(), x0 + 1, RowTop(2) + 1), Colour(ColorSlot::ChangeTo)) << "\"  To\"";

    Trigger(cmd::kLineNumbers);
    EXPECT_TRUE(Checked(cmd::kLineNumbers));
    EXPECT_TRUE(ReadLineNumbers(*settings_));
    // Two columns of two digits, a character's room after each.
    const int gutter = 2 * 3 * kCw;
    const QImage numbered = Shown();
    EXPECT_EQ(Px(numbered, x0 + gutter + 1, RowTop(2) + 1), Colour(ColorSlot::ChangeTo));
    EXPECT_NE(Px(numbered, x0 + 1, RowTop(2) + 1), Colour(ColorSlot::ChangeTo));
    EXPECT_GT(inkBefore(numbered, 0, 2 * kCw), 0) << "the first file's 1";
    EXPECT_GT(inkBefore(numbered, 3 * kCw, 5 * kCw), 0) << "the second file's 1";

    Trigger(cmd::kSideBySide);
    const QImage columns = Shown();
    const int right = View().viewport()->width() / 2 + 1;  // past the rule between the columns
    EXPECT_GT(inkBefore(columns, 0, 2 * kCw), 0);
    EXPECT_GT(inkBefore(columns, right, right + 2 * kCw), 0);
    Trigger(cmd::kColorByType);

    Trigger(cmd::kLineNumbers);
    EXPECT_FALSE(ReadLineNumbers(*settings_));
    EXPECT_EQ(Px(Shown(), x0 + 1, RowTop(2) + 1), Colour(ColorSlot::ChangeTo));
}

// On paper each row carries its numbers before its text.
TEST_F(LineNumbers, PrintedRowsCarryTheirNumbers) {
    if (std::system("command -v pdftotext >/dev/null 2>&1") != 0) GTEST_SKIP();
    Diff({"alpha", "beta", "gamma"}, {"alpha", "BETA", "gamma", "delta"});
    Trigger(cmd::kLineNumbers);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    const std::string pdf = dir.Path("numbers.pdf");
    printer.setOutputFileName(QString::fromStdString(pdf));
    frame->PrintTo(printer);
    const QString text = QString::fromStdString(RunProgram("pdftotext", {"-layout", pdf, "-"}).out);
    const struct {
        const char* pattern;
    } rows[] = {{R"(^\s*1\s+1\s+alpha\s*$)"},
                {R"(^\s*2\s+c\s+beta\s*$)"},
                {R"(^\s*2\s+C\s+BETA\s*$)"},
                {R"(^\s*3\s+3\s+gamma\s*$)"},
                {R"(^\s*4\s+\+\s+delta\s*$)"}};
    for (const auto& row : rows) {
        const QRegularExpression line(row.pattern, QRegularExpression::MultilineOption);
        EXPECT_TRUE(line.match(text).hasMatch()) << row.pattern << "\n" << text.toStdString();
    }
}

}  // namespace
}  // namespace tolvane::testing
