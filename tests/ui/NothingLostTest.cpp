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

#include <QMimeData>
#include <QPlainTextEdit>
#include <QUrl>

#include <filesystem>
#include <functional>

#include "support/DropFiles.h"
#include "support/GuiFixture.h"
#include "ui/CSaveResultDialog.h"
#include "ui/CommandIds.h"
#include "ui/RecentMenu.h"
#include "ui/ViewSettings.h"
#include "view/QtStrings.h"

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

class NothingLost : public ActiveWindowTest {
protected:
    void Drop(const std::vector<std::string>& paths) { testing::Drop(frame.get(), paths); }
    // A key as the user presses it in edit mode, where the editor has the focus.
    void EditorKey(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        QTest::keyClick(frame->EditView(), key, modifiers);
    }
};

// Text typed in edit mode is settled before anything saves, closes or replaces the result:
// "Keep the edits to the selected lines?" Yes puts it in place of the selection and goes on, No
// drops it and goes on, Cancel stays in edit mode and nothing else happens. Each row saves the
// result to its own file on the way (the close question answered Yes), so the file shows
// whether the edit was kept.
TEST_F(NothingLost, TypedEditsAreSettledBeforeTheWorkGoesOn) {
    WriteOpenInNewTab(*settings_, false);  // a new run replaces the result being edited
    const std::string p = dir.WriteLines("p", {"1"});
    const std::string q = dir.WriteLines("q", {"2"});
    std::string out;  // where each row saves
    struct Case {
        const char* name;
        std::function<void()> act;
        std::function<bool()> wentOn;
    };
    const std::vector<Case> actions = {
        {"Ctrl+S", [&] { EditorKey(Qt::Key_S, Qt::ControlModifier); },
         [&] { return std::filesystem::exists(out); }},
        {"Save As", [&] { frame->Action(cmd::kSaveAs)->trigger(); },
         [&] { return host.saveDialogs == 1; }},
        {"closing", [&] { frame->close(); }, [&] { return !frame->isVisible(); }},
        {"Ctrl+N", [&] { EditorKey(Qt::Key_N, Qt::ControlModifier); },
         [&] { return doc->GetPathName().empty(); }},
        {"Diff... (Ctrl+O)", [&] { EditorKey(Qt::Key_O, Qt::ControlModifier); },
         [&] { return !doc->IsMerge(); }},
        {"Reload (F5)", [&] { EditorKey(Qt::Key_F5); }, [&] { return doc->LineCount() == 5; }},
        {"a recent comparison", [&] { frame->Recent().Item(0)->trigger(); },
         [&] { return doc->LineCount() == 5; }},
        {"a drop",
         [&] {
             Drop({p, q});
         },
         [&] { return !doc->IsMerge(); }},
    };
    for (const Case& c : actions) {
        for (const Answer answer : {Answer::Yes, Answer::No, Answer::Cancel}) {
            const char* answerName = answer == Answer::Yes  ? "Yes"
                                     : answer == Answer::No ? "No"
                                                            : "Cancel";
            SCOPED_TRACE(::testing::Message() << c.name << ", " << answerName);
            frame->show();
            Activate();
            // Unsaved work from the start, without conflicts: rows a, b, B, c.
            Merge({"a", "b", "c"}, {"a", "B", "c"}, {"a", "b", "c"});
            out = dir.Path(std::string("out-") + c.name + answerName);
            doc->SetOutputFile(out);
            host.saveDialogs = 0;
            host.saveDialog = [&](SaveResultState& state) {
                state.fileName = out;
                return true;
            };
            host.diffDialog = [&](DiffFilesState& state) {
                state.firstName = p;
                state.secondName = q;
                return true;
            };
            SelectRows(2, 2);
            frame->Action(cmd::kEditSelection)->trigger();
            frame->EditView()->selectAll();
            QTest::keyClicks(frame->EditView(), "typed");
            dir.WriteLines("first", {"a", "B", "c", "d"});  // a reload now has 5 rows
            host.questions.clear();
            host.answers = {answer, Answer::Yes};

            c.act();
            ASSERT_FALSE(host.questions.empty());
            EXPECT_EQ(host.questions.front(), "Keep the edits to the selected lines?");
            EXPECT_EQ(frame->InEditMode(), answer == Answer::Cancel);
            EXPECT_EQ(c.wentOn(), answer != Answer::Cancel);
            if (answer == Answer::Cancel) {
                EXPECT_EQ(host.questions.size(), 1u);
                EXPECT_EQ(frame->EditView()->toPlainText(), "typed");
                EXPECT_FALSE(std::filesystem::exists(out));
                frame->Action(cmd::kDiscardEdits)->trigger();
            } else {
                EXPECT_EQ(ReadFile(out), answer == Answer::Yes ? "a\ntyped\nc\n" : "a\nB\nc\n");
            }
            dir.WriteLines("first", {"a", "B", "c"});
        }
    }
}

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

// In edit mode the selection names the lines the typed text will replace: the steps, the choices,
// Include/Exclude and Edit Selection wait, so their keys neither move it nor replace the typing.
TEST_F(NothingLost, InEditModeNothingMovesTheLinesBeingEdited) {
    Merge({"a", "b", "c", "d", "e"}, {"a", "B1", "c", "D1", "e"}, {"a", "B2", "c", "D2", "e"});
    // Rows: a, b, B1, B2, c, d, D1, D2, e.
    SelectRows(1, 3);
    frame->Action(cmd::kEditSelection)->trigger();
    frame->EditView()->selectAll();
    QTest::keyClicks(frame->EditView(), "typed");
    for (int id : {cmd::kNextDiff, cmd::kPreviousDiff, cmd::kNextConflict, cmd::kPreviousConflict,
                   cmd::kUseFirst, cmd::kUseSecond, cmd::kUseBoth, cmd::kUseNeither,
                   cmd::kIncludeExclude, cmd::kEditSelection})
        EXPECT_FALSE(frame->Action(id)->isEnabled()) << id;
    for (const QKeySequence& keys :
         {QKeySequence("F8"), QKeySequence("F7"), QKeySequence("Shift+F8")})
        QTest::keySequence(frame->EditView(), keys);
    frame->Action(cmd::kEditSelection)->trigger();
    EXPECT_EQ(frame->EditView()->toPlainText(), "typed");
    frame->Action(cmd::kSaveEdits)->trigger();
    std::vector<std::string> rows;
    for (int row = 0; row < View().DisplayLineCount(); ++row)
        rows.emplace_back(doc->DisplayText(row, true));
    EXPECT_EQ(rows, (std::vector<std::string>{"a", "typed", "c", "d", "D1", "D2", "e"}));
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

}  // namespace
}  // namespace tolvane::testing
