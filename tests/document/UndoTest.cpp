// Undo and Redo of the changes to a result: every step back and forward gives the lines as they
// were, the modified flag follows the saved state, and the rows of the change come back. A
// randomized run of mixed steps on results that span many chunks checks that the display rows
// the index gives always match the stored lines, both with and without exclusions.
#include <gtest/gtest.h>

#include <random>

#include "DocumentFixture.h"
#include "document/ConflictRegions.h"
#include "document/ResultLine.h"

namespace tolvane::testing {
namespace {

using Undo = DocumentTest;

TEST_F(Undo, MixedStepsGoBackToTheSavedState) {
    // The result stores a, old, new, b, gone, c, added as rows 0 to 6, the deleted line ahead of
    // the one that replaced it. The row numbers of the steps below count from this layout.
    Diff({"a", "old", "b", "gone", "c"}, {"a", "new", "b", "c", "added"});
    const std::string out = dir.Path("out");
    // Saving before any step makes states[0] the saved state. The last undo of the first loop must
    // clear the modified flag because of it.
    ASSERT_TRUE(doc.WriteOutput(out, OutputMode::Plain, ""));
    // states[k] holds the stored lines after k steps, so an undo of step k has to give states[k -
    // 1] and a redo states[k].
    std::vector<std::vector<StoredLine>> states = {StoredLines(doc.ResultLines())};
    doc.ToggleExclusion(1, 2, true);
    states.push_back(StoredLines(doc.ResultLines()));
    // Rows 4 and 5 are gone and c, a deleted line and a common one, so this step replaces lines of
    // two kinds at once.
    doc.ReplaceSelection(4, 5, "typed one\r\ntyped two\r\n", true);
    states.push_back(StoredLines(doc.ResultLines()));
    int next = 0, nextLast = 0;
    ASSERT_TRUE(doc.ChooseSides(1, true, SideChoice::Both, next, nextLast));
    states.push_back(StoredLines(doc.ResultLines()));
    EXPECT_TRUE(doc.IsModified());

    int first = 0, last = 0;
    // Both changed only the new line, still excluded; its whole difference comes back.
    const std::pair<int, int> undoneRows[] = {{1, 2}, {4, 5}, {1, 2}};
    // undoneRows is in the order of undoing: step 3 reads entry 0, step 2 entry 1 and step 1 entry
    // 2.
    for (int step = 3; step > 0; --step) {
        SCOPED_TRACE(step);
        ASSERT_TRUE(doc.Undo(true, first, last));
        EXPECT_EQ(StoredLines(doc.ResultLines()), states[step - 1]);
        EXPECT_EQ(doc.LineCount(), static_cast<int>(states[step - 1].size()));
        EXPECT_EQ(std::make_pair(first, last), undoneRows[3 - step]);
        // Undoing steps 3 and 2 leaves at least one change on top of the saved lines. Undoing step
        // 1 reaches states[0], where the flag must be clear.
        EXPECT_EQ(doc.IsModified(), step > 1);
    }
    // With nothing left to undo the call returns false and the result stays at states[0], whose
    // line count the results bar must show.
    EXPECT_FALSE(doc.Undo(true, first, last));
    EXPECT_EQ(host.resultsBar.lines, std::to_string(states[0].size()));
    for (int step = 1; step <= 3; ++step) {
        ASSERT_TRUE(doc.Redo(true, first, last));
        EXPECT_EQ(StoredLines(doc.ResultLines()), states[step]);
        EXPECT_TRUE(doc.IsModified());
    }
    EXPECT_FALSE(doc.Redo(true, first, last));
    EXPECT_EQ(host.hints.back(), HINT_RELAYOUT);
}

TEST_F(Undo, TheModifiedFlagFollowsTheSavedState) {
    // Each case makes two steps and undoes both, so modifiedWhileUndoing needs one entry for each
    // of the two undos. In the last case the first undo returns to the save between the steps, and
    // the second goes back past it, which counts as modified again.
    struct Case {
        const char* name;
        bool merge;
        bool saveAfterFirstStep;
        std::vector<bool> modifiedWhileUndoing;  // after each undo, from the last step back
    };
    const std::vector<Case> cases = {
        {"a comparison is saved as it starts", false, false, {true, false}},
        {"a merge is unsaved work from the start", true, false, {true, true}},
        {"saved between the steps", true, true, {false, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.merge) {
            ASSERT_TRUE(doc.RunMerge(true, false, false, false, dir.WriteLines("base", {"a", "b"}),
                                     dir.WriteLines("first", {"a", "F"}),
                                     dir.WriteLines("second", {"a", "S"})));
        } else {
            // The flag is cleared before the comparison runs, and the first case expects it clear
            // again once both steps are undone. Starting a comparison is therefore expected not to
            // count as a change.
            doc.SetModifiedFlag(false);
            Diff({"a", "b"}, {"a", "c"});
        }
        doc.ToggleExclusion(1, 1, true);
        if (c.saveAfterFirstStep) {
            ASSERT_TRUE(doc.WriteOutput(dir.Path("o"), OutputMode::Plain, ""));
        }
        doc.ToggleExclusion(2, 2, true);
        int first = 0, last = 0;
        for (const bool modified : c.modifiedWhileUndoing) {
            ASSERT_TRUE(doc.Undo(true, first, last));
            EXPECT_EQ(doc.IsModified(), modified);
        }
    }
}

TEST_F(Undo, ANewStepDropsWhatWasUndoneAndANewResultEverything) {
    Diff({"a", "b", "c"}, {"a", "B", "c"});
    // The start counts as saved only until WriteOutput below moves the saved state to after the
    // first toggle. From then on, undoing back to the start must set the flag.
    doc.SetModifiedFlag(false);
    doc.ToggleExclusion(1, 1, true);
    ASSERT_TRUE(doc.WriteOutput(dir.Path("o"), OutputMode::Plain, ""));
    int first = 0, last = 0;
    ASSERT_TRUE(doc.Undo(true, first, last));
    EXPECT_TRUE(doc.IsModified());
    // A different row is toggled than in the step just undone, so this is a new step and not a
    // repeat of the old one.
    doc.ToggleExclusion(2, 2, true);
    EXPECT_FALSE(doc.CanRedo());
    // The saved state was among the steps dropped: no step leads back to it.
    ASSERT_TRUE(doc.Undo(true, first, last));
    EXPECT_TRUE(doc.IsModified());
    EXPECT_FALSE(doc.CanUndo());
    // The second toggle can still be redone here, so the CanRedo check after the next comparison
    // proves that a waiting step is dropped.
    EXPECT_TRUE(doc.CanRedo());

    Diff({"x"}, {"y"});
    EXPECT_FALSE(doc.CanUndo());
    EXPECT_FALSE(doc.CanRedo());
}

TEST_F(Undo, RowsOfTheChangeAsDrawn) {
    // Exclusions hidden: rows count the drawn lines only.
    Diff({"a", "d1", "d2", "b", "c"}, {"a", "b", "c", "n1", "n2"});
    // With d1 and d2 hidden, the drawn rows are a, b, c, n1, n2, which puts n1 and n2 at rows 3
    // and 4.
    doc.ToggleExclusion(3, 4, false);  // n1 and n2 become excluded and hidden
    int first = 0, last = 0;
    ASSERT_TRUE(doc.Undo(false, first, last));
    EXPECT_EQ(std::make_pair(first, last), std::make_pair(3, 4));
    ASSERT_TRUE(doc.Redo(false, first, last));
    EXPECT_EQ(std::make_pair(first, last), std::make_pair(-1, -1)) << "none of them is drawn";
    // The same change is undone with exclusions shown. The two deleted lines d1 and d2 now count
    // as rows, so n1 and n2 come back as 5 and 6 instead of 3 and 4.
    ASSERT_TRUE(doc.Undo(true, first, last));
    EXPECT_EQ(std::make_pair(first, last), std::make_pair(5, 6));
    doc.ReplaceSelection(1, 2, "", true);  // the deleted lines go
    ASSERT_TRUE(doc.Undo(true, first, last));
    EXPECT_EQ(std::make_pair(first, last), std::make_pair(1, 2));
    // Redoing a pure removal leaves no line to point at, so the rows are -1 and -1 even though
    // exclusions are shown.
    ASSERT_TRUE(doc.Redo(true, first, last));
    EXPECT_EQ(std::make_pair(first, last), std::make_pair(-1, -1));
}

TEST(ConflictRegionsReplace, RegionsTouchedMergeAndMove) {
    using Region = ConflictRegions::Region;
    // A change replaces the stored lines [first, first + removed) with inserted new ones. Regions
    // behind it move by inserted - removed, and a region it touches is stretched to cover it and
    // marked resolved. "Over both" replaces [1, 8) with one line: the joined region starts at 1
    // and its end moves from 9 to 9 - 7 + 1 = 3. A region whose lines all go stays as an empty
    // one, [6, 6).
    struct Case {
        const char* name;
        std::uint32_t first, removed, inserted;
        std::vector<Region> expected;
        int unresolved;
    };
    // Regions at stored lines [2, 4) and [6, 9).
    const std::vector<Case> cases = {
        {"before both", 0, 1, 3, {{4, 6, false}, {8, 11, false}}, 2},
        {"between them", 4, 2, 0, {{2, 4, false}, {4, 7, false}}, 2},
        {"inserted right before a region", 6, 0, 1, {{2, 4, false}, {7, 10, false}}, 2},
        {"inserted inside a region", 7, 0, 2, {{2, 4, false}, {6, 11, true}}, 1},
        {"over the end of one", 3, 2, 1, {{2, 4, true}, {5, 8, false}}, 1},
        {"over both", 1, 7, 1, {{1, 3, true}}, 0},
        {"a whole region removed", 6, 3, 0, {{2, 4, false}, {6, 6, true}}, 1},
    };
    TextStore lines;
    for (int i = 0; i < 10; ++i) {
        const bool marked = (i >= 2 && i < 4) || (i >= 6 && i < 9);
        StoreResultLine(lines, marked ? 0x35 : 0x01, "x", LineEnd::LF);
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ConflictRegions regions;
        // Find is given just the first line of each region. The ends 4 and 9 must come from where
        // the run of marked lines stops.
        const std::uint32_t starts[] = {2, 6};
        regions.Find(lines, starts);
        const std::vector<Region> found = regions.Regions();
        ASSERT_EQ(found, (std::vector<Region>{{2, 4, false}, {6, 9, false}}));
        // The returned Change is all that Revert and Apply get, so it must hold enough to split
        // joined regions again and to restore their unresolved state.
        const ConflictRegions::Change change = regions.Replace(c.first, c.removed, c.inserted);
        EXPECT_EQ(regions.Regions(), c.expected);
        EXPECT_EQ(regions.Unresolved(), c.unresolved);
        regions.Revert(change);
        EXPECT_EQ(regions.Regions(), found);
        EXPECT_EQ(regions.Unresolved(), 2);
        regions.Apply(change);
        EXPECT_EQ(regions.Regions(), c.expected);
    }
}

// Random results and random steps. Every state is kept; undoing gives them back in reverse,
// redoing in order, and the rows always agree with the stored lines.
class UndoProperty : public DocumentTest {
protected:
    // The fixed seed repeats the same run each time, so a failing round can be reproduced.
    std::mt19937 random{20240611};

    // Gives 0 to n - 1. An n of zero or less gives 0 without drawing a number, which keeps the
    // modulo from dividing by zero.
    int Below(int n) { return n <= 0 ? 0 : static_cast<int>(random() % static_cast<unsigned>(n)); }

    // Each line is one of alphabet numbers followed by 0 to 119 x's. An alphabet of 50 allows at
    // most 6,000 different lines, one of 4,000 up to 480,000, so a smaller alphabet makes repeated
    // lines likelier.
    Lines RandomFile(int size, int alphabet) {
        Lines lines;
        for (int i = 0; i < size; ++i) {
            std::string line = "line " + std::to_string(Below(alphabet));
            line.append(static_cast<std::size_t>(Below(120)), 'x');
            lines.push_back(line);
        }
        return lines;
    }
    // Of 20 equally likely rolls, one drops the line, one puts a new line ahead of it, one changes
    // it and 17 keep it as it is.
    Lines Edited(const Lines& base) {
        Lines lines;
        for (const std::string& line : base) {
            const int roll = Below(20);
            if (roll == 0) continue;
            if (roll == 1) lines.push_back("new " + std::to_string(random()));
            lines.push_back(roll == 2 ? "changed " + std::to_string(random()) : line);
        }
        return lines;
    }

    // The rows the document gives, in both modes, match the stored lines.
    void ExpectRowsMatch(const std::vector<StoredLine>& stored) {
        for (const bool show : {true, false}) {
            std::vector<StoredLine> drawn;
            for (const StoredLine& line : stored) {
                if (show || !IsExcluded(line.attribute)) drawn.push_back(line);
            }
            ASSERT_EQ(doc.DisplayLineCount(show), static_cast<int>(drawn.size()));
            // Steps of 1 to 7 rows sample a long result instead of reading it whole. The random
            // steps also draw from the shared generator, so calling this check more or less often
            // changes the steps that follow it.
            for (int row = 0; row < static_cast<int>(drawn.size()); row += 1 + Below(7)) {
                // The attribute goes back in front of the text as one byte, the form
                // ParseStoredLine takes apart, so the expected attribute and text come from the
                // stored line and not from the index.
                const std::string whole =
                    std::string(1, static_cast<char>(drawn[row].attribute)) + drawn[row].text;
                const StoredLineParts parts = ParseStoredLine(whole);
                ASSERT_EQ(doc.DisplayAttribute(row, show), parts.attribute) << row;
                ASSERT_EQ(doc.DisplayText(row, show), parts.text) << row;
            }
        }
    }

    // Ranges may be out of bounds on purpose: first can be one past the last row, and last runs
    // from first - 2 to first + 27. A step may therefore change nothing, and the caller has to
    // find out by comparing states.
    void RandomStep() {
        const bool show = Below(2) == 0;
        const int rows = doc.DisplayLineCount(show);
        const int first = Below(rows + 1);
        const int last = first + Below(30) - 2;
        int next = 0, nextLast = 0;
        switch (Below(3)) {
            case 0:
                doc.ToggleExclusion(first, last, show);
                break;
            case 1: {
                std::string typed;
                // Zero to four lines are typed. With zero the replacement is empty, which tests a
                // plain removal.
                for (int i = Below(5); i > 0; --i)
                    typed += "typed " + std::to_string(random()) + "\r\n";
                doc.ReplaceSelection(first, last, typed, show);
                break;
            }
            default:
                doc.ChooseSides(first, show, static_cast<SideChoice>(Below(4)), next, nextLast);
                break;
        }
    }

    void Run(bool merge) {
        const Lines base = RandomFile(3000, merge ? 4000 : 50);
        if (merge) {
            ASSERT_TRUE(doc.RunMerge(true, false, false, false, dir.WriteLines("base", base),
                                     dir.WriteLines("first", Edited(base)),
                                     dir.WriteLines("second", Edited(base))));
        } else {
            Diff(base, Edited(base));
        }
        // Guards the test's purpose: with fewer chunks the steps would hardly cross from one chunk
        // into another.
        ASSERT_GT(doc.ResultLines().ChunkCount(), 4);
        std::vector<std::vector<StoredLine>> states = {StoredLines(doc.ResultLines())};
        // Kept beside states because a step may settle a conflict without altering a line.
        // Comparing lines alone would miss that step, and at would no longer match the document's
        // own history.
        std::vector<int> unresolved = {doc.UnresolvedCount()};
        std::size_t at = 0;  // states[at] is the result now
        for (int round = 0; round < 400; ++round) {
            SCOPED_TRACE(round);
            // Three rolls in ten undo and two redo, where possible; the rest make a new step. At
            // the start of the history, rolls 0 to 2 fall through to the redo branch, or to a new
            // step if nothing was undone.
            const int roll = Below(10);
            int first = 0, last = 0;
            if (roll < 3 && at > 0) {
                ASSERT_TRUE(doc.Undo(Below(2) == 0, first, last));
                --at;
            } else if (roll < 5 && at + 1 < states.size()) {
                ASSERT_TRUE(doc.Redo(Below(2) == 0, first, last));
                ++at;
            } else {
                RandomStep();
                // Every step recorded changes the lines or what is resolved.
                if (StoredLines(doc.ResultLines()) != states[at] ||
                    doc.UnresolvedCount() != unresolved[at]) {
                    // A step was recorded: the states that were undone are gone.
                    states.resize(at + 1);
                    unresolved.resize(at + 1);
                    states.push_back(StoredLines(doc.ResultLines()));
                    unresolved.push_back(doc.UnresolvedCount());
                    ++at;
                }
            }
            const std::vector<StoredLine> now = StoredLines(doc.ResultLines());
            ASSERT_EQ(now.size(), states[at].size());
            // Comparing line by line makes a failure name one stored line instead of printing
            // thousands.
            for (std::size_t i = 0; i < now.size(); ++i)
                ASSERT_EQ(now[i], states[at][i]) << "stored line " << i;
            ASSERT_EQ(doc.LineCount(), static_cast<int>(now.size()));
            ASSERT_EQ(doc.UnresolvedCount(), unresolved[at]);
            if (round % 10 == 0) ExpectRowsMatch(now);
        }
        while (doc.CanUndo()) {
            int first = 0, last = 0;
            doc.Undo(true, first, last);
        }
        EXPECT_EQ(StoredLines(doc.ResultLines()), states[0]);
        ExpectRowsMatch(states[0]);
    }
};

TEST_F(UndoProperty, AStepOnALongResultNotYetIndexed) {
    // Empty lines make chunks of thousands of lines, more than the index reads ahead; the
    // conflict comes first, and Use Both moves the first file's lines ahead of the second's.
    Lines base = {"1", "2", "3", "4", "5"};
    Lines first = {"1", "X", "Y", "5"};
    Lines second = {"1", "2", "N", "3", "4", "5"};
    for (Lines* file : {&base, &first, &second})
        file->insert(file->end(), 40000, "");
    ASSERT_TRUE(doc.RunMerge(true, false, false, false, dir.WriteLines("base", base),
                             dir.WriteLines("first", first), dir.WriteLines("second", second)));
    const std::vector<StoredLine> before = StoredLines(doc.ResultLines());
    int next = 0, nextLast = 0;
    // No display row is asked for between the merge and this step, which keeps the result in the
    // condition the test is named for.
    ASSERT_TRUE(doc.ChooseSides(1, true, SideChoice::Both, next, nextLast));
    Lines expected = {"1", "X", "Y", "2", "N", "3", "4", "5"};
    expected.insert(expected.end(), 40000, "");
    EXPECT_EQ(Saved(OutputMode::Plain), JoinLines(expected));
    ExpectRowsMatch(StoredLines(doc.ResultLines()));
    int changedFirst = 0, changedLast = 0;
    ASSERT_TRUE(doc.Undo(true, changedFirst, changedLast));
    EXPECT_EQ(StoredLines(doc.ResultLines()), before);
    ExpectRowsMatch(before);
}

TEST_F(UndoProperty, RandomStepsOnAComparison) {
    Run(false);
}

TEST_F(UndoProperty, RandomStepsOnAMerge) {
    Run(true);
}

}  // namespace
}  // namespace tolvane::testing
