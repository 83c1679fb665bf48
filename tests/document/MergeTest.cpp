#include <gtest/gtest.h>

#include "DocumentFixture.h"

namespace tolvane::testing {
namespace {

class Merge : public DocumentTest {
protected:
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
    std::vector<StoredLine> expected;
    int conflicts;
};

TEST_F(Merge, EdgeTable) {
    const std::vector<MergeCase> cases = {
        {"nothing changed", {"a", "b"}, {"a", "b"}, {"a", "b"}, {{0x01, "a"}, {0x01, "b"}}, 0},
        {"first changed one line",
         {"a", "b", "c"},
         {"a", "B", "c"},
         {"a", "b", "c"},
         {{0x01, "a"}, {0x53, "b"}, {0x12, "B"}, {0x01, "c"}},
         0},
        {"second changed one line",
         {"a", "b", "c"},
         {"a", "b", "c"},
         {"a", "B", "c"},
         {{0x01, "a"}, {0x4B, "b"}, {0x0A, "B"}, {0x01, "c"}},
         0},
        {"both made the same change",
         {"a", "b", "c"},
         {"a", "B", "c"},
         {"a", "B", "c"},
         {{0x01, "a"}, {0x5B, "b"}, {0x1A, "B"}, {0x01, "c"}},
         0},
        {"both changed one line differently",
         {"a", "b", "c"},
         {"a", "F", "c"},
         {"a", "S", "c"},
         {{0x01, "a"}, {0x5C, "b"}, {0x35, "F"}, {0x2D, "S"}, {0x01, "c"}},
         1},
        {"both inserted the same line",
         {"a", "c"},
         {"a", "x", "c"},
         {"a", "x", "c"},
         {{0x01, "a"}, {0x1D, "x"}, {0x01, "c"}},
         1},
        {"both inserted, shared start",
         {"a", "c"},
         {"a", "x", "f", "c"},
         {"a", "x", "s", "c"},
         {{0x01, "a"}, {0x1D, "x"}, {0x35, "f"}, {0x2D, "s"}, {0x01, "c"}},
         1},
        {"first deleted three, second changed the middle",
         {"a", "1", "2", "3", "z"},
         {"a", "z"},
         {"a", "1", "X", "3", "z"},
         {{0x01, "a"}, {0x54, "1"}, {0x5C, "2"}, {0x0D, "X"}, {0x54, "3"}, {0x01, "z"}},
         0},
        {"first changed 2-4, second inserted after 2",
         {"1", "2", "3", "4", "5"},
         {"1", "A", "B", "C", "5"},
         {"1", "2", "ins", "3", "4", "5"},
         {{0x01, "1"},
          {0x74, "2"},
          {0x2D, "ins"},
          {0x73, "3"},
          {0x73, "4"},
          {0x32, "A"},
          {0x32, "B"},
          {0x32, "C"},
          {0x01, "5"}},
         1},
        {"both appended at the end",
         {"a"},
         {"a", "f"},
         {"a", "s"},
         {{0x01, "a"}, {0x35, "f"}, {0x2D, "s"}},
         1},
        {"deletions by both",
         {"a", "b", "c"},
         {"a", "c"},
         {"a", "c"},
         {{0x01, "a"}, {0x5C, "b"}, {0x01, "c"}},
         0},
        {"deletion by one, change by the other",
         {"a", "b", "c"},
         {"a", "c"},
         {"a", "B", "c"},
         {{0x01, "a"}, {0x5C, "b"}, {0x0D, "B"}, {0x01, "c"}},
         0},
        {"first inserted, second deleted next to it",
         {"a", "b", "c"},
         {"a", "x", "b", "c"},
         {"a", "c"},
         {{0x01, "a"}, {0x15, "x"}, {0x4C, "b"}, {0x01, "c"}},
         0},
        {"shorter change inside a longer one, same start",
         {"c1", "x", "y", "c2"},
         {"c1", "N", "y", "c2"},
         {"c1", "N", "M", "c2"},
         {{0x01, "c1"}, {0x5B, "x"}, {0x1A, "N"}, {0x4B, "y"}, {0x0A, "M"}, {0x01, "c2"}},
         0},
        {"longer change's new lines all shared",
         {"c1", "x", "y", "c2"},
         {"c1", "N", "y", "c2"},
         {"c1", "N", "c2"},
         {{0x01, "c1"}, {0x5B, "x"}, {0x1A, "N"}, {0x4C, "y"}, {0x01, "c2"}},
         0},
        {"shorter change inside a longer one, different",
         {"c1", "x", "y", "c2"},
         {"c1", "P", "y", "c2"},
         {"c1", "Q", "c2"},
         {{0x01, "c1"}, {0x7C, "x"}, {0x35, "P"}, {0x6B, "y"}, {0x2A, "Q"}, {0x01, "c2"}},
         1},
        {"same change, one side longer",
         {"a", "b", "c"},
         {"a", "B", "c"},
         {"a", "B", "more", "c"},
         {{0x01, "a"}, {0x5B, "b"}, {0x1A, "B"}, {0x0D, "more"}, {0x01, "c"}},
         0},
        {"same start, then different",
         {"a", "b", "c"},
         {"a", "B", "f", "c"},
         {"a", "B", "s", "c"},
         {{0x01, "a"}, {0x5B, "b"}, {0x1A, "B"}, {0x35, "f"}, {0x2D, "s"}, {0x01, "c"}},
         1},
        {"separate conflicts count apart",
         {"a", "b", "c", "d", "e"},
         {"a", "F1", "c", "d", "F2"},
         {"a", "S1", "c", "d", "S2"},
         {{0x01, "a"},
          {0x5C, "b"},
          {0x35, "F1"},
          {0x2D, "S1"},
          {0x01, "c"},
          {0x01, "d"},
          {0x5C, "e"},
          {0x35, "F2"},
          {0x2D, "S2"}},
         2},
        {"empty predecessor", {}, {"f"}, {"s"}, {{0x35, "f"}, {0x2D, "s"}}, 1},
        {"everything empty", {}, {}, {}, {}, 0},
    };
    for (const MergeCase& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Run(c.base, c.first, c.second));
        EXPECT_EQ(StoredLines(doc.resultLines), c.expected);
        EXPECT_EQ(doc.conflictCount, c.conflicts);
        EXPECT_EQ(doc.lineCount, static_cast<int>(c.expected.size()));
    }
}

TEST_F(Merge, PlainOutputAppliesBothEditSets) {
    ASSERT_TRUE(Run({"a", "b", "c", "d", "e", "f"}, {"a", "B", "c", "d", "e", "f"},
                    {"a", "b", "c", "d", "f", "g"}));
    EXPECT_EQ(doc.conflictCount, 0);
    EXPECT_EQ(Saved(OutputMode::Plain), "a\nB\nc\nd\nf\ng\n");
    EXPECT_EQ(Saved(OutputMode::Annotated), "  |a\n<c|b\n<C|B\n  |c\n  |d\n>-|e\n  |f\n>+|g\n");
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
    EXPECT_EQ(StoredLines(doc.resultLines),
              (std::vector<StoredLine>{{0x01, "a"}, {0x54, "b"}, {0x01, "c"}, {0x15, "x"}}));
    EXPECT_EQ(doc.differenceCount, 2);
}

TEST_F(Merge, FileLinesThatLookLikeMarkersOrConsumedLinesMergeIntact) {
    const Lines base = {"#ifdef __TOLVANE__",
                        "\x01"
                        "one",
                        "#else /* __TOLVANE__ */", "#endif /* not __TOLVANE__ */"};
    Lines first = base;
    first.insert(first.begin() + 1, "#endif /* __TOLVANE__ */");
    Lines second = base;
    second[2] =
        "\x01"
        "changed";
    ASSERT_TRUE(Run(base, first, second));
    EXPECT_EQ(doc.conflictCount, 0);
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
    EXPECT_EQ(host.resultsBar, (RecordingHost::ResultsBar{dir.Path("base"), dir.Path("first"),
                                                          dir.Path("second"), "2", "0", "4"}));
    EXPECT_EQ(host.hints, std::vector<ViewHint>{HINT_NEW_RESULT});
    EXPECT_EQ(host.progressLog->positions.back(), 100);
    EXPECT_EQ(host.progressLog->positions[1], 4) << "the first comparison's 10% of its 45";
    EXPECT_NE(std::find(host.progressLog->positions.begin(), host.progressLog->positions.end(), 45),
              host.progressLog->positions.end());
    EXPECT_EQ(doc.mergeDialog.predecessorName, dir.Path("base"));

    // A comparison afterwards replaces the merge silently; the document stays modified.
    ASSERT_TRUE(doc.RunDiff(false, false, false, false, dir.Path("first"), dir.Path("second")));
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(doc.conflictCount, -1);
}

TEST_F(Merge, FailedAndCancelledMergesKeepThePreviousResult) {
    ASSERT_TRUE(Run({"a"}, {"a"}, {"a", "b"}, false));
    host.messages.clear();
    EXPECT_FALSE(doc.RunMerge(false, false, false, false, dir.Path("base"), dir.Path("first"),
                              dir.Path("nope")));
    EXPECT_EQ(host.messages, (std::vector<std::string>{"Unable to open file " + dir.Path("nope") +
                                                           " (No such file or directory)",
                                                       "Merge failed"}));
    EXPECT_EQ(doc.lineCount, 2);
    for (int cancelAt : {1, 4, 8}) {
        host.messages.clear();
        host.cancelAtPoll = cancelAt;
        EXPECT_FALSE(Run({"x"}, {"y"}, {"z"}, false));
        EXPECT_EQ(host.messages, std::vector<std::string>{"Merge Cancelled"});
        EXPECT_EQ(doc.lineCount, 2);
    }
}

}  // namespace
}  // namespace tolvane::testing
