// The window never loses the user's work: with no result there is nothing to save, print or act
// on, a file is replaced only when the user says so, and saving a merge with conflicts left
// needs a Yes that no passing key gives.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QClipboard>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <filesystem>

#include "support/GuiFixture.h"
#include "ui/CSaveResultDialog.h"
#include "ui/CommandIds.h"

namespace tolvane::testing {
namespace {

// What a message box showed, and which of its buttons was pressed.
struct BoxSeen {
    bool shown = false;
    QString text;
    QMessageBox::StandardButtons buttons;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
};

// Once the next modal message box is up, reads it and presses a key (Return presses the default
// button, Escape the escape button) or clicks a button.
void AnswerNextBox(BoxSeen& seen, Qt::Key key, QMessageBox::StandardButton click = {}) {
    QTimer::singleShot(0, [&seen, key, click] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        seen.shown = true;
        seen.text = box->text();
        seen.buttons = box->standardButtons();
        if (box->defaultButton()) seen.defaultButton = box->standardButton(box->defaultButton());
        if (click != QMessageBox::NoButton)
            QTest::mouseClick(box->button(click), Qt::LeftButton);
        else
            QTest::keyClick(box, key);
    });
}

using NothingLost = ActiveWindowTest;

// Started with an output file named and no files (tolvane -o existing.txt), the window has no
// result: every command that would save, print, reload or act on one is disabled and its key
// does nothing, so the file stays as it was. The first result turns them on.
TEST_F(NothingLost, WithNoResultThereIsNothingToSaveOrActOn) {
    const std::string existing = dir.Write("existing.txt", "keep me\n");
    doc->SetOutputFile(existing);
    QApplication::clipboard()->setText("clipboard");
    const std::vector<int> needResult = {
        cmd::kSave,         cmd::kSaveAs,         cmd::kPrint,
        cmd::kPrintPreview, cmd::kReload,         cmd::kNextDiff,
        cmd::kPreviousDiff, cmd::kNextConflict,   cmd::kPreviousConflict,
        cmd::kUseFirst,     cmd::kUseSecond,      cmd::kUseBoth,
        cmd::kUseNeither,   cmd::kIncludeExclude, cmd::kEditSelection,
        cmd::kCopy};
    for (int id : needResult)
        EXPECT_FALSE(frame->Action(id)->isEnabled()) << id;
    for (const QKeySequence& keys :
         {QKeySequence("Ctrl+S"), QKeySequence("Ctrl+P"), QKeySequence("F5"), QKeySequence("F7"),
          QKeySequence("F8"), QKeySequence("Shift+F8"), QKeySequence("Alt+1"),
          QKeySequence("Ctrl+C")}) {
        SCOPED_TRACE(keys.toString().toStdString());
        QTest::keySequence(frame.get(), keys);
    }
    EXPECT_EQ(ReadFile(existing), "keep me\n");
    EXPECT_EQ(host.saveDialogs, 0);
    EXPECT_TRUE(host.questions.empty());
    EXPECT_TRUE(host.messages.empty());
    EXPECT_EQ(QApplication::clipboard()->text(), "clipboard");

    Diff({}, {});  // an empty result is a result
    for (int id : needResult) {
        if (id != cmd::kCopy) {
            EXPECT_TRUE(frame->Action(id)->isEnabled()) << id;
        }
    }
    QTest::keySequence(frame.get(), QKeySequence("Ctrl+S"));
    EXPECT_EQ(ReadFile(existing), "") << "the named output takes the result";
}

// A name typed into the Save dialog that is an existing file's asks before it is replaced, No
// the default; No keeps the dialog open. A new name, or one the file picker already asked
// about, goes on at once.
TEST_F(NothingLost, TheSaveDialogAsksBeforeReplacingATypedFile) {
    const QString existing = QString::fromStdString(dir.Write("existing.txt", "old\n"));
    const QString fresh = QString::fromStdString(dir.Path("fresh.txt"));
    struct Case {
        const char* name;
        QString typed;
        bool picked;  // the name came from the picker behind "Select..."
        Qt::Key key;  // what answers the question, if one comes
        QMessageBox::StandardButton click;
        bool asked;
        bool accepted;
    };
    const std::vector<Case> cases = {
        {"Return takes the default, No", existing, false, Qt::Key_Return, {}, true, false},
        {"Escape is No", existing, false, Qt::Key_Escape, {}, true, false},
        {"Yes replaces", existing, false, Qt::Key_unknown, QMessageBox::Yes, true, true},
        {"a new name", fresh, false, Qt::Key_Return, {}, false, true},
        {"the picker asked already", existing, true, Qt::Key_Return, {}, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SaveResultState state;
        CSaveResultDialog dialog(state, frame.get());
        dialog.chooseFile = [&c](const QString&) { return c.typed; };
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        if (c.picked) {
            QTest::mouseClick(dialog.selectButton, Qt::LeftButton);
        } else {
            dialog.fileName->clear();
            QTest::keyClicks(dialog.fileName, c.typed);
        }
        BoxSeen seen;
        AnswerNextBox(seen, c.key, c.click);
        for (QPushButton* button : dialog.findChildren<QPushButton*>())
            if (button->text() == "OK") QTest::mouseClick(button, Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_EQ(seen.shown, c.asked);
        if (c.asked) {
            EXPECT_EQ(seen.text, existing + " already exists. Replace it?");
            EXPECT_EQ(seen.buttons, QMessageBox::Yes | QMessageBox::No);
            EXPECT_EQ(seen.defaultButton, QMessageBox::No);
        }
        EXPECT_EQ(dialog.isVisible(), !c.accepted);
        EXPECT_EQ(dialog.result() == QDialog::Accepted, c.accepted);
        EXPECT_EQ(state.fileName, c.accepted ? c.typed.toStdString() : "");
    }
    EXPECT_EQ(ReadFile(existing.toStdString()), "old\n");
}

// The question before saving a merge with conflicts left (asked without a No, MergeWork) has Yes
// and Cancel only, Cancel the default, so neither Return nor Escape saves.
TEST_F(NothingLost, SavingUnresolvedConflictsNeedsYes) {
    QtHost real;
    struct Case {
        const char* name;
        Qt::Key key;
        QMessageBox::StandardButton click;
        Answer answer;
    };
    for (const Case& c : {Case{"Return", Qt::Key_Return, {}, Answer::Cancel},
                          Case{"Escape", Qt::Key_Escape, {}, Answer::Cancel},
                          Case{"Yes", Qt::Key_unknown, QMessageBox::Yes, Answer::Yes}}) {
        SCOPED_TRACE(c.name);
        BoxSeen seen;
        AnswerNextBox(seen, c.key, c.click);
        EXPECT_EQ(real.AskYesCancel("2 conflicts are still unresolved. Save anyway?"), c.answer);
        ASSERT_TRUE(seen.shown);
        EXPECT_EQ(seen.text, "2 conflicts are still unresolved. Save anyway?");
        EXPECT_EQ(seen.buttons, QMessageBox::Yes | QMessageBox::Cancel);
        EXPECT_EQ(seen.defaultButton, QMessageBox::Cancel);
    }
}

}  // namespace
}  // namespace tolvane::testing
