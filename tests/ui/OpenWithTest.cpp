// A desktop's "Open With" on one file: the window opens the Diff dialog with that file as the
// first, and the command line's other checks still hold. Drives the real dialog.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QTimer>

#include "document/DialogStates.h"
#include "support/GuiFixture.h"
#include "ui/CFileNameEdit.h"
#include "ui/FileSelectionDialogs.h"
#include "ui/ResultsBar.h"
#include "ui/WindowedStartup.h"

namespace tolvane::testing {
namespace {

// Works in two steps that share doc and options: Prepare parses and checks the tokens, then a test
// that expects no error passes both to OpenCommandLineFiles. Skipping Prepare would leave the
// second step nothing to open.
class OpenWith : public GuiTest {
protected:
    // The command line as the window program gets it, and the error it would show.
    std::string Prepare(const std::vector<std::string>& tokens) {
        // The inner call's verdict is the outer call's input, so the result is the error as the
        // windowed program would report it. An empty string means the window may open, as it does
        // for a single existing file.
        return WindowedCommandLineError(options, PrepareCommandLine(tokens, *doc, options));
    }

    CommandLineOptions options;
};

TEST_F(OpenWith, OneFileWaitsInTheDiffDialogForTheSecond) {
    const std::string first = dir.WriteLines("first.c", {"int a;", "int b;"});
    const std::string second = dir.WriteLines("second.c", {"int a;", "int c;"});
    // The -c switch is there only to be found again as a ticked caseBox in the dialog, which shows
    // that options travel along with the file name.
    ASSERT_EQ(Prepare({"-c", first}), "");

    // What the real dialog shows; the second name is typed where the focus starts.
    QString title, firstShown, secondShown;
    bool caseChecked = false;
    host.diffDialog = [&](DiffFilesState& state) {
        // Queued before the modal dialog starts, because the call below does not return until the
        // dialog closes. The dialog's own event loop then runs this lambda while the dialog is up.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<FileSelectionDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            title = dialog->windowTitle();
            firstShown = dialog->Field(DiffFilesState::kFirstField)->text();
            secondShown = dialog->Field(DiffFilesState::kSecondField)->text();
            caseChecked = dialog->caseBox->isChecked();
            // QApplication::focusWidget() is null while no window of the program is active, so
            // activation is waited for before the focus is read.
            const bool active = QTest::qWaitFor([&] { return dialog->isActiveWindow(); }, 2000);
            QWidget* focused = QApplication::focusWidget();
            if (!active || focused != dialog->Field(DiffFilesState::kSecondField)) {
                ADD_FAILURE() << "the focus is not in the second field";
                // Closing the dialog ends its modal loop; without this a failed focus check would
                // leave the test stuck in it.
                return dialog->reject();
            }
            QTest::keyClicks(focused, QString::fromStdString(second));
            QTest::keyClick(focused, Qt::Key_Return);
        });
        // The qualified name bypasses virtual dispatch and runs QtHost's real dialog, whatever the
        // test host does in its place.
        return host.QtHost::RunDiffFilesDialog(state);
    };
    OpenCommandLineFiles(*frame, *doc, options);
    EXPECT_EQ(host.diffDialogs, 0) << "the dialog waits for the event loop";
    // Waiting runs the event loop, which opens the dialog. The captured locals must outlive the
    // callback, so the test may not leave this scope earlier.
    ASSERT_TRUE(QTest::qWaitFor([&] { return host.diffDialogs == 1; }, 2000));

    EXPECT_EQ(title, "Select Files for Diff");
    EXPECT_EQ(firstShown, QString::fromStdString(first));
    EXPECT_EQ(secondShown, "");
    EXPECT_TRUE(caseChecked) << "the command line's switches come along";
    EXPECT_EQ(frame->Results().firstFile->text(), QString::fromStdString(first));
    EXPECT_EQ(frame->Results().secondFile->text(), QString::fromStdString(second));
    // Only the second lines differ, "int b;" against "int c;", which makes one difference.
    EXPECT_EQ(doc->DifferenceCount(), 1);
    EXPECT_TRUE(host.messages.empty());
}

