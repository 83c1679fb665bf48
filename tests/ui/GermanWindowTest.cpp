// The window in German, as a German system locale has it: the menus, their tool tips and
// mnemonics, the bars, the dialogs and the document's messages in the host's message boxes; the
// keys stay what they are, and the batch program goes on speaking English.
#include <gtest/gtest.h>

#include <unistd.h>

#include <QAbstractButton>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPrinter>
#include <QTabWidget>
#include <QTimer>
#include <QTreeView>
#include <filesystem>
#include <functional>

#include "app/CommandLine.h"
#include "app/Version.h"
#include "document/UnifiedDiff.h"
#include "support/GuiFixture.h"
#include "support/Mnemonics.h"
#include "support/RunProgram.h"
#include "ui/ActionTable.h"
#include "ui/CAboutBox.h"
#include "ui/CMyPropertySheet.h"
#include "ui/CSaveResultDialog.h"
#include "ui/CommandIds.h"
#include "ui/FileSelectionDialogs.h"
#include "ui/FolderPane.h"
#include "ui/FolderStatusBar.h"
#include "ui/FolderTreeModel.h"
#include "ui/HostTexts.h"
#include "ui/ProgressDialog.h"
#include "ui/ResultsBar.h"
#include "ui/StatusPanes.h"
#include "view/QtStrings.h"

namespace tolvane::testing {
namespace {

// The words a window shows: its title, labels, buttons, check boxes and tabs.
QStringList Words(const QWidget& window) {
    // The title comes first. findChildren searches the whole tree below the window, so texts
    // inside nested pages, button boxes and hidden widgets are gathered too. The texts are
    // returned raw: ampersands of mnemonics and trailing spaces stay in them, and callers have to
    // match them exactly.
    QStringList words{window.windowTitle()};
    for (const QLabel* label : window.findChildren<QLabel*>())
        words << label->text();
    for (const QAbstractButton* button : window.findChildren<QAbstractButton*>())
        words << button->text();
    // Tab captions are neither labels nor buttons, so the two searches above don't find them; they
    // are read from the tab widget by index.
    for (const QTabWidget* tabs : window.findChildren<QTabWidget*>()) {
        for (int i = 0; i < tabs->count(); ++i)
            words << tabs->tabText(i);
    }
    return words;
}

// A message box as the user saw it, and closed with the button of that text.
struct SeenBox {
    QString title;
    QString text;
    // Texts in the order box->buttons() gives, mnemonic ampersands included, so the third answer
    // of a question is asked for as "&Nein" and not "Nein".
    QStringList buttons;
};

// ask() is expected to open a modal QMessageBox and to return only when it closes. The timer fires
// inside the box's own event loop, records what the box shows and closes it, which lets ask()
// return. The lambda captures locals by reference, which holds because the timer dies with this
// call. If ask() returns without a box having been seen, the result is empty.
SeenBox AnswerBox(const std::function<void()>& ask, const QString& press) {
    SeenBox seen;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // The box may not be up yet, or another kind of modal window may be in front; the timer
        // keeps running and looks again at its next tick.
        if (!box) return;
        // Stopped before the click, so that no further tick handles the same box again while it
        // closes.
        poll.stop();
        // Copied now, because the box may be gone by the time ask() returns.
        seen = {box->windowTitle(), box->text(), {}};
        QAbstractButton* pressed = nullptr;
        for (QAbstractButton* button : box->buttons()) {
            seen.buttons << button->text();
            if (button->text() == press) pressed = button;
        }
        // Without a button of that text the box is still closed, so a wrong label shows up as a
        // failed expectation instead of a test that hangs.
        if (pressed)
            pressed->click();
        else
            box->reject();
    });
    // Has to run before ask(), which blocks until the box is closed.
    poll.start(10);
    ask();
    return seen;
}

// Adds no members of its own; the frame, document, host and temporary directory that the tests use
// are inherited.
class GermanWindow : public ActiveWindowTest {};

