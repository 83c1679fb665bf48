// Saving a merge with conflicts left from the window: the question and its three answers, the
// marked form in the Save dialog with its style kept in the settings, and the exit status the
// window program gives git. Drives the real message box, dialog and keys, and reads back what
// they show and what was saved.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <filesystem>

#include "app/WindowProgram.h"
#include "support/GuiFixture.h"
#include "ui/CSaveResultDialog.h"
#include "ui/CommandIds.h"
#include "ui/MergeSettings.h"
#include "ui/ResultsBar.h"

namespace tolvane::testing {
namespace {

// What the next modal message box showed, read before it was answered.
struct BoxSeen {
    bool shown = false;
    QString text;
    QStringList buttons;  // their texts, as laid out
    QString defaultButton;
};

// Once the next message box is up, reads it and presses key (Return presses the default
// button, Escape the escape button), or clicks the button with the text click.
void AnswerNextBox(BoxSeen& seen, Qt::Key key, const QString& click = {}) {
    QTimer::singleShot(0, [&seen, key, click] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        seen.shown = true;
        seen.text = box->text();
        QAbstractButton* clicked = nullptr;
        for (QAbstractButton* button : box->buttons()) {
            seen.buttons << button->text();
            if (button->text() == click) clicked = button;
        }
        std::sort(seen.buttons.begin(), seen.buttons.end());
        if (box->defaultButton()) seen.defaultButton = box->defaultButton()->text();
        if (clicked)
            QTest::mouseClick(clicked, Qt::LeftButton);
        else
            QTest::keyClick(box, key);
    });
}

class SaveConflicts : public ActiveWindowTest {
protected:
    void SetUp() override {
        ActiveWindowTest::SetUp();
        options.fileNames = {"base", "first", "second"};
        options.outputFile = out;
        Merge({"a", "b", "c", "d", "e"}, {"a", "B1", "c", "D1", "e"}, {"a", "B2", "c", "D2", "e"});
        doc->markers.labels = {"base", "ours", "theirs"};
        doc->SetOutputFile(out);
    }
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        QTest::keyClick(View().viewport(), key, modifiers);
    }
    int ExitCode(const CommandLineOptions& given) const {
        return WindowExitCode(given,
                              [this](const std::string& name) { return host.SavedResolved(name); });
    }

    const std::string out = dir.Path("merged");
    CommandLineOptions options;  // as the mergetool recipe gives them
};

// The question's buttons and default, and what each way of answering it saves, with the exit
// status that follows.
TEST_F(SaveConflicts, TheQuestionAndItsAnswers) {
    const std::string marked =
        "a\n<<<<<<< ours\nB1\n=======\nB2\n>>>>>>> theirs\nc\n<<<<<<< ours\nD1\n=======\nD2\n"
        ">>>>>>> theirs\ne\n";
    struct Case {
        const char* name;
        Qt::Key key;
        QString click;
        std::string saved;  // "" when nothing is
    };
    const Case cases[] = {
        {"Return: the default keeps the conflicts", Qt::Key_Return, {}, marked},
        {"Escape cancels", Qt::Key_Escape, {}, ""},
        {"Save as Shown", Qt::Key_unknown, "Save as Shown", "a\nB1\nB2\nc\nD1\nD2\ne\n"},
        {"Save with Markers", Qt::Key_unknown, "Save with Markers", marked},
    };
    host.realConflictQuestion = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(out);
        doc->SetModifiedFlag();
        Activate();  // back from the last box
        BoxSeen seen;
        AnswerNextBox(seen, c.key, c.click);
        Key(Qt::Key_S, Qt::ControlModifier);
        ASSERT_TRUE(seen.shown);
        EXPECT_EQ(seen.text, "2 conflicts are still unresolved.");
        EXPECT_EQ(seen.buttons, (QStringList{"Cancel", "Save as Shown", "Save with Markers"}));
        EXPECT_EQ(seen.defaultButton, "Save with Markers");
        EXPECT_EQ(std::filesystem::exists(out), !c.saved.empty());
        if (!c.saved.empty()) {
            EXPECT_EQ(ReadFile(out), c.saved);
        }
        EXPECT_EQ(ExitCode(options), 1) << "conflicts left open, or nothing saved";
    }
}

