// Working a merge in the window: Undo and Redo over mixed steps, a merge resolved with the
// keyboard alone, a file changed on disk and reloaded, and the recent comparisons across a
// restart. Each drives the real commands (keys, actions, menu items) and reads back what the
// window shows and what was saved.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>

#include <filesystem>
#include <fstream>
#include <thread>

#include "app/SettingsStore.h"
#include "support/GuiFixture.h"
#include "ui/CommandIds.h"
#include "ui/InputWatcher.h"
#include "ui/RecentMenu.h"
#include "ui/ReloadBar.h"
#include "ui/ResultsBar.h"
#include "ui/StatusPanes.h"

namespace tolvane::testing {
namespace {

class MergeWork : public ActiveWindowTest {
protected:
    void Key(int key, Qt::KeyboardModifiers modifiers = {}) {
        QTest::keyClick(View().viewport(), static_cast<Qt::Key>(key), modifiers);
    }
    QString Unresolved() { return frame->Results().unresolved->text(); }
    // Saves with Ctrl+S; the first save names the file.
    std::string SaveWithKeys(const std::string& path) {
        host.saveDialog = [path](SaveResultState& state) {
            state.fileName = path;
            return true;
        };
        Key(Qt::Key_S, Qt::ControlModifier);
        return ReadFile(path);
    }
    QMenu* Menu(const QString& title) {
        for (QAction* menu : frame->menuBar()->actions())
            if (menu->text() == title) return menu->menu();
        return nullptr;
    }
    // The recent comparisons the File menu shows, by their texts.
    QStringList RecentItems() {
        QStringList texts;
        for (QAction* item : Menu("&File")->actions()) {
            if (item->data().toInt() >= cmd::kRecentFirst &&
                item->data().toInt() < cmd::kRecentFirst + 8 && item->isVisible())
                texts << item->text();
        }
        return texts;
    }
    void Restart() {
        doc->SetModifiedFlag(false);
        frame.reset();
        settings_ = std::make_unique<SettingsFile>(dir.Path("TOLVANE.INI"));
        frame = std::make_unique<CMainFrame>(host, *settings_);
        doc = &frame->Document();
        doc->SetFont(kFontName, kFontHeight);
        frame->resize(800, 600);
        frame->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
        frame->View().OnInitialUpdate();
    }
};

TEST_F(MergeWork, UndoAndRedoAcrossMixedStepsBackToTheSavedState) {
    Diff({"a", "old", "b", "gone", "c"}, {"a", "new", "b", "c", "added"});
    // Rows: a, old, new, b, gone, c, added.
    const std::string saved = dir.Path("saved");
    EXPECT_EQ(SaveWithKeys(saved), "a\nnew\nb\nc\nadded\n");
    EXPECT_FALSE(frame->Action(cmd::kUndo)->isEnabled());

    SelectRows(1, 2);
    frame->Action(cmd::kIncludeExclude)->trigger();  // the old version instead of the new
    SelectRows(6, 6);
    frame->Action(cmd::kEditSelection)->trigger();
    frame->EditView()->setPlainText("typed\n");
    frame->Action(cmd::kSaveEdits)->trigger();
    SelectRows(4, 4);
    Key(Qt::Key_3, Qt::AltModifier);  // Use Both on the deleted line: it comes back
    const std::string changed = "a\nold\nb\ngone\nc\ntyped\n";
    EXPECT_EQ(frame->Results().lines->text(), "7");

    for (int step = 0; step < 3; ++step)
        Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_FALSE(frame->Action(cmd::kUndo)->isEnabled()) << "back at the start";
    EXPECT_TRUE(frame->Action(cmd::kRedo)->isEnabled());
    EXPECT_EQ(View().SelectionFirst(), 1) << "the lines the last undo changed are selected";
    EXPECT_EQ(View().SelectionLast(), 2);
    EXPECT_FALSE(doc->IsModified()) << "the saved state again";
    host.questions.clear();
    frame->close();
    EXPECT_TRUE(host.questions.empty()) << "nothing to save";
    frame->show();
    Activate();

    Key(Qt::Key_Y, Qt::ControlModifier);
    Key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    Key(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(frame->Results().lines->text(), "7");
    EXPECT_EQ(SaveWithKeys(saved), changed);
}

TEST_F(MergeWork, AMergeResolvedWithTheKeyboardAlone) {
    // Three conflicts, and a change of the first file alone between the first two.
    Merge({"a", "b", "c", "d", "e", "f", "g"}, {"a", "B1", "c", "D", "e", "F1", "g", "x1"},
          {"a", "B2", "c", "d", "e", "F2", "g", "x2"});
    EXPECT_EQ(Unresolved(), "3");
    Key(Qt::Key_F8);  // Next Conflict
    Key(Qt::Key_1, Qt::AltModifier);
    EXPECT_EQ(Unresolved(), "2");
    EXPECT_EQ(frame->Status().Label(StatusPanes::Pane::Step)->text(), "conflict 2 of 3");
    // The close question says what is left.
    host.answers = {Answer::Cancel};
    frame->close();
    ASSERT_EQ(host.questions.size(), 1u);
    EXPECT_EQ(host.questions[0], "Save merge output?\n\n2 conflicts are still unresolved.");
    Key(Qt::Key_2, Qt::AltModifier);
    EXPECT_EQ(Unresolved(), "1");
    Key(Qt::Key_3, Qt::AltModifier);
    EXPECT_EQ(Unresolved(), "0");
    EXPECT_EQ(frame->Status().Label(StatusPanes::Pane::Step)->text(), "conflict 3 of 3")
        << "no conflict follows: the last one stays selected";
    EXPECT_EQ(View().SelectionFirst(), 12) << "x1, x2";
    EXPECT_EQ(SaveWithKeys(dir.Path("merged")), "a\nB1\nc\nD\ne\nF2\ng\nx1\nx2\n");
    EXPECT_EQ(host.questions.size(), 1u) << "all resolved: Save asks nothing";
    EXPECT_FALSE(doc->IsModified());
}

// The choices act on the conflict the steps selected, wherever it is: on a 400-line merge with
// conflicts at lines 50, 200 and 350, F8 Alt+1, F8 Alt+2, Shift+F8 Alt+1 takes conflicts 1 and 2
// from the first file and 3 from the second. Undo selects the conflict it gave back, and the
// next choice acts on that one.
TEST_F(MergeWork, TheChoicesActOnTheConflictSelected) {
    auto line = [](char letter, int number) {
        std::string text(1, letter);
        return text += std::to_string(number);
    };
    std::vector<std::string> base;
    for (int i = 0; i < 400; ++i)
        base.push_back(line('L', i));
    std::vector<std::string> mine = base;
    std::vector<std::string> theirs = base;
    for (int at : {50, 200, 350}) {
        mine[static_cast<std::size_t>(at)] = line('F', at);
        theirs[static_cast<std::size_t>(at)] = line('S', at);
    }
    Merge(base, mine, theirs);
    // The saved merge with each conflict taken from the file named by its letter.
    auto expected = [&](char one, char two, char three) {
        std::vector<std::string> lines = base;
        lines[50] = line(one, 50);
        lines[200] = line(two, 200);
        lines[350] = line(three, 350);
        return JoinLines(lines);
    };
    QLabel* step = frame->Status().Label(StatusPanes::Pane::Step);
    Key(Qt::Key_F8);
    Key(Qt::Key_1, Qt::AltModifier);
    Key(Qt::Key_F8);
    EXPECT_EQ(step->text(), "conflict 3 of 3");
    Key(Qt::Key_2, Qt::AltModifier);
    Key(Qt::Key_F8, Qt::ShiftModifier);
    EXPECT_EQ(step->text(), "conflict 2 of 3");
    Key(Qt::Key_1, Qt::AltModifier);
    EXPECT_EQ(Unresolved(), "0");
    const std::string saved = dir.Path("merged");
    EXPECT_EQ(SaveWithKeys(saved), expected('F', 'F', 'S'));

    Key(Qt::Key_Z, Qt::ControlModifier);
    // Conflict 2 is rows 203 and 204: each conflict before it adds the predecessor's line and
    // the second file's.
    EXPECT_EQ(View().SelectionFirst(), 203);
    EXPECT_EQ(View().SelectionLast(), 204);
    EXPECT_EQ(Unresolved(), "1");
    Key(Qt::Key_2, Qt::AltModifier);
    EXPECT_EQ(SaveWithKeys(saved), expected('F', 'S', 'S'));
}

// Choosing an LF file's line into a UTF-16 CR LF file's result, with the keys: the saved file is
// CR LF throughout, in UTF-16.
TEST_F(MergeWork, AChosenLineTakesTheLineEndOfTheOutput) {
    const std::string utf16 =
        std::string("\xFF\xFE", 2) + std::string("o\0\r\0\n\0N\0\r\0\n\0", 12);
    ASSERT_TRUE(
        doc->RunDiff(false, false, false, false, dir.Write("a", "o\nL\n"), dir.Write("b", utf16)));
    Activate();
    Key(Qt::Key_F7);
    Key(Qt::Key_1, Qt::AltModifier);
    EXPECT_EQ(SaveWithKeys(dir.Path("saved")),
              std::string("\xFF\xFE", 2) + std::string("o\0\r\0\n\0L\0\r\0\n\0", 12));
}

TEST_F(MergeWork, SavingWithConflictsLeftAsksFirst) {
    Merge({"a", "b", "c"}, {"a", "F", "c"}, {"a", "S", "c"});
    doc->SetOutputFile(dir.Path("merged"));
    host.conflictSaves = {ConflictSave::Cancel};
    frame->Action(cmd::kSave)->trigger();
    EXPECT_EQ(host.conflictQuestions, std::vector<std::string>{"1 conflict is still unresolved."});
    EXPECT_FALSE(std::filesystem::exists(dir.Path("merged")));
}

TEST_F(MergeWork, AFileChangedOnDiskIsReportedAndReloaded) {
    Diff({"a", "b"}, {"a", "b"});
    const std::string second = dir.Path("b");
    EXPECT_FALSE(frame->Reload().isVisible());
    dir.WriteLines("b", {"a", "changed", "b"});
    ASSERT_TRUE(QTest::qWaitFor([&] { return frame->Reload().isVisible(); }, 5000));
    EXPECT_EQ(frame->Reload().Text(), QString::fromStdString(second) + " changed on disk. Reload?");
    Key(Qt::Key_F5);
    EXPECT_FALSE(frame->Reload().isVisible());
    EXPECT_EQ(frame->Results().differences->text(), "1");
    EXPECT_EQ(doc->DisplayText(1, true), "changed");

    // Modified, Reload asks first; Cancel keeps the result.
    SelectRows(0, 0);
    frame->Action(cmd::kIncludeExclude)->trigger();
    host.answers = {Answer::Cancel};
    frame->Action(cmd::kReload)->trigger();
    EXPECT_EQ(host.questions.size(), 1u);
    EXPECT_TRUE(doc->IsModified());

    // The program's own save over an input is no change on disk.
    doc->SetModifiedFlag(false);
    host.saveDialog = [&](SaveResultState& state) {
        state.fileName = second;
        return true;
    };
    frame->Action(cmd::kSaveAs)->trigger();
    QTest::qWait(300);
    EXPECT_FALSE(frame->Reload().isVisible());

    std::filesystem::remove(dir.Path("a"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return frame->Reload().isVisible(); }, 5000));
    // A reload of a file that is gone could only fail: the bar offers none.
    auto* reloadButton = frame->Reload().findChild<QWidget*>("reloadButton");
    EXPECT_EQ(frame->Reload().Text(),
              QString::fromStdString(dir.Path("a")) + " was deleted from disk.");
    EXPECT_FALSE(reloadButton->isVisible());
    // A file made again after it was deleted is followed still.
    frame->Reload().hide();
    dir.WriteLines("a", {"again"});
    ASSERT_TRUE(QTest::qWaitFor([&] { return frame->Reload().isVisible(); }, 5000));
    EXPECT_EQ(frame->Reload().Text(),
              QString::fromStdString(dir.Path("a")) + " changed on disk. Reload?");
    EXPECT_TRUE(reloadButton->isVisible());
}

TEST_F(MergeWork, RecentComparisonsSurviveARestartAndStaleOnesGo) {
    Diff({"x"}, {"y"});
    Merge({"p"}, {"q"}, {"r"});
    Diff({"x"}, {"y", "z"});  // the same files again: to the front, once
    EXPECT_EQ(RecentItems(), (QStringList{"&1 Diff a, b", "&2 Merge base, first, second"}));
    // A stream read once cannot be run again: it stays off the list.
    const std::string fifo = dir.Path("fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::thread writer([&] { std::ofstream(fifo) << "from a pipe\n"; });
    ASSERT_TRUE(doc->RunDiff(false, false, false, false, dir.Path("a"), fifo));
    writer.join();
    Activate();
    EXPECT_EQ(RecentItems(), (QStringList{"&1 Diff a, b", "&2 Merge base, first, second"}));
    // Nor do the files of a run that all lie in the temporary folder (the test's "tmp"), as
    // git's difftool leaves them.
    ASSERT_TRUE(doc->RunDiff(false, false, false, false, dir.WriteLines("tmp/left", {"1"}),
                             dir.WriteLines("tmp/right", {"2"})));
    Activate();
    EXPECT_EQ(RecentItems(), (QStringList{"&1 Diff a, b", "&2 Merge base, first, second"}));
    Restart();
    EXPECT_EQ(RecentItems(), (QStringList{"&1 Diff a, b", "&2 Merge base, first, second"}));
    EXPECT_EQ(frame->Results().firstFile->text(), "") << "nothing has run yet";

    frame->Recent().Item(1)->trigger();
    EXPECT_EQ(frame->Results().predecessor->text(), QString::fromStdString(dir.Path("base")));
    EXPECT_EQ(RecentItems(), (QStringList{"&1 Merge base, first, second", "&2 Diff a, b"}));

    std::filesystem::remove(dir.Path("b"));
    doc->SetModifiedFlag(false);
    frame->Recent().Item(1)->trigger();
    EXPECT_EQ(host.messages.back(), "Second file name (" + dir.Path("b") + ") does not exist");
    EXPECT_EQ(RecentItems(), QStringList{"&1 Merge base, first, second"});
    EXPECT_EQ(ReadRecentComparisons(SettingsFile(dir.Path("TOLVANE.INI"))).size(), 1u);
    EXPECT_EQ(frame->Results().predecessor->text(), QString::fromStdString(dir.Path("base")))
        << "the result shown stays";
}

TEST_F(MergeWork, TheStatusBarSaysWhatEachFileIs) {
    struct Case {
        const char* name;
        std::vector<std::string> bytes;  // the files, the predecessor first in a merge
        QString shown;
    };
    const std::string utf16 = std::string("\xFF\xFE", 2) + std::string("a\0\r\0\n\0", 6);
    const std::vector<Case> cases = {
        {"a comparison", {"a\r\nb\r\n", "a\nb\r\n"}, "first: CRLF   second: mixed"},
        {"files alike", {"a\n", "b\n", "c\n"}, "all files: LF"},
        {"UTF-16 and Latin-1", {utf16, "caf\xe9\n"}, "first: CRLF, UTF-16LE   second: LF, 8-bit"},
        {"a merge, one file without line ends",
         {"a\n",
          "\xEF\xBB\xBF"
          "a\n",
          "a"},
         "predecessor: LF   first: LF, UTF-8 BOM   second: none"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> names;
        for (std::size_t i = 0; i < c.bytes.size(); ++i)
            names.push_back(dir.Write("file" + std::to_string(i), c.bytes[i]));
        frame->OpenDroppedFiles(names);
        EXPECT_EQ(frame->Status().Label(StatusPanes::Pane::Formats)->text(), c.shown);
        doc->SetModifiedFlag(false);
    }
}

}  // namespace
}  // namespace tolvane::testing
