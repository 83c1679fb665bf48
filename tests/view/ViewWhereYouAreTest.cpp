// Where the user is: the current line in each file, the difference or conflict the last step went
// to, and the marks in the scroll bar's groove that show where the differences and conflicts
// are; and how a long result is surveyed for them without holding up its first paint.
#include <gtest/gtest.h>

#include "ViewFixture.h"
#include "ui/ResultsBar.h"
#include "view/MarkedScrollBar.h"

namespace tolvane {

void PrintTo(const FileLines& lines, std::ostream* os) {
    *os << "{predecessor " << lines.predecessor << ", first " << lines.first << ", second "
        << lines.second << "}";
}

namespace testing {
namespace {

using ViewWhereYouAre = ViewTest;

// Each row's line in the files it comes from, counted from 1; rows of one file only have no line
// in the other, and typed rows none at all.
TEST_F(ViewWhereYouAre, TheCurrentLineInEachFile) {
    Diff({"a", "b", "c", "d"}, {"a", "X", "c", "d", "e"});
    // Rows: a, b (first only), X (second only), c, d, e (added).
    const std::vector<FileLines> rows = {{0, 1, 1}, {0, 2, 0}, {0, 0, 2},
                                         {0, 3, 3}, {0, 4, 4}, {0, 0, 5}};
    EXPECT_EQ(View().CurrentFileLines(), rows[0]) << "no selection: the top row";
    for (int row = 0; row < static_cast<int>(rows.size()); ++row) {
        SCOPED_TRACE(row);
        Click(row);
        EXPECT_EQ(View().CurrentFileLines(), rows[static_cast<std::size_t>(row)]);
    }
    Click(1);
    View().ReplaceSelection("typed\r\n");
    Click(1);
    EXPECT_EQ(View().CurrentFileLines(), FileLines{});
}

// In a merge a predecessor line the first file changed is still in the second file, and the
// other way round; a line both files changed alike is in neither, its replacement in both.
TEST_F(ViewWhereYouAre, TheCurrentLineInEachFileOfAMerge) {
    Merge({"c0", "b1", "c2", "b3", "c4", "b5", "c6"}, {"c0", "F1", "c2", "b3", "c4", "X5", "c6"},
          {"c0", "b1", "c2", "S3", "S3b", "c4", "X5", "c6"});
    struct Case {
        std::string text;
        FileLines lines;
    };
    const std::vector<Case> rows = {
        {"c0", {1, 1, 1}}, {"b1", {2, 0, 2}}, {"F1", {0, 2, 0}},  {"c2", {3, 3, 3}},
        {"b3", {4, 4, 0}}, {"S3", {0, 0, 4}}, {"S3b", {0, 0, 5}}, {"c4", {5, 5, 6}},
        {"b5", {6, 0, 0}}, {"X5", {0, 6, 7}}, {"c6", {7, 7, 8}},
    };
    ASSERT_EQ(View().DisplayLineCount(), static_cast<int>(rows.size()));
    for (int row = 0; row < static_cast<int>(rows.size()); ++row) {
        const Case& c = rows[static_cast<std::size_t>(row)];
        SCOPED_TRACE(c.text);
        ASSERT_EQ(doc->DisplayText(row, true), c.text);
        Click(row);
        EXPECT_EQ(View().CurrentFileLines(), c.lines);
    }
}

// Once a step has gone somewhere the view says which difference or conflict that is, of how
// many, counting the blocks the results bar counts: a merge's conflict holds three differences
// (the line both changed, and each file's new line); a new result forgets it.
TEST_F(ViewWhereYouAre, StepTexts) {
    TwoConflicts(true);
    EXPECT_EQ(View().StepText(), "");
    EXPECT_EQ(frame->Results().differences->text(), "7");
    // Differences at rows 10, 11, 12 and 52, 53, 54 (the conflicts are 11-12 and 53-54), and
    // the first file's change at 94-95.
    const std::pair<int, const char*> steps[] = {
        {cmd::kNextDiff, "difference 1 of 7"},       {cmd::kNextConflict, "conflict 1 of 2"},
        {cmd::kNextConflict, "conflict 2 of 2"},     {cmd::kNextDiff, "difference 6 of 7"},
        {cmd::kPreviousConflict, "conflict 2 of 2"}, {cmd::kPreviousDiff, "difference 4 of 7"},
        {cmd::kNextDiff, "difference 5 of 7"},       {cmd::kNextDiff, "difference 6 of 7"},
        {cmd::kNextDiff, "difference 7 of 7"},
    };
    for (const auto& [command, text] : steps) {
        Trigger(command);
        EXPECT_EQ(View().StepText(), text);
    }
    TwoConflicts(true);
    EXPECT_EQ(View().StepText(), "");

    // A comparison: each change, deletion and addition is one difference of the results bar's.
    std::vector<std::string> first = Numbered(60);
    std::vector<std::string> second = first;
    second[5] = "changed";
    second.erase(second.begin() + 20, second.begin() + 22);
    second.insert(second.begin() + 40, {"new", "lines"});
    Diff(first, second);
    EXPECT_EQ(frame->Results().differences->text(), "3");
    for (const char* text : {"difference 1 of 3", "difference 2 of 3", "difference 3 of 3"}) {
        Trigger(cmd::kNextDiff);
        EXPECT_EQ(View().StepText(), text);
    }
}

// The groove of the vertical scroll bar carries a mark where each difference is, and a red one
// where each conflict is, at the share of the document height where its rows stand.
TEST_F(ViewWhereYouAre, ScrollBarMarksTheDifferencesAndConflicts) {
    const std::vector<std::string> base = Numbered(1000);
    std::vector<std::string> mine = base;
    std::vector<std::string> theirs = base;
    mine[250] = "F250";  // a difference of the first file alone
    mine[750] = "F750";  // and a conflict
    theirs[750] = "S750";
    Merge(base, mine, theirs);
    auto& bar = static_cast<MarkedScrollBar&>(VBar());
    const QImage image = bar.grab().toImage();
    const QRect groove = bar.Groove();
    const double height = (doc->LineCount() + 1) * Lh();
    const QRgb differenceMark = QColor(Colour(ColorSlot::ChangeTo)).darker(160).rgb();
    const QRgb conflictMark = qRgb(255, 0, 0);
    auto yOf = [&](int row) {
        return groove.top() + static_cast<int>(row * Lh() / height * groove.height()) + 1;
    };
    const int x = groove.center().x();
    EXPECT_EQ(Px(image, x, yOf(250)), differenceMark);
    EXPECT_EQ(Px(image, x, yOf(753)), conflictMark) << "the conflict's rows";
    EXPECT_NE(Px(image, x, yOf(500)), differenceMark) << "no difference there";
    EXPECT_NE(Px(image, x, yOf(500)), conflictMark);
    EXPECT_EQ(bar.Marks().size(), 5u)
        << "a difference, and a conflict of three differences: the line both changed and "
           "each file's new line";
}

// A conflict that a choice, Include/Exclude or edit has touched is marked apart from one none
// has: its rows' margin mark and its mark in the scroll bar are green, not red. Undo makes it
// red again.
TEST_F(ViewWhereYouAre, AResolvedConflictIsMarkedApart) {
    std::vector<std::string> base = Numbered(1000);
    std::vector<std::string> mine = base;
    std::vector<std::string> theirs = base;
    for (int at : {5, 750}) {
        mine[static_cast<std::size_t>(at)] = "F";
        theirs[static_cast<std::size_t>(at)] = "S";
    }
    Merge(base, mine, theirs);
    const QRgb red = qRgb(255, 0, 0);
    const QRgb green = qRgb(0, 160, 0);
    auto& bar = static_cast<MarkedScrollBar&>(VBar());
    const QRect groove = bar.Groove();
    const double height = (doc->LineCount() + 1) * Lh();
    auto barAt = [&](int row) {
        const QImage image = bar.grab().toImage();
        const int y = groove.top() + static_cast<int>(row * Lh() / height * groove.height()) + 1;
        return Px(image, groove.center().x(), y);
    };
    // The first conflict is rows 6 and 7, the second 753 and 754. The slider stands over the
    // groove's marks where the pane is scrolled, so each mark is read while the pane is away.
    EXPECT_EQ(Px(Shown(), 24, RowTop(6) + 1), red);
    EXPECT_EQ(barAt(753), red);
    SelectRows(753, 753);
    Key(Qt::Key_2, Qt::AltModifier);
    EXPECT_EQ(frame->Results().unresolved->text(), "1");
    EXPECT_EQ(Px(Shown(), 24, RowTop(753) + 1), green) << "the second, resolved";
    EXPECT_EQ(Px(Shown(), 24, RowTop(754) + 1), green);
    EXPECT_EQ(barAt(6), red) << "the first, still unresolved";
    VBar().setValue(0);
    EXPECT_EQ(barAt(753), green);
    EXPECT_EQ(Px(Shown(), 24, RowTop(6) + 1), red);
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Px(Shown(), 24, RowTop(753) + 1), red) << "unresolved again";
    VBar().setValue(0);
    EXPECT_EQ(barAt(753), red);
}

// A result too long to survey at once shows at once, the scroll range, marks and counts growing
// as the survey goes on between events, until they cover every row.
TEST_F(ViewWhereYouAre, ALongResultIsSurveyedBetweenEvents) {
    std::vector<std::string> first = Numbered(60000);
    std::vector<std::string> second = first;
    for (int i = 1000; i < 60000; i += 1000)
        second[static_cast<std::size_t>(i)] = "changed";
    second.back() = std::string(500, 'w');
    bool surveyedWhenShown = true;
    const QMetaObject::Connection shown = QObject::connect(
        &View(), &CTolvaneView::StateChanged, [&] { surveyedWhenShown = View().SurveyComplete(); });
    Diff(first, second);
    QObject::disconnect(shown);
    EXPECT_FALSE(surveyedWhenShown) << "the survey goes on after the result shows";
    ASSERT_TRUE(QTest::qWaitFor([&] { return View().SurveyComplete(); }, 5000));
    auto& bar = static_cast<MarkedScrollBar&>(VBar());
    EXPECT_EQ(bar.Marks().size(), 60u);
    EXPECT_GE(HBar().maximum() + Width(), 30 + TextWidth(second.back()))
        << "the widest row is the last";
    VBar().setValue(VBar().maximum());
    EXPECT_EQ(View().CurrentFileLines().first, VBar().maximum() / Lh() - 59 + 1);
    Trigger(cmd::kNextDiff);
    EXPECT_EQ(View().StepText(), "difference 60 of 60") << "the one below the top row";
}

}  // namespace
}  // namespace testing
}  // namespace tolvane
