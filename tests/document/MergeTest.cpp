/*
 * Merges three small files and checks what the document then holds: the attribute and text of the
 * stored lines, the counts of lines, differences and conflicts, and the saved output. The Merge
 * fixture writes the inputs under fixed names and calls RunMerge on the inherited doc, so a second
 * run in the same test overwrites the files and replaces the earlier result. Batch runs check the
 * result itself, while windowed runs, with batch false, also check the progress, messages and view
 * hints recorded by the host.
 */
#include <gtest/gtest.h>

#include "DocumentFixture.h"
#include "support/ResultAttributes.h"

namespace tolvane::testing {
namespace {

using namespace attrparts;

class Merge : public DocumentTest {
protected:
    // Writes the inputs as files named base, first and second and merges them with the three flags
    // after batch off. The files stay in the folder, so a test can name them again through
    // dir.Path.
    bool Run(const Lines& base, const Lines& first, const Lines& second, bool batch = true) {
        return doc.RunMerge(batch, false, false, false, dir.WriteLines("base", base),
                            dir.WriteLines("first", first), dir.WriteLines("second", second));
    }
};

struct MergeCase {
    const char* name;
    Lines base;
    Lines first;
    Lines second;
    // The whole stored result in order, including lines marked kExcluded that plain output leaves
    // out. It can therefore be longer than each input: changing b to B in a three-line file gives
    // four entries.
    std::vector<StoredLine> expected;
    // Counts regions in conflict, not marked lines: F set against S marks two lines but is one
    // conflict. The same line inserted by both sides also counts as one, although that line
    // carries no kConflict.
    int conflicts;
};

// A batch merge that writes nothing only counts its result: the count of conflicts must be the
// full result's, with edits on one side, on both, overlapping or not, and files that share
// nothing.
TEST_F(Merge, ACountedResultHasTheFullResultsConflicts) {
    // All inputs draw from this one generator with a fixed seed, so a failing merge can be
    // repeated; adding or removing a draw changes the merges after it.
    std::mt19937 random(4321u);
    int withConflicts = 0;
    for (int k = 0; k < 300; ++k) {
        const Lines base = RandomLines(random, static_cast<int>(random() % 30));
        // For k = 4, 9, 14 and so on the first file is made without looking at base, which covers
        // files with little or nothing in common.
        const Lines first = k % 5 == 4 ? RandomLines(random, 10) : RandomlyEdited(random, base);
        // For k = 6, 13, 20 and so on the second file equals base, so edits come from one side
        // alone. Both rules meet first at k = 34, where 34 % 5 is 4 and 34 % 7 is 6.
        const Lines second = k % 7 == 6 ? base : RandomlyEdited(random, base);
        SCOPED_TRACE(::testing::PrintToString(base) + " to " + ::testing::PrintToString(first) +
                     " and " + ::testing::PrintToString(second));
        const std::string b = dir.WriteLines("base", base);
        const std::string x = dir.WriteLines("first", first);
        const std::string y = dir.WriteLines("second", second);
        // A document of its own, so that no count of an earlier run can stand in.
        CTolvaneDoc counted(host, DocumentSettings{});
        // Counted must leave the document without lines, yet give the same ResultCount as the full
        // merge of the same files further down.
        ASSERT_TRUE(counted.RunMerge(true, false, false, false, b, x, y, ResultText::Counted));
        EXPECT_EQ(counted.LineCount(), 0);
        EXPECT_TRUE(counted.ResultLines().Empty());
        ASSERT_TRUE(doc.RunMerge(true, false, false, false, b, x, y));
        EXPECT_EQ(counted.ResultCount(), doc.ResultCount());
        withConflicts += doc.ResultCount() > 0;
    }
    // Guards the loop itself: if nearly all merges had 0 conflicts, the two counts would agree
    // without proving much. The sum grows by 1 per merge in conflict, however many conflicts that
    // merge has.
    EXPECT_GT(withConflicts, 30) << "the table should hold many merges in conflict";
}

TEST_F(Merge, EdgeTable) {
    // Where the sides replace a line differently, the old line is stored as deleted by both, then
    // come the first side's new lines, then the second's. Where one change lies inside a longer
    // one, equal new lines are credited to both: with x, y turned into N, y by the first and N, M
    // by the second, x to N belongs to both and y to M to the second, without a conflict.
    const std::vector<MergeCase> cases = {
        {"nothing changed",
         {"a", "b"},
         {"a", "b"},
         {"a", "b"},
         {{Attribute(Common), "a"}, {Attribute(Common), "b"}},
         0},
        {"first changed one line",
         {"a", "b", "c"},
         {"a", "B", "c"},
         {"a", "b", "c"},
         {{Attribute(Common), "a"},
          {Attribute(ChangeFrom, First, kExcluded), "b"},
          {Attribute(ChangeTo, First), "B"},
          {Attribute(Common), "c"}},
         0},
        {"second changed one line",
         {"a", "b", "c"},
         {"a", "b", "c"},
         {"a", "B", "c"},
         {{Attribute(Common), "a"},
          {Attribute(ChangeFrom, Second, kExcluded), "b"},
          {Attribute(ChangeTo, Second), "B"},
          {Attribute(Common), "c"}},
         0},
        {"both made the same change",
         {"a", "b", "c"},
         {"a", "B", "c"},
         {"a", "B", "c"},
         {{Attribute(Common), "a"},
          {Attribute(ChangeFrom, Both, kExcluded), "b"},
          {Attribute(ChangeTo, Both), "B"},
          {Attribute(Common), "c"}},
         0},
        {"both changed one line differently",
         {"a", "b", "c"},
         {"a", "F", "c"},
         {"a", "S", "c"},
         {{Attribute(Common), "a"},
          {Attribute(Deleted, Both, kExcluded), "b"},
          {Attribute(Added, First, kConflict), "F"},
          {Attribute(Added, Second, kConflict), "S"},
          {Attribute(Common), "c"}},
         1},
        {"both inserted the same line",
         {"a", "c"},
         {"a", "x", "c"},
         {"a", "x", "c"},
         {{Attribute(Common), "a"}, {Attribute(Added, Both), "x"}, {Attribute(Common), "c"}},
         1},
        {"both inserted, shared start",
         {"a", "c"},
         {"a", "x", "f", "c"},
         {"a", "x", "s", "c"},
         {{Attribute(Common), "a"},
          {Attribute(Added, Both), "x"},
          {Attribute(Added, First, kConflict), "f"},
          {Attribute(Added, Second, kConflict), "s"},
          {Attribute(Common), "c"}},
         1},
        {"first deleted three, second changed the middle",
         {"a", "1", "2", "3", "z"},
         {"a", "z"},
         {"a", "1", "X", "3", "z"},
         {{Attribute(Common), "a"},
          {Attribute(Deleted, First, kExcluded), "1"},
          {Attribute(Deleted, Both, kExcluded), "2"},
          {Attribute(Added, Second), "X"},
          {Attribute(Deleted, First, kExcluded), "3"},
          {Attribute(Common), "z"}},
         0},
        {"first changed 2-4, second inserted after 2",
         {"1", "2", "3", "4", "5"},
         {"1", "A", "B", "C", "5"},
         {"1", "2", "ins", "3", "4", "5"},
         {{Attribute(Common), "1"},
          {Attribute(Deleted, First, kConflict | kExcluded), "2"},
          {Attribute(Added, Second, kConflict), "ins"},
          {Attribute(ChangeFrom, First, kConflict | kExcluded), "3"},
          {Attribute(ChangeFrom, First, kConflict | kExcluded), "4"},
          {Attribute(ChangeTo, First, kConflict), "A"},
          {Attribute(ChangeTo, First, kConflict), "B"},
          {Attribute(ChangeTo, First, kConflict), "C"},
          {Attribute(Common), "5"}},
         1},
        {"both appended at the end",
         {"a"},
         {"a", "f"},
         {"a", "s"},
         {{Attribute(Common), "a"},
          {Attribute(Added, First, kConflict), "f"},
          {Attribute(Added, Second, kConflict), "s"}},
         1},
        {"deletions by both",
         {"a", "b", "c"},
         {"a", "c"},
         {"a", "c"},
         {{Attribute(Common), "a"},
          {Attribute(Deleted, Both, kExcluded), "b"},
          {Attribute(Common), "c"}},
         0},
        {"deletion by one, change by the other",
         {"a", "b", "c"},
         {"a", "c"},
         {"a", "B", "c"},
         {{Attribute(Common), "a"},
          {Attribute(Deleted, Both, kExcluded), "b"},
          {Attribute(Added, Second), "B"},
          {Attribute(Common), "c"}},
         0},
        {"first inserted, second deleted next to it",
         {"a", "b", "c"},
         {"a", "x", "b", "c"},
         {"a", "c"},
         {{Attribute(Common), "a"},
          {Attribute(Added, First), "x"},
          {Attribute(Deleted, Second, kExcluded), "b"},
          {Attribute(Common), "c"}},
         0},
        {"shorter change inside a longer one, same start",
         {"c1", "x", "y", "c2"},
         {"c1", "N", "y", "c2"},
         {"c1", "N", "M", "c2"},
         {{Attribute(Common), "c1"},
          {Attribute(ChangeFrom, Both, kExcluded), "x"},
          {Attribute(ChangeTo, Both), "N"},
          {Attribute(ChangeFrom, Second, kExcluded), "y"},
          {Attribute(ChangeTo, Second), "M"},
          {Attribute(Common), "c2"}},
         0},
        {"longer change's new lines all shared",
         {"c1", "x", "y", "c2"},
         {"c1", "N", "y", "c2"},
         {"c1", "N", "c2"},
         {{Attribute(Common), "c1"},
          {Attribute(ChangeFrom, Both, kExcluded), "x"},
          {Attribute(ChangeTo, Both), "N"},
          {Attribute(Deleted, Second, kExcluded), "y"},
          {Attribute(Common), "c2"}},
         0},
        {"two shorter changes inside a longer one, each sharing its next new line",
         {"c1", "p", "q", "r", "s", "c2"},
         {"c1", "N1", "N2", "N3", "c2"},
         {"c1", "N1", "q", "N2", "s", "c2"},
         {{Attribute(Common), "c1"},
          {Attribute(ChangeFrom, Both, kExcluded), "p"},
          {Attribute(ChangeTo, Both), "N1"},
          {Attribute(Deleted, First, kConflict | kExcluded), "q"},
          {Attribute(ChangeFrom, Both, kConflict | kExcluded), "r"},
          {Attribute(ChangeTo, Both, kConflict), "N2"},
          {Attribute(ChangeFrom, First, kConflict | kExcluded), "s"},
          {Attribute(ChangeTo, First, kConflict), "N3"},
          {Attribute(Common), "c2"}},
         1},
        {"shorter change inside a longer one, different",
         {"c1", "x", "y", "c2"},
         {"c1", "P", "y", "c2"},
         {"c1", "Q", "c2"},
         {{Attribute(Common), "c1"},
          {Attribute(Deleted, Both, kConflict | kExcluded), "x"},
          {Attribute(Added, First, kConflict), "P"},
          {Attribute(ChangeFrom, Second, kConflict | kExcluded), "y"},
          {Attribute(ChangeTo, Second, kConflict), "Q"},
          {Attribute(Common), "c2"}},
         1},
        {"same change, one side longer",
         {"a", "b", "c"},
         {"a", "B", "c"},
         {"a", "B", "more", "c"},
         {{Attribute(Common), "a"},
          {Attribute(ChangeFrom, Both, kExcluded), "b"},
          {Attribute(ChangeTo, Both), "B"},
          {Attribute(Added, Second), "more"},
          {Attribute(Common), "c"}},
         0},
        {"same start, then different",
         {"a", "b", "c"},
         {"a", "B", "f", "c"},
         {"a", "B", "s", "c"},
         {{Attribute(Common), "a"},
          {Attribute(ChangeFrom, Both, kExcluded), "b"},
          {Attribute(ChangeTo, Both), "B"},
          {Attribute(Added, First, kConflict), "f"},
          {Attribute(Added, Second, kConflict), "s"},
          {Attribute(Common), "c"}},
         1},
        {"separate conflicts count apart",
         {"a", "b", "c", "d", "e"},
         {"a", "F1", "c", "d", "F2"},
         {"a", "S1", "c", "d", "S2"},
         {{Attribute(Common), "a"},
          {Attribute(Deleted, Both, kExcluded), "b"},
          {Attribute(Added, First, kConflict), "F1"},
          {Attribute(Added, Second, kConflict), "S1"},
          {Attribute(Common), "c"},
          {Attribute(Common), "d"},
          {Attribute(Deleted, Both, kExcluded), "e"},
          {Attribute(Added, First, kConflict), "F2"},
          {Attribute(Added, Second, kConflict), "S2"}},
         2},
        {"empty predecessor",
         {},
         {"f"},
         {"s"},
         {{Attribute(Added, First, kConflict), "f"}, {Attribute(Added, Second, kConflict), "s"}},
         1},
        {"everything empty", {}, {}, {}, {}, 0},
    };
    // The rows share doc, so each merge after the first must also replace the result before it.
    // The last row, three empty files, has to leave nothing of the two lines stored by the row
    // above it.
    for (const MergeCase& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Run(c.base, c.first, c.second));
        EXPECT_EQ(StoredLines(doc.ResultLines()), c.expected);
        EXPECT_EQ(doc.ConflictCount(), c.conflicts);
        EXPECT_EQ(doc.LineCount(), static_cast<int>(c.expected.size()));
    }
}

TEST_F(Merge, PlainOutputAppliesBothEditSets) {
    ASSERT_TRUE(Run({"a", "b", "c", "d", "e", "f"}, {"a", "B", "c", "d", "e", "f"},
                    {"a", "b", "c", "d", "f", "g"}));
    EXPECT_EQ(doc.ConflictCount(), 0);
    EXPECT_EQ(Saved(OutputMode::Plain), "a\nB\nc\nd\nf\ng\n");
    // The first column names the side, < for the first file and > for the second. The second
    // column gives the kind: c for the old text of a change, C for its new text, - for deleted, +
    // for added.
    EXPECT_EQ(Saved(OutputMode::Annotated), "  |a\n<c|b\n<C|B\n  |c\n  |d\n>-|e\n  |f\n>+|g\n");
    // Preprocessing this text with M defined gives the merged lines a B c d f g; without M it
    // gives back the base, a to f. That is why the deleted e sits under #ifndef and the added g
    // under #ifdef.
    EXPECT_EQ(
        Saved(OutputMode::Conditional, "M"),
        "a\n#ifndef M\nb\n#else\nB\n#endif\nc\nd\n#ifndef M\ne\n#endif\nf\n#ifdef M\ng\n#endif\n");
}

TEST_F(Merge, ConflictKeepsBothVersionsFirstFileFirst) {
    ASSERT_TRUE(Run({"a", "b", "c"}, {"a", "F", "c"}, {"a", "S", "c"}));
    EXPECT_EQ(Saved(OutputMode::Plain), "a\nF\nS\nc\n");
}

TEST_F(Merge, DifferencesCountOnePerRunOfOneKind) {
    // A first-file deletion directly followed by a first-file insertion counts twice.
    ASSERT_TRUE(Run({"a", "b", "c"}, {"a", "c", "x"}, {"a", "b", "c"}));
    EXPECT_EQ(StoredLines(doc.ResultLines()),
              (std::vector<StoredLine>{{Attribute(Common), "a"},
                                       {Attribute(Deleted, First, kExcluded), "b"},
                                       {Attribute(Common), "c"},
                                       {Attribute(Added, First), "x"}}));
    // The deleted b and the added x are one run each, and the common c adds nothing, which makes
    // 2.
    EXPECT_EQ(doc.DifferenceCount(), 2);
}

TEST_F(Merge, FileLinesThatLookLikeMarkersOrConsumedLinesMergeIntact) {
    const Lines base = {"#ifdef __TOLVANE__",
                        "\x01"
                        "one",
                        "#else /* __TOLVANE__ */", "#endif /* not __TOLVANE__ */"};
    Lines first = base;
    first.insert(first.begin() + 1, "#endif /* __TOLVANE__ */");
    Lines second = base;
    // The literal is split because a hex escape takes in all hex digits that follow. Written in
    // one piece, the c of "changed" would join the escape and give the single byte 0x1c.
    second[2] =
        "\x01"
        "changed";
    ASSERT_TRUE(Run(base, first, second));
    EXPECT_EQ(doc.ConflictCount(), 0);
    EXPECT_EQ(Saved(OutputMode::Plain), JoinLines({"#ifdef __TOLVANE__", "#endif /* __TOLVANE__ */",
                                                   "\x01"
                                                   "one",
                                                   "\x01"
                                                   "changed",
                                                   "#endif /* not __TOLVANE__ */"}));
}

TEST_F(Merge, WindowedRunReportsAndMarksTheDocumentModified) {
    ASSERT_TRUE(Run({"a", "b"}, {"a", "B"}, {"a", "b", "c"}, false));
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(host.progressCaptions, std::vector<int>{kMergeProgressCaption});
    // Two differences, no conflicts and four stored lines: a, the old b, B and c.
    EXPECT_EQ(host.resultsBar, (RecordingHost::ResultsBar{dir.Path("base"), dir.Path("first"),
                                                          dir.Path("second"), "2", "0", "4"}));
    EXPECT_EQ(host.hints, std::vector<ViewHint>{HINT_NEW_RESULT});
    EXPECT_EQ(host.progressLog->positions.back(), 100);
    // A tenth of 45 is 4.5, logged as 4. The position 45 is searched for in the whole log, because
    // the number of steps before it is not fixed here.
    EXPECT_EQ(host.progressLog->positions[1], 4) << "the first comparison's 10% of its 45";
    EXPECT_NE(std::find(host.progressLog->positions.begin(), host.progressLog->positions.end(), 45),
              host.progressLog->positions.end());
    EXPECT_EQ(doc.mergeDialog.predecessorName, dir.Path("base"));

    // A comparison afterwards replaces the merge silently; the document stays modified.
    ASSERT_TRUE(doc.RunDiff(false, false, false, false, dir.Path("first"), dir.Path("second")));
    EXPECT_TRUE(doc.IsModified());
    // A comparison has no conflict count, and -1 tells that apart from a merge that ended with 0
    // conflicts.
    EXPECT_EQ(doc.ConflictCount(), -1);
}

TEST_F(Merge, FailedAndCancelledMergesKeepThePreviousResult) {
    // Gives doc a known result of two lines, a and the added b, which the unsuccessful runs below
    // must leave in place.
    ASSERT_TRUE(Run({"a"}, {"a"}, {"a", "b"}, false));
    host.messages.clear();
    EXPECT_FALSE(doc.RunMerge(false, false, false, false, dir.Path("base"), dir.Path("first"),
                              dir.Path("nope")));
    // The order matters: first the file that could not be opened, with the system's reason, then
    // the failure of the merge as a whole.
    EXPECT_EQ(host.messages, (std::vector<std::string>{"Unable to open file " + dir.Path("nope") +
                                                           " (No such file or directory)",
                                                       "Merge failed"}));
    EXPECT_EQ(doc.LineCount(), 2);
    // Cancelling at different polls stops the merge at different stages. A completed merge of x, y
    // and z would store three lines, the deleted x and the rivals y and z, so a count of 2 shows
    // that the old result survived.
    for (int cancelAt : {1, 4, 8}) {
        host.messages.clear();
        host.cancelAtPoll = cancelAt;
        EXPECT_FALSE(Run({"x"}, {"y"}, {"z"}, false));
        EXPECT_EQ(host.messages, std::vector<std::string>{"Merge Cancelled"});
        EXPECT_EQ(doc.LineCount(), 2);
    }
}

}  // namespace
}  // namespace tolvane::testing
