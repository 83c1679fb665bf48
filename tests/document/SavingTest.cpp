/*
 * Checks when the document writes its result, in which form, and what it asks before a result
 * would be lost. The recording host plays the user: the tests set its replies to the dialogs and
 * questions beforehand, and read back what was asked and reported. A save uses the output file if
 * one is set and otherwise goes through the dialog; a merge with open conflicts adds a question
 * about their form. The modified flag ties the parts together: it makes closing or a new run ask,
 * and a save that succeeds clears it. A cancelled or failed save leaves both flag and file name
 * alone.
 */
#include <gtest/gtest.h>

#include "DocumentFixture.h"

namespace tolvane::testing {
namespace {

using Saving = DocumentTest;

TEST_F(Saving, SaveWithoutAFileAsksAndCancelLeavesEverything) {
    Diff({"a"}, {"b"});
    // A comparison does not set this flag itself, so the test sets it to see that a cancelled save
    // does not clear it.
    doc.SetModifiedFlag();
    // No output file is set, so Save turns to the dialog. The test gave the host no reply, which
    // counts as Cancel.
    doc.OnFileSave();
    EXPECT_EQ(host.saveDialogs, 1);
    EXPECT_TRUE(host.messages.empty());
    EXPECT_TRUE(doc.IsModified());
    EXPECT_TRUE(doc.outputFile.empty());
}

TEST_F(Saving, SaveAsChoosesFileAndModeThenSaveReusesThem) {
    Diff({"a"}, {"b"});
    const std::string path = dir.Path("chosen");
    // This runs in place of the dialog. It changes the state as a user would, and returning true
    // stands for OK.
    host.saveDialogReply = [&](SaveResultState& state) {
        state.fileName = path;
        state.ClickModeBox(SaveResultState::kAnnotatedBox);
        return true;
    };
    doc.OnFileSaveAs();
    // In the annotated form a mark and a bar stand before each text, here for the old line "a" and
    // the new line "b".
    EXPECT_EQ(ReadFile(path), " c|a\n C|b\n");
    EXPECT_EQ(doc.outputFile, path);
    EXPECT_EQ(doc.GetPathName(), path);
    EXPECT_EQ(host.pathNames, std::vector<std::string>{path});
    // The exclusion changes the result, so that the Save after it has something new to write.
    doc.ToggleExclusion(0, 1, true);
    doc.OnFileSave();
    EXPECT_EQ(host.saveDialogs, 1) << "Save with a file set does not ask";
    EXPECT_FALSE(doc.IsModified());
}

TEST_F(Saving, SaveAsOffersTheCurrentFile) {
    doc.SetOutputFile(dir.Path("set"));
    std::string offered;
    host.saveDialogReply = [&](SaveResultState& state) {
        // Read before it is cleared: this is the name the dialog would open with.
        offered = state.fileName;
        state.fileName.clear();
        return true;
    };
    doc.OnFileSaveAs();
    EXPECT_EQ(offered, dir.Path("set"));
    EXPECT_EQ(doc.outputFile, dir.Path("set")) << "an empty name changes nothing";
    EXPECT_FALSE(std::filesystem::exists(dir.Path("set")));
}

TEST_F(Saving, SaveModifiedQuestionAndAnswers) {
    struct Case {
        const char* name;
        std::string outputFile;
        Answer answer;
        bool dialogOk;
        bool expectedResult;
        bool expectedWritten;
    };
    // The dialog's reply matters only for Yes without an output file. The last case sets it to
    // false and still expects a written file, which shows that the dialog is not consulted there.
    const std::vector<Case> cases = {
        {"cancel keeps the document open", "", Answer::Cancel, false, false, false},
        {"no closes without saving", "", Answer::No, false, true, false},
        {"yes, then the dialog cancelled", "", Answer::Yes, false, false, false},
        {"yes, then a file chosen", "", Answer::Yes, true, true, true},
        {"yes with an output file set", "set", Answer::Yes, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingHost caseHost;
        CTolvaneDoc caseDoc(caseHost, {});
        // The case's name is part of the path, so a file written by one case cannot pass for that
        // of another.
        const std::string path = dir.Path(std::string("out-") + c.name);
        // The column only says whether a file is set; the path itself is the one made above.
        if (!c.outputFile.empty()) caseDoc.SetOutputFile(path);
        caseHost.answers.push_back(c.answer);
        caseHost.saveDialogReply = [&](SaveResultState& state) {
            state.fileName = path;
            return c.dialogOk;
        };
        caseDoc.SetModifiedFlag();
        // True means that the document may close: after No, or after a save that succeeded.
        // Cancelling the dialog after Yes counts as cancelling the close.
        EXPECT_EQ(caseDoc.SaveModified(), c.expectedResult);
        EXPECT_EQ(
            caseHost.questions,
            std::vector<std::string>{c.outputFile.empty() ? "Save merge output?"
                                                          : "Save merge output to " + path + "?"});
        EXPECT_EQ(std::filesystem::exists(path), c.expectedWritten);
    }
}

// The question names what would be saved: a comparison has no merge output.
TEST_F(Saving, TheCloseQuestionOfAComparisonAsksForItsOutput) {
    Diff({"a"}, {"b"});
    doc.SetModifiedFlag();
    EXPECT_FALSE(doc.SaveModified());  // Cancel: no answer given
    doc.SetOutputFile(dir.Path("out"));
    // The first Cancel left the document modified, so it asks again, now with the name of the file
    // that was set.
    EXPECT_FALSE(doc.SaveModified());
    EXPECT_EQ(host.questions,
              (std::vector<std::string>{"Save comparison output?",
                                        "Save comparison output to " + dir.Path("out") + "?"}));
}

TEST_F(Saving, UnmodifiedDocumentClosesWithoutAsking) {
    EXPECT_TRUE(doc.SaveModified());
    EXPECT_TRUE(host.questions.empty());
}

TEST_F(Saving, SaveModifiedFailsWhenTheFileCannotBeWritten) {
    // The folder "missing" does not exist, so opening the file fails whatever rights the test runs
    // with.
    doc.SetOutputFile(dir.Path("missing/out"));
    doc.SetModifiedFlag();
    host.answers.push_back(Answer::Yes);
    // Yes was answered, but nothing was written. Returning true here would let the document close
    // and lose the result.
    EXPECT_FALSE(doc.SaveModified());
    EXPECT_EQ(host.messages,
              std::vector<std::string>{"Unable to open output file " + dir.Path("missing/out") +
                                       " (No such file or directory)"});
}

TEST_F(Saving, AFailedSaveKeepsTheNameOfferedNext) {
    doc.SetOutputFile(dir.Path("good"));
    Diff({"a"}, {"b"});
    doc.SetModifiedFlag();
    host.saveDialogReply = [&](SaveResultState& state) {
        state.fileName = dir.Path("missing/out");
        return true;
    };
    doc.OnFileSaveAs();
    EXPECT_EQ(host.messages,
              std::vector<std::string>{"Unable to open output file " + dir.Path("missing/out") +
                                       " (No such file or directory)"});
    // The new name is taken over only once its file has been written. If it were stored earlier,
    // the next Save would go to a path that has just failed.
    EXPECT_EQ(doc.outputFile, dir.Path("good"));
    EXPECT_EQ(doc.GetPathName(), dir.Path("good"));
    host.answers.push_back(Answer::Cancel);
    // That the question comes at all shows the document is still modified after the failed save.
    EXPECT_FALSE(doc.SaveModified());
    EXPECT_EQ(host.questions.back(), "Save comparison output to " + dir.Path("good") + "?");
}

TEST_F(Saving, ANewRunOnAModifiedResultAsksFirst) {
    struct Case {
        const char* name;
        Answer answer;
        bool runs;
        bool modifiedAfter;
    };
    const std::vector<Case> cases = {
        {"cancel starts nothing", Answer::Cancel, false, true},
        {"no discards the result", Answer::No, true, false},
        {"yes saves it first", Answer::Yes, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingHost caseHost;
        CTolvaneDoc caseDoc(caseHost, {});
        caseDoc.SetOutputFile(dir.Path(std::string("saved-") + c.name));
        // Only the first file changes the base line, so the merge is modified but has no conflict.
        // Saving it then needs no further question, and the answer given below is enough.
        ASSERT_TRUE(caseDoc.RunMerge(true, false, false, false, dir.WriteLines("base", {"a"}),
                                     dir.WriteLines("first", {"b"}),
                                     dir.WriteLines("second", {"a"})));
        ASSERT_TRUE(caseDoc.IsModified());
        caseHost.answers.push_back(c.answer);
        // The host gets the state of either the comparison's or the merge's dialog. OnDiff opens
        // the first kind, so the reply fills in that one.
        caseHost.fileDialogReply = [&](DiffFilesState* d, MergeFilesState*) {
            d->firstName = dir.WriteLines("x", {"x"});
            d->secondName = dir.WriteLines("y", {"y"});
            return true;
        };
        caseDoc.OnDiff();
        EXPECT_EQ(caseHost.questions.size(), 1u);
        EXPECT_EQ(!caseDoc.IsMerge(), c.runs) << "the comparison replaced the merge";
        // After Yes the save cleared the flag, and after No the new comparison replaced the
        // result; a comparison starts unmodified. Only Cancel keeps the merge with its flag.
        EXPECT_EQ(caseDoc.IsModified(), c.modifiedAfter);
        EXPECT_EQ(std::filesystem::exists(dir.Path(std::string("saved-") + c.name)),
                  c.answer == Answer::Yes);
    }
    // Dropped files and recent work take the same way.
    ASSERT_TRUE(doc.RunMerge(true, false, false, false, dir.Path("base"), dir.Path("first"),
                             dir.Path("second")));
    host.answers.push_back(Answer::Cancel);
    EXPECT_FALSE(doc.ReplaceWithRun({}, {dir.Path("x"), dir.Path("y")}));
    // The merge is still in place: it has a conflict count, here 0, where a comparison has none.
    EXPECT_EQ(doc.ConflictCount(), 0);
}

// Every save of a merge with conflicts left asks how: between markers (the conflicts kept for
// later), as shown (the included lines), or not at all; the close question says how many first.
TEST_F(Saving, ConflictsLeftAreAskedAboutAtEverySave) {
    const std::string out = dir.Path("merged");
    // Both sides change "a" and "c", each in its own way, and leave "b" alone. That gives two
    // conflicts with a common line between them.
    const std::string base = dir.WriteLines("base", {"a", "b", "c"});
    const std::string first = dir.WriteLines("first", {"A", "b", "C"});
    const std::string second = dir.WriteLines("second", {"a2", "b", "c2"});
    // Each conflict is written as the first file's line, a separator and the second file's line,
    // under the labels set below. The base's label is set as well but does not appear in this
    // form.
    const std::string marked =
        "<<<<<<< ours\nA\n=======\na2\n>>>>>>> theirs\nb\n<<<<<<< ours\nC\n=======\nc2\n"
        ">>>>>>> theirs\n";
    // As shown, the lines of both sides follow one another without markers: "A" and "a2", then "C"
    // and "c2".
    const std::string shown = "A\na2\nb\nC\nc2\n";
    enum class Way { Save, SaveAs, Close };
    struct Case {
        const char* name;
        Way way;
        OutputMode dialogMode;
        ConflictSave answer;
        std::string written;  // "" when nothing is
    };
    // The answer to the question wins over the form chosen in the dialog, both ways: As Shown
    // drops the markers from the marked form, and With Markers replaces the annotated one.
    const std::vector<Case> cases = {
        {"Save with Markers", Way::Save, OutputMode::Plain, ConflictSave::WithMarkers, marked},
        {"Save as Shown", Way::Save, OutputMode::Plain, ConflictSave::AsShown, shown},
        {"Cancel", Way::Save, OutputMode::Plain, ConflictSave::Cancel, ""},
        {"as shown when the marked form was chosen", Way::SaveAs, OutputMode::Markers,
         ConflictSave::AsShown, shown},
        {"Save As, with markers", Way::SaveAs, OutputMode::Annotated, ConflictSave::WithMarkers,
         marked},
        {"closing, with markers", Way::Close, OutputMode::Plain, ConflictSave::WithMarkers, marked},
        {"closing, then Cancel: the window stays", Way::Close, OutputMode::Plain,
         ConflictSave::Cancel, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one path, so the file of the case before has to go, or a cancelled save
        // would seem to have written it.
        std::filesystem::remove(out);
        RecordingHost caseHost;
        CTolvaneDoc caseDoc(caseHost, DocumentSettings{});
        caseDoc.markers.labels = {"base", "ours", "theirs"};
        ASSERT_TRUE(caseDoc.RunMerge(false, false, false, false, base, first, second));
        caseDoc.saveDialog.outputMode = c.dialogMode;
        caseHost.saveDialogReply = [&](SaveResultState& state) {
            state.fileName = out;
            return true;
        };
        caseHost.conflictSaves = {c.answer};
        // Only closing asks this question; it has to be answered with Yes before the one about the
        // conflicts comes up.
        caseHost.answers = {Answer::Yes};
        switch (c.way) {
            case Way::Save:
                // With the file set, Save goes straight to the question about conflicts. The other
                // two ways get the path from the dialog.
                caseDoc.SetOutputFile(out);
                caseDoc.OnFileSave();
                break;
            case Way::SaveAs:
                caseDoc.OnFileSaveAs();
                EXPECT_EQ(caseHost.saveDialogs, 1) << "the form is chosen first";
                break;
            case Way::Close:
                // Cancelling the question about the conflicts also cancels the close, although the
                // first question was answered with Yes.
                EXPECT_EQ(caseDoc.SaveModified(), !c.written.empty());
                EXPECT_EQ(caseHost.questions,
                          std::vector<std::string>{"Save merge output?\n\n2 conflicts are still "
                                                   "unresolved."});
                break;
        }
        // Whichever way the save was started, the question is put once.
        EXPECT_EQ(caseHost.conflictQuestions,
                  std::vector<std::string>{"2 conflicts are still unresolved."});
        EXPECT_EQ(std::filesystem::exists(out), !c.written.empty());
        if (!c.written.empty()) {
            EXPECT_EQ(ReadFile(out), c.written);
        }
        // A file written in either form clears the flag, even with conflicts left; only Cancel
        // keeps it set.
        EXPECT_EQ(caseDoc.IsModified(), c.written.empty());
        // The host is told for each saved file whether conflicts are open in it. The lines As
        // Shown hold both sides unsettled, so that form counts as open too.
        EXPECT_EQ(caseHost.savedOpen,
                  (c.written.empty() ? std::map<std::string, bool>{}
                                     : std::map<std::string, bool>{{out, true}}))
            << "conflicts are left open either way";
    }
}

// Conflicts settled by a choice are written as chosen, the others between markers; once all
// are settled, Save asks nothing, and the file holds the merge resolved.
TEST_F(Saving, SettledConflictsAreWrittenAsSettled) {
    const std::string out = dir.Path("merged");
    ASSERT_TRUE(doc.RunMerge(false, false, false, false, dir.WriteLines("base", {"a", "b", "c"}),
                             dir.WriteLines("first", {"A", "b", "C"}),
                             dir.WriteLines("second", {"a2", "b", "c2"})));
    doc.markers.labels = {"base", "ours", "theirs"};
    doc.SetOutputFile(out);
    int next = 0, nextLast = 0;
    // Row 1 lies in the first conflict. The choice settles that one and sets "next" to where the
    // following conflict begins, which the second choice below uses.
    ASSERT_TRUE(doc.ChooseSides(1, true, SideChoice::First, next, nextLast));
    host.conflictSaves = {ConflictSave::WithMarkers};
    doc.OnFileSave();
    EXPECT_EQ(host.conflictQuestions, std::vector<std::string>{"1 conflict is still unresolved."});
    // The settled conflict is written as its chosen line "A" alone; the one still open keeps both
    // sides between the markers.
    EXPECT_EQ(ReadFile(out), "A\nb\n<<<<<<< ours\nC\n=======\nc2\n>>>>>>> theirs\n");
    EXPECT_EQ(host.savedOpen, (std::map<std::string, bool>{{out, true}}));

    ASSERT_TRUE(doc.ChooseSides(next, true, SideChoice::Second, next, nextLast));
    doc.OnFileSave();
    // The count is still that of the first save, so this one did not ask. With nothing unresolved
    // there is no form to choose.
    EXPECT_EQ(host.conflictQuestions.size(), 1u);
    EXPECT_EQ(ReadFile(out), "A\nb\nc2\n");
    // The second save reports the same path again, now as settled, and this replaces the earlier
    // entry.
    EXPECT_EQ(host.savedOpen, (std::map<std::string, bool>{{out, false}}));
}

// Three separate boxes stand for one choice, so a click has to set the mode and its own box and
// clear the other two. If they got out of step, the dialog would show one form and save another.
TEST(SaveResultState, ModeBoxesActAsOneChoice) {
    SaveResultState state;
    state.ClickModeBox(SaveResultState::kConditionalBox);
    EXPECT_EQ(state.outputMode, OutputMode::Conditional);
    EXPECT_TRUE(state.conditionalBox);
    EXPECT_FALSE(state.plainBox || state.annotatedBox);
    state.ClickModeBox(SaveResultState::kConditionalBox);
    EXPECT_TRUE(state.conditionalBox) << "clicking the set box leaves it set";
    state.ClickModeBox(SaveResultState::kPlainBox);
    EXPECT_EQ(state.outputMode, OutputMode::Plain);
    EXPECT_TRUE(state.plainBox);
    EXPECT_FALSE(state.conditionalBox || state.annotatedBox);
}

}  // namespace
}  // namespace tolvane::testing