TEST_F(GermanWindow, MenusToolTipsAndPromptsAreGermanWithMnemonicsOfTheirOwn) {
    QStringList titles;
    for (QAction* title : frame->menuBar()->actions())
        titles << title->text();
    EXPECT_EQ(titles, QStringList({"&Datei", "&Bearbeiten", "&Ansicht", "&Operationen", "&Spezial",
                                   "&Hilfe"}));
    EXPECT_EQ(frame->Action(cmd::kDiff)->text(), "&Vergleichen...");
    EXPECT_EQ(frame->Action(cmd::kDiff)->toolTip(), "Vergleichen");
    EXPECT_EQ(frame->Action(cmd::kNextConflict)->statusTip(), "Zum nächsten Konflikt gehen");
    EXPECT_EQ(frame->Action(cmd::kColorByOrigin)->text(), "   Nach &Herkunft färben")
        << "the drawing modes stand indented under their label";
    // No command shows its English text, prompt or tool tip.
    for (const ActionEntry& entry : AllActions()) {
        // The comparison is for inequality only, so a command added to the table without a
        // translation fails here. A German text equal to the English one, mnemonic included, would
        // fail as well.
        const QAction* action = frame->Action(entry.id);
        SCOPED_TRACE(entry.text);
        EXPECT_NE(action->text(), entry.text);
        // An empty prompt means the command has none, and there is nothing to translate. The tool
        // tip is marked as absent differently, by a null pointer, hence the different test below.
        if (*entry.prompt) {
            EXPECT_NE(action->statusTip(), entry.prompt);
        }
        if (entry.toolTip) {
            EXPECT_NE(action->toolTip(), entry.toolTip);
        }
    }

    // The mnemonics are checked with a comparison loaded, first in the main menus and then again
    // in edit mode, which F2 enters from the selected rows. The assertion on InEditMode keeps the
    // second round from silently checking the main menus again.
    Diff({"a", "b"}, {"a", "c"});
    ExpectMenuBarMnemonics(*frame, "main");
    ExpectContextMenuMnemonics(*frame);
    SelectRows(1, 2);
    QTest::keyClick(View().viewport(), Qt::Key_F2);
    ASSERT_TRUE(frame->InEditMode());
    ExpectMenuBarMnemonics(*frame, "edit mode");
    EXPECT_EQ(frame->menuBar()->actions().front()->text(), "&Datei");
    frame->Pane().OnDiscardEdits();
}

