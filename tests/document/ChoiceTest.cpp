// The four choices on a conflict or a difference, the conflict that follows, and the count of
// conflicts no change has touched.
#include <gtest/gtest.h>

#include "DocumentFixture.h"
#include "document/ResultLine.h"

namespace tolvane::testing {
namespace {

class Choice : public DocumentTest {
protected:
    void Merge(const Lines& base, const Lines& first, const Lines& second) {
        ASSERT_TRUE(doc.RunMerge(true, false, false, false, dir.WriteLines("base", base),
                                 dir.WriteLines("first", first), dir.WriteLines("second", second)));
    }
    // The first display line of each conflict.
    std::vector<int> ConflictStarts(bool show) {
        std::vector<int> starts;
        bool previous = false;
        for (int row = 0; row < doc.DisplayLineCount(show); ++row) {
            const bool marked = HasConflictMark(doc.DisplayAttribute(row, show));
            if (marked && !previous) starts.push_back(row);
            previous = marked;
        }
        return starts;
    }
    // Chooses on every row in turn: a row of a block already chosen changes nothing more.
    void ChooseEverywhere(SideChoice choice) {
        int next = 0, nextLast = 0;
        for (int row = 0; row < doc.DisplayLineCount(true); ++row)
            doc.ChooseSides(row, true, choice, next, nextLast);
    }
};

struct ChoiceCase {
    const char* name;
    Lines base, first, second;
    // Plain output after the choice on the first conflict, for Use First, Second, Both, Neither.
    Lines outputs[4];
};

TEST_F(Choice, EachChoiceOnAConflictGivesItsVersion) {
    const std::vector<ChoiceCase> cases = {
        {"both changed one line differently",
         {"a", "b", "c"},
         {"a", "F", "c"},
         {"a", "S", "c"},
         {{"a", "F", "c"}, {"a", "S", "c"}, {"a", "F", "S", "c"}, {"a", "c"}}},
        {"both inserted at one place",
         {"a", "c"},
         {"a", "x", "F", "c"},
         {"a", "x", "S", "c"},
         {{"a", "x", "F", "c"}, {"a", "x", "S", "c"}, {"a", "x", "F", "S", "c"}, {"a", "x", "c"}}},
        // The first file's change overlaps the second's insertion; in the result the second's
        // lines stand first, so Use Both moves the first's ahead of them.
        {"a change overlapping an insertion",
         {"1", "2", "3", "4", "5"},
         {"1", "X", "Y", "5"},
         {"1", "2", "N", "3", "4", "5"},
         {{"1", "X", "Y", "5"},
          {"1", "2", "N", "3", "4", "5"},
          {"1", "X", "Y", "2", "N", "3", "4", "5"},
          {"1", "5"}}},
        // The second replaced fewer lines than the first, and its version comes first.
        {"changes of different lengths",
         {"0", "p1", "p2", "p3", "9"},
         {"0", "A1", "A2", "9"},
         {"0", "B1", "p2", "p3", "9"},
         {{"0", "A1", "A2", "9"},
          {"0", "B1", "p2", "p3", "9"},
          {"0", "A1", "A2", "B1", "p2", "p3", "9"},
          {"0", "9"}}},
    };
    const SideChoice choices[] = {SideChoice::First, SideChoice::Second, SideChoice::Both,
                                  SideChoice::Neither};
    for (const ChoiceCase& c : cases) {
        for (int k = 0; k < 4; ++k) {
            for (const bool show : {true, false}) {
                SCOPED_TRACE(::testing::Message()
                             << c.name << ", choice " << k << (show ? ", exclusions shown" : ""));
                Merge(c.base, c.first, c.second);
                doc.SetModifiedFlag(false);
                const std::vector<int> starts = ConflictStarts(show);
                ASSERT_EQ(starts.size(), 1u);
                EXPECT_EQ(doc.UnresolvedCount(), 1);
                int next = 0, nextLast = 0;
                EXPECT_TRUE(doc.ChooseSides(starts[0], show, choices[k], next, nextLast));
                EXPECT_EQ(Saved(OutputMode::Plain), JoinLines(c.outputs[k]));
                EXPECT_EQ(doc.UnresolvedCount(), 0);
                EXPECT_EQ(std::make_pair(next, nextLast), std::make_pair(-1, -1));
                EXPECT_FALSE(doc.IsModified()) << "saved just now";
            }
        }
    }
}

TEST_F(Choice, OneChoiceOnEveryBlockGivesThatFile) {
    const Lines base = {"a", "b", "c", "d", "e", "f", "g", "h", "i"};
    const Lines first = {"a", "B1", "c", "d", "new", "e", "g", "h", "F", "i"};
    const Lines second = {"a", "B2", "B3", "c", "D", "e", "f", "g", "S", "i"};
    struct Case {
        SideChoice choice;
        Lines expected;
    };
    const Case cases[] = {{SideChoice::First, first}, {SideChoice::Second, second}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.choice == SideChoice::First ? "Use First" : "Use Second");
        Merge(base, first, second);
        ChooseEverywhere(c.choice);
        EXPECT_EQ(Saved(OutputMode::Plain), JoinLines(c.expected));
        Diff(base, second);
        ChooseEverywhere(c.choice);
        EXPECT_EQ(Saved(OutputMode::Plain),
                  JoinLines(c.choice == SideChoice::First ? base : second));
    }
    Diff({"a", "old", "b", "gone", "c"}, {"a", "new", "b", "c", "added"});
    ChooseEverywhere(SideChoice::Neither);
    EXPECT_EQ(Saved(OutputMode::Plain), JoinLines({"a", "b", "c"}));
    Diff({"a", "old", "b"}, {"a", "new", "b"});
    ChooseEverywhere(SideChoice::Both);
    EXPECT_EQ(Saved(OutputMode::Plain), JoinLines({"a", "old", "new", "b"}));
}

TEST_F(Choice, TheSelectionMovesOnToTheNextConflict) {
    // Three conflicts; between the first two a difference of the first file alone, which a
    // merge's next conflict passes over.
    Merge({"a", "b", "c", "d", "e", "f", "g"}, {"a", "B1", "c", "D", "e", "F1", "g", "x1"},
          {"a", "B2", "c", "d", "e", "F2", "g", "x2"});
    const std::vector<int> starts = ConflictStarts(true);
    ASSERT_EQ(starts.size(), 3u);
    EXPECT_EQ(doc.UnresolvedCount(), 3);
    int next = 0, nextLast = 0;
    ASSERT_TRUE(doc.ChooseSides(starts[0], true, SideChoice::First, next, nextLast));
    EXPECT_EQ(next, starts[1]);
    EXPECT_EQ(nextLast, starts[1] + 1);
    EXPECT_EQ(doc.UnresolvedCount(), 2);
    // With exclusions hidden the rows are counted as drawn, after the choice has hidden some.
    ASSERT_TRUE(
        doc.ChooseSides(ConflictStarts(false)[1], false, SideChoice::Second, next, nextLast));
    EXPECT_EQ(next, ConflictStarts(false)[2]);
    EXPECT_EQ(doc.UnresolvedCount(), 1);
    ASSERT_TRUE(doc.ChooseSides(next, false, SideChoice::Both, next, nextLast));
    EXPECT_EQ(std::make_pair(next, nextLast), std::make_pair(-1, -1));
    EXPECT_EQ(doc.UnresolvedCount(), 0);
    EXPECT_EQ(Saved(OutputMode::Plain),
              JoinLines({"a", "B1", "c", "D", "e", "F2", "g", "x1", "x2"}));

    // A common line is in no block; a comparison moves on from difference to difference.
    EXPECT_FALSE(doc.ChooseSides(0, true, SideChoice::First, next, nextLast));
    Diff({"a", "b", "c", "d"}, {"a", "B", "c", "D", "e"});
    ASSERT_TRUE(doc.ChooseSides(1, true, SideChoice::First, next, nextLast));
    EXPECT_EQ(std::make_pair(next, nextLast), std::make_pair(4, 6));
    EXPECT_EQ(doc.UnresolvedCount(), -1);
}

TEST_F(Choice, AConflictIsResolvedByAnyChangeToItsLines) {
    Merge({"a", "b", "c", "d", "e", "f", "g"}, {"a", "B1", "c", "D1", "e", "F1", "g"},
          {"a", "B2", "c", "D2", "e", "F2", "g"});
    const std::vector<int> starts = ConflictStarts(true);
    ASSERT_EQ(starts.size(), 3u);
    doc.ToggleExclusion(0, 0, true);  // a common line: no conflict is touched
    EXPECT_EQ(doc.UnresolvedCount(), 3);
    doc.ToggleExclusion(starts[0] + 1, starts[0] + 1, true);
    EXPECT_EQ(doc.UnresolvedCount(), 2);
    doc.ReplaceSelection(starts[1], starts[1], "typed\r\n", true);
    EXPECT_EQ(doc.UnresolvedCount(), 1);
    // An edit over the rest of the result: the conflict it covers goes with its lines.
    doc.ReplaceSelection(starts[2] - 1, doc.DisplayLineCount(true) - 1, "", true);
    EXPECT_EQ(doc.UnresolvedCount(), 0);
    int first = 0, last = 0;
    for (const int unresolved : {1, 2, 3}) {
        ASSERT_TRUE(doc.Undo(true, first, last));
        EXPECT_EQ(doc.UnresolvedCount(), unresolved);
    }
    ASSERT_TRUE(doc.Undo(true, first, last));  // the common line's toggle
    EXPECT_EQ(doc.UnresolvedCount(), 3);
    for (const int unresolved : {3, 2, 1, 0}) {
        ASSERT_TRUE(doc.Redo(true, first, last));
        EXPECT_EQ(doc.UnresolvedCount(), unresolved);
    }
}

TEST_F(Choice, ChoosingWhatIsAlreadyChosenRecordsNothing) {
    Diff({"a", "old", "b"}, {"a", "new", "b"});
    doc.SetModifiedFlag(false);
    int next = 0, nextLast = 0;
    // An untouched comparison already shows the second file.
    EXPECT_TRUE(doc.ChooseSides(1, true, SideChoice::Second, next, nextLast));
    EXPECT_FALSE(doc.IsModified());
    EXPECT_FALSE(doc.CanUndo());
    EXPECT_TRUE(doc.ChooseSides(1, true, SideChoice::First, next, nextLast));
    EXPECT_TRUE(doc.IsModified());
    EXPECT_TRUE(doc.CanUndo());
}

}  // namespace
}  // namespace tolvane::testing
