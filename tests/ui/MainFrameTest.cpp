/*
 * Drives a real main window through its actions, keys, dropped files and dialogs, then reads back
 * the results bar, the document and the saved files. The fixture's host stands in for the user: a
 * test assigns a callback or queues answers before it triggers a command, and afterwards checks
 * the messages, questions and dialog counts the host recorded. Diff and Merge write their line
 * lists to files in the test's folder and run them, so the rows a test selects follow from those
 * lists. The EditMode tests go on from such a result: select rows, open the edit buffer, type,
 * then save or discard.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QStatusBar>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTimer>
#include <QToolBar>
#include <QUrl>
#include <QWindow>

#include "support/DropFiles.h"
#include "support/GuiFixture.h"
#include "support/StoredLines.h"
#include "ui/CSaveResultDialog.h"
#include "ui/CommandIds.h"
#include "ui/ProgressDialog.h"
#include "ui/ResultsBar.h"
#include "ui/ViewSettings.h"
#include "view/QtStrings.h"

namespace tolvane::testing {
namespace {

using MainFrame = GuiTest;

// The six texts of the results bar as one value, so that a single expectation covers the whole
// bar. A default-constructed one holds empty strings and so equals a bar that has shown nothing
// yet.
struct BarTexts {
    QString predecessor, first, second, differences, conflicts, lines;
    bool operator==(const BarTexts&) const = default;
};

// GoogleTest finds this by argument-dependent lookup when an expectation fails, so it has to stay
// in the namespace of BarTexts. Without it a failure would print raw bytes.
void PrintTo(const BarTexts& t, std::ostream* os) {
    *os << "{" << t.predecessor.toStdString() << ", " << t.first.toStdString() << ", "
        << t.second.toStdString() << ", " << t.differences.toStdString() << ", "
        << t.conflicts.toStdString() << ", " << t.lines.toStdString() << "}";
}

// The initializers follow the order in which BarTexts declares its members. They are all QString,
// so two swapped entries would still compile.
BarTexts Shown(const ResultsBar& bar) {
    return {bar.predecessor->text(), bar.firstFile->text(), bar.secondFile->text(),
            bar.differences->text(), bar.conflicts->text(), bar.lines->text()};
}

TEST_F(MainFrame, ResultsBarShowsEachRunAndKeepsItsTextsWhenHidden) {
    EXPECT_EQ(Shown(frame->Results()), BarTexts{}) << "empty until the first run";
    Diff({"a", "b"}, {"a", "c", "d"});
    // Four rows: the common "a", then "b" from the first file and "c" and "d" from the second. The
    // replaced block counts as one difference.
    EXPECT_EQ(Shown(frame->Results()),
              (BarTexts{"N/A", Q(dir.Path("a")), Q(dir.Path("b")), "1", "N/A", "4"}));
    Merge({"a", "b", "c"}, {"a", "F", "c"}, {"a", "S", "c"});
    // Five rows: the common "a" and "c", and between them the three versions "b", "F" and "S",
    // which make the one conflict.
    EXPECT_EQ(Shown(frame->Results()), (BarTexts{Q(dir.Path("base")), Q(dir.Path("first")),
                                                 Q(dir.Path("second")), "3", "1", "5"}));

    QAction* toggle = frame->Action(cmd::kResultsBar);
    EXPECT_TRUE(toggle->isChecked());
    toggle->trigger();
    EXPECT_FALSE(frame->ResultsToolBar()->isVisible());
    EXPECT_FALSE(toggle->isChecked());
    toggle->trigger();
    EXPECT_TRUE(frame->ResultsToolBar()->isVisible());
    // The conflict count is still that of the merge, so hiding and showing the bar neither cleared
    // nor refilled it with other texts.
    EXPECT_EQ(Shown(frame->Results()).conflicts, "1");
}

TEST_F(MainFrame, ResultsBarDocksOnlyAtTheTopOrBottom) {
    QToolBar* bar = frame->ResultsToolBar();
    EXPECT_TRUE(bar->isAreaAllowed(Qt::TopToolBarArea));
    EXPECT_TRUE(bar->isAreaAllowed(Qt::BottomToolBarArea));
    EXPECT_FALSE(bar->isAreaAllowed(Qt::LeftToolBarArea));
    EXPECT_FALSE(bar->isAreaAllowed(Qt::RightToolBarArea));
}

TEST_F(MainFrame, DroppedFiles) {
    WriteOpenInNewTab(*settings_, false);  // each drop replaces the result before it
    const std::string a = dir.WriteLines("x", {"1", "2"});
    const std::string b = dir.WriteLines("y", {"1", "3"});
    const std::string c = dir.WriteLines("z", {"1", "2", "4"});
    const std::string illegal =
        "Illegal drag and drop operation.\nOnly 2 (diff) or 3 (merge) files are permitted";
    // One drop and what the window shows after it; message tells whether the refusal text is
    // expected.
    struct Case {
        const char* name;
        std::vector<std::string> files;
        QString predecessor;
        QString first;
        bool message;
    };
    // The order matters. The two refused drops expect the names of the merge before them, because
    // a refusal leaves the shown result alone.
    const std::vector<Case> cases = {
        {"two files compare", {a, b}, "N/A", Q(a), false},
        {"three files merge, the first the predecessor", {a, b, c}, Q(a), Q(b), false},
        {"one file", {a}, Q(a), Q(b), true},
        {"four files", {a, b, c, a}, Q(a), Q(b), true},
    };
    // Inside the loop c is the case and hides the path c declared above; after the loop c is the
    // path again.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host.messages.clear();
        Drop(frame.get(), c.files);
        EXPECT_EQ(frame->Results().predecessor->text(), c.predecessor);
        EXPECT_EQ(frame->Results().firstFile->text(), c.first);
        EXPECT_EQ(host.messages,
                  c.message ? std::vector<std::string>{illegal} : std::vector<std::string>{});
    }
    // These names come from the three-file drop. The one-file and four-file drops that followed
    // did not overwrite them.
    EXPECT_EQ(doc->mergeDialog.predecessorName, a) << "Merge... offers the dropped names";
    EXPECT_EQ(doc->mergeDialog.secondName, c);
}

TEST_F(MainFrame, DroppedFilesUseTheDocumentsSwitchesNotTheDialogs) {
    // The two sets of switches are made to disagree, so the count tells which one the run used:
    // "ABC" against "abc" gives 0 differences if case is ignored.
    doc->options.switches.ignoreCase = true;
    doc->diffDialog.switches.ignoreCase = false;
    Drop(frame.get(), {dir.WriteLines("u", {"ABC"}), dir.WriteLines("l", {"abc"})});
    EXPECT_EQ(frame->Results().differences->text(), "0");
}

TEST_F(MainFrame, DiffAndMergeAskAgainUntilTheFilesExist) {
    const std::string a = dir.WriteLines("a", {"1"});
    int shown = 0;
    // Plays three rounds of the dialog, where returning true is OK and false is Cancel. Round one
    // accepts an empty first name, round two a good first name with a bad second one, and round
    // three cancels, which ends the asking.
    host.diffDialog = [&](DiffFilesState& state) {
        ++shown;
        if (shown == 1) state.firstName = "";
        // The comma operator keeps both assignments under the one if.
        if (shown == 2) state.firstName = a, state.secondName = "typo";
        if (shown == 3) {
            EXPECT_EQ(state.secondName, "typo") << "the dialog comes back as typed";
        }
        return shown < 3;
    };
    frame->Action(cmd::kDiff)->trigger();
    // One message for each accepted round; the cancelled third round adds none.
    EXPECT_EQ(host.messages, (std::vector<std::string>{"First file name () does not exist",
                                                       "Second file name (typo) does not exist"}));
    EXPECT_TRUE(frame->Results().firstFile->text().isEmpty()) << "nothing ran";

    host.messages.clear();
    host.mergeDialog = [&](MergeFilesState& state) {
        // The host has already counted this dialog when the callback runs, so 1 means the first
        // round. The second round corrects just the predecessor and relies on the other two names
        // having been kept.
        if (host.mergeDialogs == 1) {
            state.firstName = state.secondName = a;
            state.predecessorName = "gone";
            return true;
        }
        state.predecessorName = a;
        return true;
    };
    frame->Action(cmd::kMerge)->trigger();
    EXPECT_EQ(host.messages,
              std::vector<std::string>{"Predecessor file name (gone) does not exist"});
    EXPECT_EQ(frame->Results().predecessor->text(), Q(a));
    EXPECT_EQ(host.mergeDialogs, 2);
}

TEST_F(MainFrame, ClosingAModifiedDocumentAsks) {
    // An answer to the save question, whether the window then goes away, and whether the output
    // file gets written.
    struct Case {
        const char* name;
        Answer answer;
        bool closes;
        bool written;
    };
    const std::vector<Case> cases = {
        {"Cancel keeps the window", Answer::Cancel, false, false},
        {"No closes without saving", Answer::No, true, false},
        {"Yes saves, then closes", Answer::Yes, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A case that closes the window only hides it from the test's point of view: the frame
        // object lives on and is shown again for the next case.
        frame->show();
        Merge({"a"}, {"a", "b"}, {"a"});
        // Each case has an output name of its own, so a file written by one case cannot satisfy
        // the check of another.
        const std::string out = dir.Path(std::string("out-") + c.name);
        doc->SetOutputFile(out);
        // Cleared after the merge, so that the list holds just what close() asks.
        host.questions.clear();
        host.answers = {c.answer};
        frame->close();
        EXPECT_EQ(host.questions, std::vector<std::string>{"Save merge output to " + out + "?"});
        EXPECT_EQ(frame->isVisible(), !c.closes);
        EXPECT_EQ(std::filesystem::exists(out), c.written);
    }
}

TEST_F(MainFrame, SaveAsAsksForTheFileAndSaveThenWritesWithoutAsking) {
    Diff({"old"}, {"new"});
    const std::string out = dir.Path("saved");
    host.saveDialog = [&](SaveResultState& state) {
        state.fileName = out;
        return true;
    };
    frame->Action(cmd::kSaveAs)->trigger();
    // The saved output of a comparison takes the second file's side of a difference, here "new"
    // instead of "old".
    EXPECT_EQ(ReadFile(out), "new\n");
    EXPECT_EQ(frame->windowHandle()->title(), "saved (a vs b) - Tolvane");
    // The name given to Save As is kept, so Ctrl+S opens no second dialog and the count stays at
    // 1.
    QTest::keyClick(frame.get(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(host.saveDialogs, 1);
}

// The real dialog, as the user fills it in: "Unified diff" is offered for a comparison, and
// saves the patch from its first file; a merge has none to offer.
TEST_F(MainFrame, SaveAsOffersAUnifiedDiffForAComparisonOnly) {
    // Not const: the callback below captures it by reference, and the second save gets its own
    // path by assigning here.
    std::string out = dir.Path("saved.patch");
    bool offered = false;
    bool checked = false;
    host.saveDialog = [&](SaveResultState& state) {
        // Shown without exec(), so control stays in this callback, which can click and type before
        // it reads the dialog's result.
        CSaveResultDialog dialog(state, frame.get());
        dialog.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        offered = dialog.unifiedBox->isEnabled();
        // The click lands near the left edge. By default it would go to the widget's centre, which
        // can lie beyond the box and its label, where a check box ignores it.
        if (offered) QTest::mouseClick(dialog.unifiedBox, Qt::LeftButton, {}, QPoint(10, 10));
        checked = dialog.unifiedBox->isChecked();
        // Empties the field first, so that the typed path does not join a name already in it.
        dialog.fileName->clear();
        QTest::keyClicks(dialog.fileName, Q(out));
        for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
            if (button->text() == "OK") QTest::mouseClick(button, Qt::LeftButton);
        }
        // A dialog's result stays Rejected until it is accepted, so a refused or missed OK click
        // is reported as a cancel.
        return dialog.result() == QDialog::Accepted;
    };
    Diff({"1", "2", "3"}, {"1", "two", "3"});
    frame->Action(cmd::kSaveAs)->trigger();
    EXPECT_TRUE(offered);
    EXPECT_TRUE(checked);
    const std::string patch = ReadFile(out);
    // The 4 is the length of "--- ", so this compares the patch's opening up to the end of the
    // first file's name.
    EXPECT_EQ(patch.substr(0, 4 + doc->firstName.size()), "--- " + doc->firstName);
    EXPECT_EQ(patch.substr(patch.find("@@")), "@@ -1,3 +1,3 @@\n 1\n-2\n+two\n 3\n");

    Merge({"a"}, {"b"}, {"a", "c"});
    out = dir.Path("merged");
    frame->Action(cmd::kSaveAs)->trigger();
    // The callback sets both flags anew on every save, so these are the merge's values, although
    // the box was ticked in the save before.
    EXPECT_FALSE(offered || checked) << "a merge is not offered one, nor kept in it";
    // The merge takes both changes: the first file turned "a" into "b", the second added "c".
    EXPECT_EQ(ReadFile(out), "b\nc\n");
}

TEST_F(MainFrame, CommandsNothingHandlesAreDisabled) {
    for (int id : {cmd::kDrawingModeLabel, cmd::kNextPane, cmd::kPreviousPane, cmd::kEditMenuItem})
        EXPECT_FALSE(frame->Action(id)->isEnabled()) << id;
    // These belong to the edit buffer and are disabled while the result view is shown;
    // SaveEditsReplacesTheSelectionWithEditedLines finds Copy enabled once editing starts.
    for (int id : {cmd::kCopy, cmd::kCut, cmd::kPaste, cmd::kUndo})
        EXPECT_FALSE(frame->Action(id)->isEnabled()) << "edit-buffer command " << id;
    for (int id : {cmd::kDiff, cmd::kMerge, cmd::kShowExclusions, cmd::kProperties})
        EXPECT_TRUE(frame->Action(id)->isEnabled()) << id;
}

TEST_F(MainFrame, OpenAndHelp) {
    QTest::keyClick(frame.get(), Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(host.diffDialogs, 1) << "Ctrl+O opens the Diff dialog";
    EXPECT_TRUE(host.messages.empty());
    // The test program has no help beside it.
    frame->Action(cmd::kHelpIndex)->trigger();
    EXPECT_EQ(host.messages, std::vector<std::string>{"Failed to launch help."});
}

// The help window shows the help index and closes on Escape.
TEST_F(MainFrame, EscapeClosesTheHelpWindow) {
    const std::string index = dir.WriteLines("index.html", {"<h1>Tolvane help</h1>"});
    // Replaces the lookup of the help index, so the command opens the page just written instead of
    // reporting a failure.
    frame->findHelpIndex = [&] { return Q(index); };
    frame->Action(cmd::kHelpIndex)->trigger();
    // Searches the top-level widgets, as the help is a window of its own. If none matches, the
    // cast passes the null on, so the assertion below covers both a missing window and one of the
    // wrong type.
    auto* help = qobject_cast<QTextBrowser*>([] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == "HelpIndex" && w->isVisible()) return w;
        return static_cast<QWidget*>(nullptr);
    }());
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->toPlainText().contains("Tolvane help"));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(help));
    // Closing may also delete the window. A QPointer turns null in that case, where a plain
    // pointer would dangle, and the last check accepts either outcome.
    QPointer<QTextBrowser> alive = help;
    QTest::keyClick(help, Qt::Key_Escape);
    EXPECT_TRUE(alive.isNull() || !alive->isVisible());
}

TEST_F(MainFrame, StatusBarShowsPromptsAndReady) {
    QAction* diff = frame->Action(cmd::kDiff);
    EXPECT_EQ(diff->statusTip(), "Display the differences between two files");
    EXPECT_EQ(diff->toolTip(), "Diff");
    // Sends the action's tip to the frame the way hovering over a menu item does.
    diff->showStatusText(frame.get());
    EXPECT_EQ(frame->statusBar()->currentMessage(), "Display the differences between two files");
    frame->statusBar()->clearMessage();
    // "Ready" is a label in the bar, not a message, so currentMessage() would not return it. The
    // search goes by type alone and relies on this label being the one found.
    auto* ready = frame->statusBar()->findChild<QLabel*>();
    ASSERT_NE(ready, nullptr);
    EXPECT_EQ(ready->text(), "Ready");
}

TEST_F(MainFrame, ProgressWindowDuringARunAndCancel) {
    std::vector<std::string> many;
    // Long enough for the run to be observed while it works. Every third line is the same "}", the
    // others are unique by their number.
    for (int i = 0; i < 200000; ++i)
        many.push_back(i % 3 ? "line " + std::to_string(i) : "}");
    const std::string a = dir.WriteLines("big-a", many);
    // Changed after the first file was written, so the second alone has it. 100000 leaves 1 when
    // divided by 3, so this replaces a unique line and makes exactly one difference.
    many[100000] = "changed";
    const std::string b = dir.WriteLines("big-b", many);

    // A completed run: the window was up with its caption over the whole of its pane, which was
    // disabled meanwhile; the rest of the main window was not.
    bool sawWindow = false;
    QString lastPercent;
    QStringList statuses;
    QTimer watch;
    // RunDiff does not return until the run is over, so the window can be inspected only from a
    // timer that fires while the run processes events. Ticks before the window is up are skipped.
    QObject::connect(&watch, &QTimer::timeout, [&] {
        auto* progress = frame->findChild<ProgressDialog*>();
        if (!progress || !progress->isVisible()) return;
        sawWindow = true;
        EXPECT_EQ(progress->windowTitle(), "Diff Progress");
        EXPECT_EQ(progress->findChild<QLabel*>("Caption")->text(), "Diff Progress");
        EXPECT_EQ(progress->parentWidget(), &frame->Pane());
        // A child's geometry is in its parent's coordinates, so equality with the pane's rect
        // means it covers the pane completely.
        EXPECT_EQ(progress->geometry(), frame->Pane().rect());
        EXPECT_FALSE(View().isEnabled());
        // The view takes no input during the run, but the progress window must, since Escape there
        // is what cancels.
        EXPECT_TRUE(progress->isEnabled());
        EXPECT_TRUE(frame->isEnabled());
        EXPECT_TRUE(frame->Action(cmd::kNewTab)->isEnabled());
        EXPECT_FALSE(frame->Action(cmd::kSave)->isEnabled());
        lastPercent = progress->PercentText();
        // Records a status only when it differs from the last one, which keeps the list short
        // however often the timer fires.
        if (statuses.isEmpty() || statuses.back() != progress->StatusText())
            statuses << progress->StatusText();
    });
    watch.start(0);
    ASSERT_TRUE(doc->RunDiff(false, false, false, false, a, b));
    watch.stop();
    // An assertion, not an expectation: without a sighting the status list is empty and back()
    // below would be invalid.
    ASSERT_TRUE(sawWindow);
    EXPECT_EQ(lastPercent, "100%") << "the percentage at the end of the run";
    EXPECT_EQ(statuses.back(), "Displaying diffs");
    EXPECT_TRUE(View().isEnabled());
    EXPECT_EQ(frame->Results().differences->text(), "1");

    // Cancel: the previous result stays.
    QTimer cancel;
    QObject::connect(&cancel, &QTimer::timeout, [&] {
        // Presses Escape on each tick on which the window is visible. The key does not close it;
        // the run ends later, when it notices the request.
        if (auto* dialog = frame->findChild<ProgressDialog*>(); dialog && dialog->isVisible()) {
            QTest::keyClick(dialog, Qt::Key_Escape);
            EXPECT_TRUE(dialog->isVisible()) << "Escape only sets the flag";
        }
    });
    cancel.start(0);
    EXPECT_FALSE(doc->RunMerge(false, false, false, false, a, b, a));
    cancel.stop();
    EXPECT_EQ(host.messages, std::vector<std::string>{"Merge Cancelled"});
    // "N/A" is the comparison's text. A merge that had gone through would show a predecessor's
    // name here.
    EXPECT_EQ(frame->Results().predecessor->text(), "N/A");
    EXPECT_TRUE(View().isEnabled());
}

// A fixture of its own, not an alias, because it adds a shortcut to the edit buffer.
class EditMode : public GuiTest {
protected:
    QPlainTextEdit* Editor() { return frame->EditView(); }
};

TEST_F(EditMode, SaveEditsReplacesTheSelectionWithEditedLines) {
    Diff({"keep", "old", "tail"}, {"keep", "new", "tail"});
    // The rows are keep, old, new, tail, so this selects both versions of the changed line, and
    // the buffer gets both.
    SelectRows(1, 2);
    frame->Action(cmd::kEditSelection)->trigger();
    ASSERT_TRUE(frame->InEditMode());
    EXPECT_EQ(Editor()->toPlainText(), "old\nnew\n");
    EXPECT_TRUE(Editor()->isVisible());
    EXPECT_FALSE(View().isVisible());
    EXPECT_EQ(frame->MainToolBar()->actions().size(), 2) << "the edit-mode toolbar";
    EXPECT_TRUE(frame->Action(cmd::kCopy)->isEnabled());

    // With everything selected, the first typed key replaces the old text.
    Editor()->selectAll();
    for (const char* line : {"one", "two"}) {
        QTest::keyClicks(Editor(), line);
        QTest::keyClick(Editor(), Qt::Key_Return);
    }
    // No Return follows, yet the last line is stored like the others: an unfinished line counts as
    // a line.
    QTest::keyClicks(Editor(), "three");
    EXPECT_TRUE(doc->IsModified()) << "typing marks the document modified";
    frame->Action(cmd::kSaveEdits)->trigger();
    EXPECT_FALSE(frame->InEditMode());
    EXPECT_TRUE(View().isVisible());
    std::vector<StoredLine> lines;
    TextStore::LineWalk walk;
    const char* at = nullptr;
    std::size_t length = 0;
    // A stored line is one attribute byte followed by its text, and length counts both, hence at +
    // 1 and length - 1.
    while (doc->ResultLines().WalkLine(walk, true, at, length))
        lines.push_back({static_cast<std::uint8_t>(at[0]), std::string(at + 1, length - 1)});
    EXPECT_EQ(lines, (std::vector<StoredLine>{{diffattr::kCommon, "keep"},
                                              {kEditedAttribute, "one"},
                                              {kEditedAttribute, "two"},
                                              {kEditedAttribute, "three"},
                                              {diffattr::kCommon, "tail"}}));
    // Two rows of the four were replaced by three: 4 - 2 + 3 = 5.
    EXPECT_EQ(frame->Results().lines->text(), "5");
    EXPECT_TRUE(doc->IsModified());

    const std::string out = dir.Path("edited");
    // The comparison has no output file yet, so plain Save asks for one.
    host.saveDialog = [&](SaveResultState& state) {
        state.fileName = out;
        return true;
    };
    frame->Action(cmd::kSave)->trigger();
    EXPECT_EQ(ReadFile(out), "keep\none\ntwo\nthree\ntail\n");
}

// Discarding typed text leaves the result as it was, modified or not: a merge stays unsaved
// work, a comparison nothing to save.
TEST_F(EditMode, DiscardEditsLeavesTheLinesAndTheModifiedFlagAsTheyWere) {
    Diff({"a"}, {"a"});
    ASSERT_FALSE(doc->IsModified());
    SelectRows(0, 0);
    frame->Action(cmd::kEditSelection)->trigger();
    QTest::keyClicks(Editor(), "x");
    EXPECT_TRUE(doc->IsModified()) << "typed text is work to keep";
    // One undo takes the typed "x" back, and the flag follows the buffer's state instead of
    // staying set after the first key.
    QTest::keyClick(Editor(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_FALSE(doc->IsModified()) << "typing undone is no change";
    QTest::keyClicks(Editor(), "y");
    frame->Action(cmd::kDiscardEdits)->trigger();
    EXPECT_FALSE(doc->IsModified()) << "nothing changed the comparison";

    // Rows a, b, B: the predecessor's line stays in the list beside the first file's, which makes
    // the 3 lines expected below.
    Merge({"a", "b"}, {"a", "B"}, {"a", "b"});
    ASSERT_TRUE(doc->IsModified());
    SelectRows(1, 1);
    frame->Action(cmd::kEditSelection)->trigger();
    QTest::keyClicks(Editor(), "junk");
    frame->Action(cmd::kDiscardEdits)->trigger();
    EXPECT_TRUE(doc->IsModified()) << "the merge is still to be saved";
    EXPECT_EQ(frame->Results().lines->text(), "3");
    EXPECT_EQ(View().SelectionFirst(), 1) << "the selection stays";

    // A second entry shows only the new block.
    SelectRows(2, 2);
    frame->Action(cmd::kEditSelection)->trigger();
    // Neither "b" nor the discarded "junk" from the first entry is left in the buffer.
    EXPECT_EQ(Editor()->toPlainText(), "B\n");
    frame->Action(cmd::kDiscardEdits)->trigger();
}

TEST_F(EditMode, AnEmptiedBufferRemovesTheLines) {
    Diff({"a", "b", "c"}, {"a", "b", "c"});
    SelectRows(1, 2);
    frame->Action(cmd::kEditSelection)->trigger();
    Editor()->clear();
    frame->Action(cmd::kSaveEdits)->trigger();
    // An empty buffer stands for no lines, not for one empty line: 3 - 2 = 1.
    EXPECT_EQ(doc->LineCount(), 1);
    EXPECT_EQ(frame->Results().lines->text(), "1");
}

// Files dropped while nothing is typed start the run at once; the block being edited goes with
// the result it came from, so edit mode ends.
TEST_F(EditMode, DroppedFilesWithNothingTypedEndEditMode) {
    Diff({"a", "b"}, {"a", "c"});
    SelectRows(0, 0);
    frame->Action(cmd::kEditSelection)->trigger();
    Drop(frame.get(), {dir.WriteLines("p", {"1"}), dir.WriteLines("q", {"2"})});
    EXPECT_TRUE(host.questions.empty());
    EXPECT_FALSE(frame->InEditMode());
    EXPECT_TRUE(View().isVisible());
    EXPECT_EQ(frame->Results().firstFile->text(), Q(dir.Path("p")));
}

TEST_F(EditMode, BytesThatAreNotUtf8SurviveAnEdit) {
    // The byte \xe9 followed by a space is not valid UTF-8, so a plain decode and encode on the
    // way through the editor would replace it.
    Diff({"caf\xe9 latin-1", "plain"}, {"caf\xe9 latin-1", "plain"});
    SelectRows(0, 1);
    frame->Action(cmd::kEditSelection)->trigger();
    // Moves behind the final newline, so the typed text becomes a third line and the first two
    // stay untouched.
    Editor()->moveCursor(QTextCursor::End);
    QTest::keyClicks(Editor(), "added");
    frame->Action(cmd::kSaveEdits)->trigger();
    std::vector<std::string> texts;
    TextStore::LineWalk walk;
    const char* at = nullptr;
    std::size_t length = 0;
    while (doc->ResultLines().WalkLine(walk, true, at, length))
        texts.emplace_back(at + 1, length - 1);
    EXPECT_EQ(texts, (std::vector<std::string>{"caf\xe9 latin-1", "plain", "added"}));
}

TEST_F(EditMode, EditBufferUsesTabStopsFromTheTabSpacing) {
    doc->SetTabSpacing(4);
    Diff({"\tx"}, {"\tx"});
    SelectRows(0, 0);
    frame->Action(cmd::kEditSelection)->trigger();
    // The expected distance is measured in the editor's own font: 4 columns of its average
    // character width.
    const QFontMetrics metrics(Editor()->font());
    EXPECT_EQ(Editor()->tabStopDistance(), 4.0 * metrics.averageCharWidth());
    frame->Action(cmd::kDiscardEdits)->trigger();
}

}  // namespace
}  // namespace tolvane::testing