TEST_F(GermanWindow, KeysStayAndTheGermanLettersOpenTheMenus) {
    // The letter comes from the German title, "&Operationen", and the key is sent to the frame, as
    // the menu bar belongs to it.
    QTest::keyClick(frame.get(), Qt::Key_O, Qt::AltModifier);
    QApplication::processEvents();
    // qobject_cast passes a null pointer through, so the assertion below covers both no popup at
    // all and a popup that is not a menu.
    auto* open = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(open->title(), "&Operationen");
    // An open popup takes the keyboard, so it is closed before the shortcut is tried on the view.
    open->close();
    QTest::keyClick(View().viewport(), Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(host.diffDialogs, 1) << "Ctrl+D";
}

TEST_F(GermanWindow, BarsAndTitleOfAComparison) {
    Diff({"a", "b", "c"}, {"a", "B", "c"});
    const QStringList bar = Words(frame->Results());
    for (const char* word :
         {"Erste Datei:", "Vorgänger:", "Unterschiede:", "Konflikte:", "Zeilen:", "Ungelöst:"})
        EXPECT_TRUE(bar.contains(word)) << word;
    // filter() matches part of a text, unlike contains() above: the legend goes on after its first
    // entry, and only its beginning is compared.
    EXPECT_TRUE(bar.filter("Legende:  <: erste Datei").size() == 1) << bar.join("|").toStdString();
    EXPECT_EQ(frame->Results().predecessor->text(), "n. v.") << "a comparison has none";
    EXPECT_EQ(frame->Results().conflicts->text(), "n. v.");
    EXPECT_EQ(frame->Results().differences->text(), "1");
    // Read from the native window rather than from the widget's property, so this is the title as
    // handed to the platform.
    EXPECT_EQ(frame->windowHandle()->title(), "a vs. b - Tolvane");
    const StatusPanes& status = frame->Status();
    EXPECT_EQ(status.Label(StatusPanes::Pane::Message)->text(), "Bereit");
    EXPECT_EQ(status.Label(StatusPanes::Pane::Formats)->text(), "alle Dateien: LF");
    // Step and position are read only after this key has moved to the difference.
    QTest::keyClick(View().viewport(), Qt::Key_F7);
    EXPECT_EQ(status.Label(StatusPanes::Pane::Step)->text(), "Unterschied 1 von 1");
    EXPECT_EQ(status.Label(StatusPanes::Pane::Position)->text(), "Zeile: erste 2");
}

TEST_F(GermanWindow, Dialogs) {
    const struct {
        const char* name;
        // A factory instead of a finished dialog, so that each one is built when its turn comes
        // and is gone before the next.
        std::function<std::unique_ptr<QDialog>()> make;
        // Whole texts that have to be among those shown, trailing spaces included, as in "Erste
        // Datei: ". It is a selection: other texts in the dialog are not compared.
        QStringList words;
    } cases[] = {
        {"Diff",
         [this] { return std::make_unique<CDiffFilesDlg>(doc->diffDialog, frame.get()); },
         {"Dateien zum Vergleichen wählen", "Erste Datei: ", "Zweite Datei: ", "OK", "Abbrechen",
          "Durchsuchen...", "Groß-/Kleinschreibung ignorieren"}},
        {"Merge",
         [this] { return std::make_unique<CMergeFilesDlg>(doc->mergeDialog, frame.get()); },
         {"Dateien zum Zusammenführen wählen", "Vorgänger: "}},
        {"Save",
         [this] { return std::make_unique<CSaveResultDialog>(doc->saveDialog, frame.get()); },
         {"Ergebnis speichern", "Dateiname:", "Ausgabeform:", "Reiner Text (normal)", "Wählen..."}},
        {"Properties",
         [this] { return std::make_unique<CMyPropertySheet>(*doc, *settings_, frame.get()); },
         {"Eigenschaften", "Schrift und Farben", "Vergleich/Zusammenführung", "Übernehmen",
          "Hintergrund:", "(zum Ändern auf eine Farbe klicken)",
          "Tabulatorweite: ", "Groß-/Kleinschreibung ignorieren:"}},
        {"About",
         [this] { return std::make_unique<CAboutBox>(frame.get()); },
         {"Über Tolvane", QString("Version ") + kProgramVersion}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The dialog has the frame as its parent, yet the pointer owns it: it is deleted at the
        // end of each round, which also takes it off the parent's list, so the frame doesn't
        // delete it a second time.
        const std::unique_ptr<QDialog> dialog = c.make();
        // show() and not exec(), which would block here until somebody closed the dialog.
        dialog->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
        const QStringList shown = Words(*dialog);
        for (const QString& word : c.words)
            EXPECT_TRUE(shown.contains(word))
                << word.toStdString() << " in " << shown.join("|").toStdString();
        dialog->reject();
    }
}

TEST_F(GermanWindow, ProgressWindowSaysWhatTheRunDoes) {
    QtRunProgress progress(kMergeProgressCaption, frame.get());
    ASSERT_TRUE(progress.Create());
    // Set by hand, as no merge is running behind this progress object. The status goes in as
    // English text and is expected in German in the dialog.
    progress.active = true;
    progress.ReportStatus("Finding common lines");
    EXPECT_EQ(progress.Dialog().windowTitle(), "Fortschritt der Zusammenführung");
    EXPECT_EQ(progress.Dialog().StatusText(), "Gemeinsame Zeilen werden gesucht");
    EXPECT_TRUE(Words(progress.Dialog()).contains("Abbrechen"));
}

// The document's own messages and questions, shown by the window's host.
TEST_F(GermanWindow, TheDocumentsMessagesInTheHostsBoxes) {
    // The message puts the name in parentheses, and the name has a pair of its own, so the
    // translation must not end the name at the first closing one.
    const std::string missing = dir.Path("gone (1).c");
    host.diffDialog = [&](DiffFilesState& state) {
        state.firstName = missing;
        state.secondName = dir.Write("b", "b\n");
        // True for the first dialog only. If OnDiff asks again after the message, the answer is
        // false and the asking comes to an end.
        return host.diffDialogs == 1;
    };
    doc->OnDiff();
    ASSERT_EQ(host.messages.size(), 1u);
    // The qualified call goes past the test host's own override, which only records the message,
    // and opens the real box with the text recorded before.
    const SeenBox message = AnswerBox([&] { host.QtHost::ShowMessage(host.messages[0]); }, "OK");
    EXPECT_EQ(message.title, "Tolvane");
    EXPECT_EQ(message.text, "Die erste Datei (" + Q(missing) + ") existiert nicht");
    EXPECT_EQ(message.buttons, QStringList{"OK"});

    Merge({"a", "b", "c", "d"}, {"a", "B1", "c", "D1"}, {"a", "B2", "c", "D2"});
    doc->SetModifiedFlag(true);
    // Closing with a modified result raises the question; Cancel keeps the window open for the
    // rest of the test.
    host.answers = {Answer::Cancel};
    frame->close();
    ASSERT_EQ(host.questions.size(), 1u);
    // Starts as Cancel, so that the No expected below can come only from the pressed button. The
    // same holds for the conflict question further down.
    Answer answer = Answer::Cancel;
    const SeenBox question =
        AnswerBox([&] { answer = host.QtHost::AskYesNoCancel(host.questions[0]); }, "&Nein");
    EXPECT_EQ(question.text,
              "Ergebnis der Zusammenführung speichern?\n\n2 Konflikte sind noch ungelöst.");
    // Qt's own buttons, in Qt's translation.
    EXPECT_EQ(question.buttons.size(), 3);
    EXPECT_TRUE(question.buttons.contains("&Ja")) << question.buttons.join("|").toStdString();
    EXPECT_EQ(answer, Answer::No);

    ConflictSave save = ConflictSave::Cancel;
    const SeenBox conflicts =
        AnswerBox([&] { save = host.QtHost::AskConflictSave("1 conflict is still unresolved."); },
                  "Wie angezeigt speichern");
    EXPECT_EQ(conflicts.text, "1 Konflikt ist noch ungelöst.");
    QStringList buttons = conflicts.buttons;
    // Sorted because a message box may arrange its buttons differently from one platform to
    // another; here only the set of texts counts.
    buttons.sort();
    EXPECT_EQ(buttons,
              QStringList({"Abbrechen", "Mit Markern speichern", "Wie angezeigt speichern"}));
    EXPECT_EQ(save, ConflictSave::AsShown);
}

TEST_F(GermanWindow, ThePrintedHeader) {
    Diff({"a"}, {"b"});
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(Q(dir.Path("page.pdf")));
    frame->PrintTo(printer);
    // Needs pdftotext installed. The "-" sends the text to standard output, and -layout keeps the
    // header's parts together on their line.
    const std::string text = RunProgram("pdftotext", {"-layout", dir.Path("page.pdf"), "-"}).out;
    // The header holds full paths and the temporary directory changes from run to run, so only the
    // ends of the two paths are searched for.
    const std::size_t versus = text.find("/a vs. ");
    EXPECT_NE(versus, std::string::npos) << text;
    // The search starts at the first match, so the second name has to follow it. If the first
    // search failed, starting at npos finds nothing either, and this fails too.
    EXPECT_NE(text.find("/b   Seite 1 von 1", versus), std::string::npos) << text;
}

TEST_F(GermanWindow, TheFolderPane) {
    std::filesystem::create_directories(dir.Path("one"));
    std::filesystem::create_directories(dir.Path("two"));
    // Both versions of a.txt are two bytes long, so their sizes alone don't tell them apart.
    dir.Write("one/a.txt", "a\n");
    dir.Write("one/l", "l\n");
    dir.Write("two/a.txt", "b\n");
    // The target doesn't exist, so "l" is a regular file on one side and a dangling link on the
    // other. That yields the "Nicht lesbar" row and its reason.
    ASSERT_EQ(::symlink("nowhere", dir.Path("two/l").c_str()), 0);
    FolderPane pane({dir.Path("one"), dir.Path("two")}, FolderRules{});
    pane.show();
    // The scan goes on after the constructor has returned, so the model is read only once it has
    // ended, with ten seconds as the limit. The events still pending are then processed before
    // anything is compared.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !pane.Scanning(); }, 10000));
    QApplication::processEvents();

    const QAbstractItemModel& model = *pane.Tree().model();
    QStringList headers;
    for (int column = 0; column < model.columnCount(); ++column)
        headers << model.headerData(column, Qt::Horizontal).toString();
    EXPECT_EQ(headers, QStringList({"Name", "Status", "Größe (Erster)", "Änderungszeit (Erster)",
                                    "Größe (Zweiter)", "Änderungszeit (Zweiter)"}));
    QStringList statuses;
    QString reason;
    for (int row = 0; row < model.rowCount(); ++row) {
        statuses << model.index(row, FolderTreeModel::kStatusColumn).data().toString();
        // The reason is not a column of its own but the tool tip on the name of the entry.
        if (model.index(row, 0).data().toString() == "l")
            reason = model.index(row, 0).data(Qt::ToolTipRole).toString();
    }
    EXPECT_EQ(statuses, QStringList({"Geändert", "Nicht lesbar"}));
    EXPECT_EQ(reason, Q(dir.Path("two/l")) + " kann nicht gelesen werden (ein Link ohne Ziel)");
    EXPECT_EQ(pane.Bar().ProgressLabel()->text(), "2 Einträge");
    EXPECT_EQ(pane.Title(), "one/ vs. two/");
    EXPECT_EQ(pane.ShowSameAction()->text(), "&Gleiche Einträge zeigen");
}

// The variable parts of a message go into its translation as they are, whatever they hold.
TEST(GermanHostTexts, FixedPartsTranslatedVariablePartsKept) {
    // The cases fix how a text is matched. A known message has to match to its end, so "Diff
    // failed twice" stays as it is. Paragraphs are translated one by one, and an unknown one is
    // kept in English. A reason in parentheses is translated when it is the program's own, while
    // "Permission denied" passes through. A name such as "100%1%2.c" must not have its own
    // placeholders filled in when it is inserted.
    const struct {
        const char* name;
        const char* english;
        const char* german;
    } cases[] = {
        {"a reason after a name with parentheses",
         "Unable to open file /tmp/a (b).c (Permission denied)",
         "Datei /tmp/a (b).c kann nicht geöffnet werden (Permission denied)"},
        {"a reason of the program's own",
         "Unable to read file a.c (it changed while it was compared)",
         "Datei a.c kann nicht gelesen werden (sie wurde während des Vergleichs geändert)"},
        {"a folder's reading failure, not taken for a file's",
         "Unable to read folder /r/sub (Permission denied)",
         "Ordner /r/sub kann nicht gelesen werden (Permission denied)"},
        {"an entry's reading failure of the program's own",
         "Unable to read /r/l (a link to nothing)",
         "/r/l kann nicht gelesen werden (ein Link ohne Ziel)"},
        {"the parts in another order", "Unclosed conflict marker at line 7 of a.c",
         "Nicht geschlossener Konfliktmarker: a.c, Zeile 7"},
        {"a name that looks like a placeholder", "Second file name (100%1%2.c) does not exist",
         "Die zweite Datei (100%1%2.c) existiert nicht"},
        {"three names", "Not enough memory to merge a and b from base",
         "Nicht genug Speicher, um a und b aus base zusammenzuführen"},
        {"one conflict", "1 conflict is still unresolved.", "1 Konflikt ist noch ungelöst."},
        {"several conflicts", "12 conflicts are still unresolved.",
         "12 Konflikte sind noch ungelöst."},
        {"a question with a paragraph added",
         "Save merge output to /x/out.c?\n\n1 conflict is still unresolved.",
         "Ergebnis der Zusammenführung in /x/out.c speichern?\n\n1 Konflikt ist noch ungelöst."},
        {"a paragraph not known", "Save comparison output?\n\nSomething new",
         "Vergleichsergebnis speichern?\n\nSomething new"},
        {"a text not known", "Something new", "Something new"},
        {"a known text with more after it", "Diff failed twice", "Diff failed twice"},
        {"the command line", "Illegal command line option: -x",
         "Unzulässige Option auf der "
         "Befehlszeile: -x"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(HostText(c.english), QString::fromUtf8(c.german));
    }
}

// The messages that other layers name as constants, so that a change of their wording is
// noticed here and not only by a German user.
TEST(GermanHostTexts, TheNamedMessagesAreKnown) {
    for (const char* english : {kMergePatchMessage, kEditedPatchMessage, kTooFewFileNames}) {
        SCOPED_TRACE(english);
        // An unknown text comes back unchanged, so being different from the English is enough to
        // show that a translation was found.
        EXPECT_NE(HostText(english), QString::fromUtf8(english));
    }
}

// Scripts read what the batch program prints: a German locale changes none of it.
TEST(GermanBatch, BatchMessagesStayEnglish) {
    TempDir dir;
    const std::string second = dir.Write("b", "b\n");
    // Runs the real binary as a separate process. All three locale variables ask for German, so
    // none of them can leave the run in English by chance. Only the first file is absent, which
    // makes the expected message definite.
    const ProgramResult run = RunProgram(TOLVANE_BINARY, {"-n", dir.Path("missing"), second},
                                         {"LC_ALL=de_DE.UTF-8", "LANG=de_DE.UTF-8", "LANGUAGE=de"});
    EXPECT_EQ(run.exitCode, 127);
    // The whole error output is compared, so an additional line would fail the test as well.
    EXPECT_EQ(run.err, "tolvane: File name (" + dir.Path("missing") + ") does not exist\n");
}

}  // namespace
}  // namespace tolvane::testing