// Settled with the keys, the merge saves without a question and the window exits 0; a
// comparison, or a merge with no output file named, always exits 0.
TEST_F(SaveConflicts, ExitStatusForGit) {
    EXPECT_EQ(ExitCode(options), 1) << "not saved yet";
    Key(Qt::Key_F8);
    Key(Qt::Key_1, Qt::AltModifier);
    host.conflictSaves = {ConflictSave::AsShown};
    Key(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(host.conflictQuestions, std::vector<std::string>{"1 conflict is still unresolved."});
    EXPECT_EQ(ExitCode(options), 1) << "saved as shown with a conflict open";
    Key(Qt::Key_F8);
    Key(Qt::Key_2, Qt::AltModifier);
    EXPECT_EQ(frame->Results().unresolved->text(), "0");
    Key(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(host.conflictQuestions.size(), 1u) << "nothing left to ask about";
    EXPECT_EQ(ReadFile(out), "a\nB1\nc\nD2\ne\n");
    EXPECT_EQ(ExitCode(options), 0);

    CommandLineOptions noOutput = options;
    noOutput.outputFile.reset();
    EXPECT_EQ(ExitCode(noOutput), 0);
    Diff({"a"}, {"b"});
    CommandLineOptions comparison = options;
    comparison.fileNames = {"a", "b"};
    EXPECT_EQ(ExitCode(comparison), 0);
}

// The window keeps what was saved where once the tab that saved it is closed.
TEST_F(SaveConflicts, ExitStatusOutlivesTheTab) {
    Key(Qt::Key_F8);
    Key(Qt::Key_1, Qt::AltModifier);
    Key(Qt::Key_F8);
    Key(Qt::Key_2, Qt::AltModifier);
    Key(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(ReadFile(out), "a\nB1\nc\nD2\ne\n");
    TabPage* merged = frame->CurrentPage();
    frame->Action(cmd::kNewTab)->trigger();
    ASSERT_EQ(frame->TabCount(), 2);
    frame->SetCurrentPage(*merged);
    doc = nullptr;  // closed with its tab
    frame->Action(cmd::kCloseTab)->trigger();
    ASSERT_EQ(frame->TabCount(), 1);
    ASSERT_NE(frame->CurrentPage(), merged);
    EXPECT_EQ(ExitCode(options), 0);
}

// git names the output one way and the user may save it under another: the file is the same.
TEST_F(SaveConflicts, ExitStatusKnowsTheFileByAnyName) {
    std::filesystem::create_symlink(out, dir.Path("link"));
    Key(Qt::Key_F8);
    Key(Qt::Key_1, Qt::AltModifier);
    Key(Qt::Key_F8);
    Key(Qt::Key_2, Qt::AltModifier);
    Key(Qt::Key_S, Qt::ControlModifier);
    ASSERT_EQ(ReadFile(out), "a\nB1\nc\nD2\ne\n");
    for (const std::string& name : {dir.Path("link"), dir.Path(".") + "/./merged"}) {
        SCOPED_TRACE(name);
        CommandLineOptions named = options;
        named.outputFile = name;
        EXPECT_EQ(ExitCode(named), 0);
    }
}

// Save As offers the marked form for a merge, not for a comparison; the style chosen there is
// written, and kept in the settings for the next window.
TEST_F(SaveConflicts, SaveAsOffersTheMarkedFormAndTheSettingsKeepItsStyle) {
    const std::string other = dir.Path("other");
    bool offered = false;
    host.saveDialog = [&](SaveResultState& state) {
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<CSaveResultDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            offered = dialog->markersBox->isEnabled() && dialog->conflictStyle->isEnabled();
            if (!offered) return dialog->reject();
            QTest::mouseClick(dialog->markersBox, Qt::LeftButton);
            dialog->conflictStyle->setCurrentText("diff3");
            dialog->fileName->setText(QString::fromStdString(other));
            for (QPushButton* button : dialog->findChildren<QPushButton*>())
                if (button->text() == "OK") QTest::mouseClick(button, Qt::LeftButton);
        });
        return host.QtHost::RunSaveDialog(state);
    };
    host.conflictSaves = {ConflictSave::WithMarkers};
    frame->Action(cmd::kSaveAs)->trigger();
    ASSERT_TRUE(offered);
    EXPECT_EQ(host.conflictQuestions.size(), 1u) << "asked, the marked form chosen or not";
    EXPECT_EQ(ReadFile(other),
              "a\n<<<<<<< ours\nB1\n||||||| base\nb\n=======\nB2\n>>>>>>> theirs\nc\n<<<<<<< "
              "ours\nD1\n||||||| base\nd\n=======\nD2\n>>>>>>> theirs\ne\n");
    EXPECT_EQ(ReadConflictStyle(SettingsFile(dir.Path("TOLVANE.INI"))), ConflictStyle::Diff3);

    Diff({"a"}, {"b"});
    frame->Action(cmd::kSaveAs)->trigger();
    EXPECT_FALSE(offered) << "a comparison has no conflicts to mark";
}

}  // namespace
}  // namespace tolvane::testing
