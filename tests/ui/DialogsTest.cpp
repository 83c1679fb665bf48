/*
 * Drives the file selection and save dialogs through simulated keys, clicks and drops, and checks
 * both what the widgets show and what ends up in the state object behind them. Each test fills a
 * state, builds a dialog on it, shows it without a modal loop, acts on it and then reads the
 * state. Several tests build a second dialog on the same state, because what one opening leaves
 * there is what the next one starts from. File choosers are replaced by callbacks that return
 * fixed paths, so no chooser window opens.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QUrl>

#include "ui/CFileNameEdit.h"
#include "ui/CSaveResultDialog.h"
#include "ui/FileSelectionDialogs.h"

namespace tolvane::testing {
namespace {

// Opens the dialog without blocking, as the user would see it.
template <typename Dialog>
void Open(Dialog& dialog) {
    // show() returns at once where exec() would block the test. The assertion leaves only this
    // helper when it fails, not the test that called it.
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
}

// Clicks the dialog's button with that text, as the user would.
void Press(QWidget& dialog, const QString& text) {
    // The text must match exactly, and the first match ends the search. A missing button is
    // reported as a failure without stopping the test.
    for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
        if (button->text() == text) return QTest::mouseClick(button, Qt::LeftButton);
    }
    ADD_FAILURE() << "no button " << text.toStdString();
}

// Sends the enter and drop events straight to the widget, both carrying the same URLs. The mime
// data lives on this stack frame, which is enough because sendEvent returns only after the event
// has been handled.
void DropFiles(QWidget* target, const QStringList& paths) {
    QMimeData data;
    QList<QUrl> urls;
    for (const QString& path : paths)
        urls.push_back(QUrl::fromLocalFile(path));
    data.setUrls(urls);
    // The application delivers a drop only where the drag was accepted on entering.
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
}

// Cancel treats the two kinds of input differently: a typed name is kept in the state, while a
// changed switch is dropped unless OK confirms it.
TEST(FileDialogs, TypedNamesSurviveCancelButSwitchesNeedOk) {
    DiffFilesState state;
    {
        // The inner scope destroys the dialog before the state is checked, so the checks see what
        // is left once the dialog is gone.
        CDiffFilesDlg dialog(state);
        Open(dialog);
        EXPECT_EQ(dialog.windowTitle(), "Select Files for Diff");
        QTest::keyClicks(dialog.Field(DiffFilesState::kFirstField), "typed-first");
        dialog.caseBox->setChecked(true);
        Press(dialog, "Cancel");
    }
    EXPECT_EQ(state.firstName, "typed-first");
    EXPECT_FALSE(state.switches.ignoreCase);
    {
        CDiffFilesDlg dialog(state);
        Open(dialog);
        // The second dialog has had nothing typed into it; its text comes from the state that the
        // cancelled one left behind.
        EXPECT_EQ(dialog.Field(DiffFilesState::kFirstField)->text(), "typed-first");
        dialog.caseBox->setChecked(true);
        dialog.embeddedBox->setChecked(true);
        Press(dialog, "OK");
    }
    EXPECT_TRUE(state.switches.ignoreCase);
    EXPECT_TRUE(state.switches.ignoreEmbeddedWhiteSpace);
    // This box was never touched, so OK must not turn its switch on along with the other two.
    EXPECT_FALSE(state.switches.ignoreOuterWhiteSpace);
    CDiffFilesDlg again(state);
    EXPECT_TRUE(again.caseBox->isChecked()) << "confirmed switches reappear";
}

TEST(FileDialogs, BrowseFillsTheFieldThatLastHadTheFocus) {
    MergeFilesState state;
    int asked = 0;
    // The chooser numbers its replies, so the text in a field tells which call filled it: the
    // first gives /chosen/file1, the second /chosen/file2.
    auto chooser = [&](const QString& title, const QString&) {
        ++asked;
        EXPECT_EQ(title, "Select Files for Merge");
        return QString("/chosen/file%1").arg(asked);
    };
    {
        CMergeFilesDlg dialog(state);
        dialog.chooseFile = chooser;
        Open(dialog);
        QTest::mouseClick(dialog.BrowseButton(), Qt::LeftButton);
        EXPECT_EQ(dialog.Field(MergeFilesState::kPredecessorField)->text(), "/chosen/file1")
            << "before any click, the first empty field";
        // The click moves the target from the predecessor field to the first one. Clicking the
        // browse button itself must not change which field is remembered.
        QTest::mouseClick(dialog.Field(MergeFilesState::kFirstField), Qt::LeftButton);
        QTest::mouseClick(dialog.BrowseButton(), Qt::LeftButton);
        EXPECT_EQ(dialog.Field(MergeFilesState::kFirstField)->text(), "/chosen/file2");
        Press(dialog, "OK");
    }
    EXPECT_EQ(state.firstName, "/chosen/file2");
    // The remembered field is still the last file-name field used, although the browse button and
    // OK were clicked after it.
    EXPECT_EQ(state.focusedField, MergeFilesState::kFirstField);
    {
        // A later opening puts the focus in the field still empty, which "Browse..." then
        // fills; a click elsewhere moves it; a cancelled chooser changes nothing.
        CMergeFilesDlg dialog(state);
        dialog.chooseFile = chooser;
        Open(dialog);
        // The state now holds /chosen/file1 and /chosen/file2, so the second name is the only
        // empty one and receives the third reply.
        QTest::mouseClick(dialog.BrowseButton(), Qt::LeftButton);
        EXPECT_EQ(dialog.Field(MergeFilesState::kSecondField)->text(), "/chosen/file3");
        QTest::mouseClick(dialog.Field(MergeFilesState::kFirstField), Qt::LeftButton);
        QTest::mouseClick(dialog.BrowseButton(), Qt::LeftButton);
        EXPECT_EQ(dialog.Field(MergeFilesState::kFirstField)->text(), "/chosen/file4");
        dialog.Field(MergeFilesState::kFirstField)->setText("typed");
        // An empty string is what the chooser returns on cancel. The field already has text, so a
        // reply taken at face value would show up as an erased name.
        dialog.chooseFile = [](const QString&, const QString&) { return QString(); };
        QTest::mouseClick(dialog.BrowseButton(), Qt::LeftButton);
        EXPECT_EQ(dialog.Field(MergeFilesState::kFirstField)->text(), "typed");
        Press(dialog, "OK");
    }
    EXPECT_EQ(state.firstName, "typed");
}

TEST(FileDialogs, DroppingSeveralFilesOnAFieldTakesTheFirst) {
    MergeFilesState state;
    CMergeFilesDlg dialog(state);
    Open(dialog);
    // The dropped name is expected in the state while the dialog is still open and before any OK.
    // The two other paths must not spill over into the next field.
    DropFiles(dialog.Field(MergeFilesState::kPredecessorField), {"/one", "/two", "/three"});
    EXPECT_EQ(dialog.Field(MergeFilesState::kPredecessorField)->text(), "/one");
    EXPECT_EQ(state.predecessorName, "/one");
    EXPECT_TRUE(dialog.Field(MergeFilesState::kFirstField)->text().isEmpty());
}

// The focus starts in the first empty file-name field, so typing goes there; with every field
// filled, on OK, so that Enter runs.
TEST(FileDialogs, FocusStartsInTheFirstEmptyField) {
    struct Case {
        const char* name;
        std::string predecessor, first, second;
        int focused;  // the field's id, 0 for OK
    };
    // The gap case shows that the first empty field counts, not the one after the last filled:
    // with /p and /s given, the focus belongs in the middle.
    const std::vector<Case> cases = {
        {"all empty", "", "", "", MergeFilesState::kPredecessorField},
        {"the predecessor named", "/p", "", "", MergeFilesState::kFirstField},
        {"only the second missing", "/p", "/f", "", MergeFilesState::kSecondField},
        {"a gap in the middle", "/p", "", "/s", MergeFilesState::kFirstField},
        {"all named", "/p", "/f", "/s", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MergeFilesState state;
        state.predecessorName = c.predecessor;
        state.firstName = c.first;
        state.secondName = c.second;
        CMergeFilesDlg dialog(state);
        Open(dialog);
        QWidget* focused = QApplication::focusWidget();
        if (c.focused == 0) {
            // The cast gives null when the focus is on something other than a push button, or on
            // nothing, so the assertion has to come before the text is read.
            auto* button = qobject_cast<QPushButton*>(focused);
            ASSERT_NE(button, nullptr);
            EXPECT_EQ(button->text(), "OK");
        } else {
            EXPECT_EQ(focused, dialog.Field(c.focused));
            // The keys go to whatever widget has the focus, and the text is then read from the
            // field expected to have it.
            QTest::keyClicks(focused, "typed");
            EXPECT_EQ(dialog.Field(c.focused)->text(), "typed") << "typing goes into the field";
        }
    }
    // The diff dialog has no predecessor, so its focus starts in the first name. The state records
    // that field without a click.
    DiffFilesState diff;
    CDiffFilesDlg dialog(diff);
    Open(dialog);
    EXPECT_EQ(QApplication::focusWidget(), dialog.Field(DiffFilesState::kFirstField));
    EXPECT_EQ(diff.focusedField, DiffFilesState::kFirstField);
}

// The four mode boxes are check boxes that have to behave like radio buttons: setting one clears
// the others, and clicking the set one leaves it set.
TEST(SaveDialog, ModeBoxesActAsOneChoiceAndKeepTypedText) {
    SaveResultState state;
    {
        CSaveResultDialog dialog(state);
        Open(dialog);
        EXPECT_EQ(dialog.windowTitle(), "Save Diff/Merge Result");
        EXPECT_EQ(dialog.annotatedBox->text(), "Annotated text (with diff/merge margin symbols)");
        EXPECT_TRUE(dialog.plainBox->isChecked());
        QTest::keyClicks(dialog.fileName, "out.txt");
        QTest::keyClicks(dialog.symbol, "SYM");
        QTest::mouseClick(dialog.conditionalBox, Qt::LeftButton);
        EXPECT_TRUE(dialog.conditionalBox->isChecked());
        EXPECT_FALSE(dialog.plainBox->isChecked() || dialog.annotatedBox->isChecked());
        EXPECT_EQ(dialog.fileName->text(), "out.txt") << "a click keeps what was typed";
        // A plain check box would be cleared by this second click, which would leave no mode
        // chosen at all.
        QTest::mouseClick(dialog.conditionalBox, Qt::LeftButton);
        EXPECT_TRUE(dialog.conditionalBox->isChecked()) << "the set box stays set";
        // On its label: the box is wider than its short text.
        QTest::mouseClick(dialog.unifiedBox, Qt::LeftButton, {}, QPoint(10, 10));
        EXPECT_TRUE(dialog.unifiedBox->isChecked());
        EXPECT_FALSE(dialog.conditionalBox->isChecked());
        QTest::mouseClick(dialog.annotatedBox, Qt::LeftButton);
        EXPECT_TRUE(dialog.annotatedBox->isChecked());
        EXPECT_FALSE(dialog.unifiedBox->isChecked());
        Press(dialog, "OK");
    }
    EXPECT_EQ(state.outputMode, OutputMode::Annotated);
    EXPECT_EQ(state.fileName, "out.txt");
    EXPECT_EQ(state.symbol, "SYM");

    // A new dialog on the same state, so its mode and file name can only come from what OK stored
    // before.
    CSaveResultDialog dialog(state);
    dialog.chooseFile = [](const QString& start) {
        // The chooser is handed the name already in the field as its starting point, and its reply
        // then replaces that name.
        EXPECT_EQ(start, "out.txt");
        return QString("/picked/out.txt");
    };
    Open(dialog);
    EXPECT_TRUE(dialog.annotatedBox->isChecked()) << "the last choice persists";
    QTest::mouseClick(dialog.selectButton, Qt::LeftButton);
    EXPECT_EQ(dialog.fileName->text(), "/picked/out.txt");
    Press(dialog, "OK");
    EXPECT_EQ(state.fileName, "/picked/out.txt");
}

// A picker button takes the focus when clicked; Return afterwards still means OK, not the
// picker again.
TEST(Dialogs, ReturnAfterAPickerButtonPressesOk) {
    SaveResultState saveState;
    CSaveResultDialog save(saveState);
    int picked = 0;
    save.chooseFile = [&](const QString&) {
        ++picked;
        return QString("/picked/out.txt");
    };
    MergeFilesState mergeState;
    mergeState.predecessorName = "/p";
    mergeState.firstName = "/f";
    CMergeFilesDlg merge(mergeState);
    merge.chooseFile = [&](const QString&, const QString&) {
        ++picked;
        return QString("/picked/second");
    };
    // Both dialogs stay alive through the loop, each paired with the button that opens its
    // chooser. The merge state lacks only its second name, so that is the field its picker fills.
    const std::pair<QDialog*, QPushButton*> cases[] = {{&save, save.selectButton},
                                                       {&merge, merge.BrowseButton()}};
    for (const auto& [dialog, picker] : cases) {
        SCOPED_TRACE(picker->text().toStdString());
        // One counter serves both choosers, so it starts again for each dialog.
        picked = 0;
        Open(*dialog);
        // The focus widget is looked up for the whole application, so the dialog under test has to
        // be the active window before Return is sent there.
        QApplication::setActiveWindow(dialog);
        QTest::mouseClick(picker, Qt::LeftButton);
        ASSERT_EQ(picked, 1);
        // Return goes to the widget that has the focus after the click. If that were still the
        // picker and it took the key, the count would rise to 2.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(picked, 1) << "Return opened the picker again";
        EXPECT_EQ(dialog->result(), QDialog::Accepted);
        EXPECT_FALSE(dialog->isVisible());
    }
    EXPECT_EQ(saveState.fileName, "/picked/out.txt");
    EXPECT_EQ(mergeState.secondName, "/picked/second");
}

}  // namespace
}  // namespace tolvane::testing