TEST_F(OpenWith, OtherCommandLineErrorsStand) {
    const std::string a = dir.WriteLines("a", {"x"});
    const std::string gone = dir.Path("gone");
    const std::string bad = dir.Write("bad", "x\n<<<<<<< ours\ny\n");
    struct Case {
        const char* name;
        std::vector<std::string> tokens;
        std::string error;
    };
    // An empty error means the command line is accepted. Naming the same file twice is accepted
    // too, while a missing file is reported whether it stands alone or second.
    const std::vector<Case> cases = {
        {"one file", {a}, ""},
        {"one file and an output", {a, "-o", dir.Path("out")}, ""},
        {"one file that does not exist", {gone}, "File name (" + gone + ") does not exist"},
        {"one file, ifdef output without a symbol",
         {"-oi", dir.Path("out"), a},
         "Must specify a symbol for ifdef output"},
        {"a bad option after one file", {a, "-x"}, "Illegal command line option: -x"},
        {"two files", {a, a}, ""},
        {"one of two missing", {a, gone}, "File name (" + gone + ") does not exist"},
        {"one file with markers that do not close",
         {bad},
         "Unclosed conflict marker at line 2 of " + bad},
    };
    // The rows share one doc and one options object, so each row also runs on what the rows before
    // it left there.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Prepare(c.tokens), c.error);
    }
}

// What git leaves behind: one file with conflict markers opens as the merge it holds, named by
// the file and its labels, and saves back to the file.
TEST_F(OpenWith, AFileWithConflictMarkersOpensAsItsMerge) {
    // One conflict with its base section: "b" became "B1" on one side and "B2" on the other, while
    // "a" and "c" are common. The words after the markers become the labels in the results bar.
    const std::string file = dir.Write(
        "file.c", "a\n<<<<<<< ours\nB1\n||||||| base\nb\n=======\nB2\n>>>>>>> theirs\nc\n");
    ASSERT_EQ(Prepare({file}), "");
    OpenCommandLineFiles(*frame, *doc, options);
    // Gives a dialog that was queued by mistake the chance to open, so that the count of 0 below
    // means something.
    QApplication::processEvents();
    EXPECT_EQ(host.diffDialogs, 0);
    EXPECT_EQ(frame->Results().predecessor->text(), QString::fromStdString(file + " (base)"));
    EXPECT_EQ(frame->Results().firstFile->text(), QString::fromStdString(file + " (ours)"));
    EXPECT_EQ(frame->Results().secondFile->text(), QString::fromStdString(file + " (theirs)"));
    EXPECT_EQ(frame->Results().conflicts->text(), "1");
    EXPECT_EQ(doc->GetPathName(), file);
    EXPECT_TRUE(frame->windowTitle().contains("merge in file.c"))
        << frame->windowTitle().toStdString();
    EXPECT_TRUE(host.messages.empty());
}

TEST_F(OpenWith, TwoFilesRunAtOnceAndAnOutputIsWhereSaveWrites) {
    const std::string a = dir.WriteLines("a", {"x"});
    const std::string b = dir.WriteLines("b", {"y"});
    const std::string out = dir.Path("out");
    ASSERT_EQ(Prepare({a, b, "-o", out}), "");
    OpenCommandLineFiles(*frame, *doc, options);
    // Checked before any events are processed, which proves that the comparison ran inside
    // OpenCommandLineFiles and was not queued.
    EXPECT_EQ(frame->Results().secondFile->text(), QString::fromStdString(b));
    QApplication::processEvents();
    EXPECT_EQ(host.diffDialogs, 0);
    // The -o name becomes the document's path, the place a save goes to, instead of either input
    // file.
    EXPECT_EQ(doc->GetPathName(), out);
}

}  // namespace
}  // namespace tolvane::testing
