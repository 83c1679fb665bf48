// Tabs: each comparison in a pane of its own. The tests open, switch and close tabs with the keys,
// run in one tab while working in another, and read back what the tab bar, the title, the bars and
// the saved files say.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QMimeData>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QUrl>

#include "support/DropFiles.h"
#include "support/GuiFixture.h"
#include "ui/CMyPropertySheet.h"
#include "ui/CommandIds.h"
#include "ui/ProgressDialog.h"
#include "ui/RecentMenu.h"
#include "ui/ResultsBar.h"
#include "ui/ViewSettings.h"
#include "view/QtStrings.h"

namespace tolvane::testing {
namespace {

class Tabs : public ActiveWindowTest {
protected:
    // A key as the user presses it in the current tab.
    void Key(int key, Qt::KeyboardModifiers modifiers = {}) {
        QWidget* target = frame->InEditMode() ? static_cast<QWidget*>(frame->EditView())
                                              : frame->View().viewport();
        QTest::keyClick(target, static_cast<Qt::Key>(key), modifiers);
    }
    QString TabText(int index) { return frame->Tabs().tabText(index); }
    int Current() { return frame->Tabs().currentIndex(); }
    ComparisonPane& PaneAt(int index) { return *qobject_cast<ComparisonPane*>(frame->Page(index)); }
    // A merge with one conflict in the current tab, named by prefix; the result is modified.
    void MergeHere(const std::string& prefix) {
        ASSERT_TRUE(frame->Document().RunMerge(
            false, false, false, false, dir.WriteLines(prefix + "-base", {"a", "b", "c"}),
            dir.WriteLines(prefix + "-first", {"a", "B1", "c"}),
            dir.WriteLines(prefix + "-second", {"a", "B2", "c"})));
    }
    void Drop(const std::vector<std::string>& paths) { testing::Drop(frame.get(), paths); }
    // Properties..., its settings page set by fill, then OK.
    void SetOptions(const std::function<void(CMyPropertySheet&)>& fill) {
        QTimer::singleShot(0, [&] {
            auto* sheet = qobject_cast<CMyPropertySheet*>(QApplication::activeModalWidget());
            ASSERT_NE(sheet, nullptr);
            sheet->findChild<QTabWidget*>("tabs")->setCurrentIndex(1);
            fill(*sheet);
            QTest::mouseClick(sheet->findChild<QPushButton*>("okButton"), Qt::LeftButton);
        });
        frame->Action(cmd::kProperties)->trigger();
        Activate();
    }
    // Two files of many lines, one line apart: their comparison runs long enough to work meanwhile.
    std::pair<std::string, std::string> BigPair() {
        std::vector<std::string> many;
        for (int i = 0; i < 200000; ++i)
            many.push_back(i % 3 ? "line " + std::to_string(i) : "}");
        const std::string a = dir.WriteLines("big-a", many);
        many[100000] = "changed";
        return {a, dir.WriteLines("big-b", many)};
    }
};

TEST_F(Tabs, NewTabsSwitchAndNameTheirFiles) {
    Diff({"1", "2"}, {"1", "3"});
    EXPECT_FALSE(frame->Tabs().tabBar()->isVisible()) << "one comparison shows no tab bar";
    Key(Qt::Key_T, Qt::ControlModifier);
    ASSERT_EQ(frame->TabCount(), 2);
    EXPECT_EQ(Current(), 1);
    EXPECT_TRUE(frame->Tabs().tabBar()->isVisible());
    EXPECT_EQ(TabText(0), "a vs b");
    EXPECT_EQ(TabText(1), "New Tab");
    EXPECT_EQ(frame->windowTitle(), "[*]Tolvane");
    EXPECT_FALSE(frame->Action(cmd::kSave)->isEnabled()) << "nothing to save in the new tab";
    EXPECT_EQ(frame->Results().lines->text(), "") << "the bar shows the new tab: no run yet";

    MergeHere("m");
    EXPECT_EQ(TabText(1), "merge of m-first and m-second*");
    EXPECT_EQ(frame->windowTitle(), "[*]merge of m-first and m-second - Tolvane");
    EXPECT_TRUE(frame->isWindowModified());
    EXPECT_EQ(frame->Results().conflicts->text(), "1");

    // Ctrl+Tab goes round to the first tab, Ctrl+Shift+Tab back; the bars follow.
    Key(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(Current(), 0);
    EXPECT_EQ(frame->windowTitle(), "[*]a vs b - Tolvane");
    EXPECT_FALSE(frame->isWindowModified());
    EXPECT_EQ(frame->Results().conflicts->text(), "N/A");
    EXPECT_EQ(frame->Results().unresolved->text(), "N/A");
    Key(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(Current(), 1);
    EXPECT_EQ(frame->Results().unresolved->text(), "1");

    // Edit mode is the tab's: the menus and toolbar follow the tab shown.
    SelectRows(1, 2);
    Key(Qt::Key_F2);
    ASSERT_TRUE(frame->InEditMode());
    EXPECT_EQ(frame->MainToolBar()->actions().size(), 2) << "the edit-mode toolbar";
    Key(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_FALSE(frame->InEditMode());
    EXPECT_GT(frame->MainToolBar()->actions().size(), 2);
    EXPECT_EQ(frame->menuBar()->actions().size(), 6) << "the main menus";
    EXPECT_TRUE(frame->Action(cmd::kNextDiff)->isEnabled());
    frame->Action(cmd::kNextTab)->trigger();
    EXPECT_TRUE(frame->InEditMode());
    EXPECT_EQ(frame->MainToolBar()->actions().size(), 2);
    EXPECT_FALSE(frame->Action(cmd::kNextDiff)->isEnabled());
    frame->Action(cmd::kDiscardEdits)->trigger();
}

// Diff..., Merge..., a drop and a recent comparison keep the result shown and open a tab of their
// own, asking nothing; a dialog cancelled opens none. With the setting off the result is replaced,
// after the close question.
TEST_F(Tabs, RunsOpenANewTabWhenTheCurrentOneHoldsAResult) {
    const std::string p = dir.WriteLines("p", {"1"});
    const std::string q = dir.WriteLines("q", {"2"});
    const std::string r = dir.WriteLines("r", {"3"});
    host.diffDialog = [&](DiffFilesState& state) {
        state.firstName = p;
        state.secondName = q;
        return true;
    };
    host.mergeDialog = [&](MergeFilesState& state) {
        state.predecessorName = p;
        state.firstName = q;
        state.secondName = r;
        return true;
    };
    struct Case {
        const char* name;
        std::function<void()> act;
        QString tab;
    };
    const std::vector<Case> cases = {
        {"Diff... (Ctrl+D)", [&] { Key(Qt::Key_D, Qt::ControlModifier); }, "p vs q"},
        {"Merge... (Ctrl+M)", [&] { Key(Qt::Key_M, Qt::ControlModifier); }, "merge of q and r*"},
        {"a drop",
         [&] {
             Drop({q, r});
         },
         "q vs r"},
        {"a recent comparison",
         [&] {
             const auto& runs = frame->Recent().List().Entries();
             for (std::size_t k = 0; k < runs.size(); ++k) {
                 if (runs[k].names == std::vector<std::string>{p, q})
                     frame->Recent().Item(static_cast<int>(k))->trigger();
             }
         },
         "p vs q"},
    };
    ASSERT_TRUE(doc->RunDiff(false, false, false, false, p, q));  // among the recent ones
    MergeHere("m");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host.questions.clear();
        c.act();
        ASSERT_EQ(frame->TabCount(), 2) << (host.messages.empty() ? "" : host.messages.back());
        EXPECT_EQ(TabText(1), c.tab);
        EXPECT_EQ(TabText(0), "merge of m-first and m-second*") << "the first tab's result stays";
        EXPECT_TRUE(host.questions.empty());
        host.answers = {Answer::No};
        Key(Qt::Key_W, Qt::ControlModifier);
        EXPECT_EQ(frame->TabCount(), 1);
    }

    auto cancelled = [](DiffFilesState&) { return false; };
    host.diffDialog = cancelled;
    Key(Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(frame->TabCount(), 1) << "a dialog cancelled opens no tab";
    EXPECT_EQ(TabText(0), "merge of m-first and m-second*");

    SetOptions([](CMyPropertySheet& sheet) {
        auto* box = sheet.findChild<QCheckBox*>("newTabBox");
        EXPECT_TRUE(box->isChecked()) << "on unless the settings say otherwise";
        EXPECT_EQ(box->text(), "Open new comparisons in a tab of their own:");
        QTest::mouseClick(box, Qt::LeftButton);
    });
    EXPECT_FALSE(ReadOpenInNewTab(*settings_)) << "stored";
    host.answers = {Answer::No};
    Drop({q, r});
    EXPECT_EQ(frame->TabCount(), 1);
    EXPECT_EQ(TabText(0), "q vs r");
    ASSERT_EQ(host.questions.size(), 1u) << "the close question of the result replaced";
}

TEST_F(Tabs, CloseTabAsksAndTheLastTabLeavesAnEmptyOne) {
    MergeHere("m");
    Key(Qt::Key_T, Qt::ControlModifier);
    Key(Qt::Key_W, Qt::ControlModifier);
    EXPECT_EQ(frame->TabCount(), 1) << "an empty tab closes without a question";
    Key(Qt::Key_T, Qt::ControlModifier);
    QTabBar* bar = frame->Tabs().tabBar();
    const auto side = static_cast<QTabBar::ButtonPosition>(
        bar->style()->styleHint(QStyle::SH_TabBar_CloseButtonPosition, nullptr, bar));
    QTest::mouseClick(bar->tabButton(1, side), Qt::LeftButton);
    EXPECT_EQ(frame->TabCount(), 1) << "closed by its button";
    EXPECT_TRUE(host.questions.empty());

    host.answers = {Answer::Cancel};
    Key(Qt::Key_W, Qt::ControlModifier);
    ASSERT_EQ(host.questions.size(), 1u);
    EXPECT_EQ(host.questions[0], "Save merge output?\n\n1 conflict is still unresolved.");
    EXPECT_EQ(TabText(0), "merge of m-first and m-second*") << "kept";

    host.answers = {Answer::No};
    Key(Qt::Key_W, Qt::ControlModifier);
    EXPECT_EQ(host.questions.size(), 2u);
    ASSERT_EQ(frame->TabCount(), 1);
    EXPECT_EQ(TabText(0), "New Tab");
    EXPECT_FALSE(frame->Action(cmd::kSave)->isEnabled());
    EXPECT_EQ(frame->Results().lines->text(), "");
    doc = &frame->Document();
}

// The font, the colours, the tab spacing and the switches are the window's: what the options
// sheet sets in one tab holds in every tab, and in a tab opened later; line numbers turned on in
// one show in all.
TEST_F(Tabs, SettingsAreSharedByEveryTab) {
    Diff({"\tx"}, {"\ty"});
    Key(Qt::Key_T, Qt::ControlModifier);
    EXPECT_EQ(frame->View().Font(), PaneAt(0).View().Font());
    // A desktop turned dark: every tab takes the dark set (no colour is stored yet).
    const QPalette light = frame->palette();
    QPalette dark = light;
    dark.setColor(QPalette::Window, QColor(40, 40, 40));
    dark.setColor(QPalette::WindowText, QColor(230, 230, 230));
    frame->setPalette(dark);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(PaneAt(i).Document().colors, DefaultColors(false, true));
    }
    frame->setPalette(light);

    SetOptions([](CMyPropertySheet& sheet) {
        auto* spacing = sheet.findChild<QComboBox*>("tabSpacingBox");
        spacing->lineEdit()->selectAll();
        QTest::keyClicks(spacing->lineEdit(), "3");
        sheet.findChild<QCheckBox*>("caseBox")->setChecked(true);
    });
    Key(Qt::Key_T, Qt::ControlModifier);
    ASSERT_EQ(frame->TabCount(), 3);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(PaneAt(i).Document().tabSpacing, 3);
        EXPECT_TRUE(PaneAt(i).Document().options.switches.ignoreCase);
        EXPECT_EQ(PaneAt(i).View().Font(), PaneAt(0).View().Font());
    }
    const QImage before = PaneAt(0).View().viewport()->grab().toImage();
    frame->Action(cmd::kLineNumbers)->trigger();
    Key(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(Current(), 0);
    EXPECT_TRUE(frame->Action(cmd::kLineNumbers)->isChecked());
    EXPECT_NE(Grab(), before) << "the first tab shows its line numbers";
}

// Three tabs: while a long comparison runs in the second, the merge of the first is worked and
// saved; the window stays while the run goes on. Closing the window then asks the modified tabs
// in order, and the one kept open keeps it open.
TEST_F(Tabs, WorkAndSaveAMergeInOneTabWhileAnotherRunsAndCloseInOrder) {
    MergeHere("one");
    const std::string out1 = dir.Path("out1");
    doc->SetOutputFile(out1);
    host.saveDialog = [](SaveResultState&) { return false; };
    Key(Qt::Key_T, Qt::ControlModifier);
    ComparisonPane& running = PaneAt(1);
    Key(Qt::Key_T, Qt::ControlModifier);
    MergeHere("three");
    const std::string out3 = dir.Path("out3");
    frame->Document().SetOutputFile(out3);
    EXPECT_EQ(TabText(2), "out3 (merge of three-first and three-second)*");

    const auto [a, b] = BigPair();
    host.diffDialog = [&](DiffFilesState& state) {
        state.firstName = a;
        state.secondName = b;
        return true;
    };
    bool worked = false;
    QTimer::singleShot(0, [&] {
        ASSERT_TRUE(running.Busy());
        auto* progress = running.findChild<ProgressDialog*>();
        ASSERT_TRUE(progress && progress->isVisible());
        // The running tab stays, and so does the window; its keys go to the progress window.
        frame->Tabs().setCurrentIndex(0);
        frame->Tabs().setCurrentIndex(1);
        EXPECT_EQ(QApplication::focusWidget(), progress);
        EXPECT_FALSE(frame->Action(cmd::kCloseTab)->isEnabled());
        frame->Action(cmd::kCloseTab)->trigger();
        frame->close();
        EXPECT_EQ(frame->TabCount(), 3);
        EXPECT_TRUE(frame->isVisible());
        EXPECT_TRUE(host.questions.empty());
        // The first tab works as ever: its conflict chosen and the merge saved.
        frame->Tabs().setCurrentIndex(0);
        EXPECT_TRUE(View().isEnabled());
        Key(Qt::Key_F8);
        Key(Qt::Key_2, Qt::AltModifier);
        Key(Qt::Key_S, Qt::ControlModifier);
        EXPECT_EQ(ReadFile(out1), "a\nB2\nc\n");
        EXPECT_EQ(TabText(0), "out1 (merge of one-first and one-second)");
        EXPECT_TRUE(running.Busy()) << "the run goes on";
        Key(Qt::Key_Z, Qt::ControlModifier);  // modified again
        worked = true;
    });
    frame->Tabs().setCurrentIndex(1);
    Key(Qt::Key_D, Qt::ControlModifier);
    ASSERT_TRUE(worked);
    EXPECT_FALSE(running.Busy());
    EXPECT_EQ(TabText(1), "big-a vs big-b");
    EXPECT_EQ(running.Results()->differences, "1");
    EXPECT_EQ(Current(), 0) << "the user stayed in the first tab";

    // The first tab kept open keeps the window open; the third is not asked.
    host.answers = {Answer::Cancel};
    frame->close();
    ASSERT_EQ(host.questions.size(), 1u);
    EXPECT_NE(host.questions[0].find(out1), std::string::npos) << host.questions[0];
    EXPECT_TRUE(frame->isVisible());

    // Then the first let go, the third saved: in tab order, each shown as it is asked.
    host.questions.clear();
    host.answers = {Answer::No, Answer::Yes};
    host.conflictSaves = {ConflictSave::AsShown};
    std::vector<int> shownWhenAsked;
    QObject::connect(&frame->Tabs(), &QTabWidget::currentChanged,
                     [&](int index) { shownWhenAsked.push_back(index); });
    frame->close();
    ASSERT_EQ(host.questions.size(), 2u);
    EXPECT_NE(host.questions[0].find(out1), std::string::npos) << host.questions[0];
    EXPECT_NE(host.questions[1].find(out3), std::string::npos) << host.questions[1];
    EXPECT_EQ(shownWhenAsked, std::vector<int>{2}) << "the first was current already";
    EXPECT_FALSE(frame->isVisible());
    EXPECT_EQ(ReadFile(out3), "a\nB1\nB2\nc\n");
}

// A comparison started in a new tab while another runs: the first waits for it, and both results
// are whole.
TEST_F(Tabs, ARunStartedWhileAnotherGoesOnFinishesBoth) {
    const auto [a, b] = BigPair();
    host.diffDialog = [&](DiffFilesState& state) {
        state.firstName = a;
        state.secondName = b;
        return true;
    };
    bool started = false;
    QTimer::singleShot(0, [&] {
        ASSERT_TRUE(PaneAt(0).Busy());
        Key(Qt::Key_D, Qt::ControlModifier);  // the current tab runs: a tab of its own
        started = true;
    });
    Key(Qt::Key_D, Qt::ControlModifier);
    ASSERT_TRUE(started);
    ASSERT_EQ(frame->TabCount(), 2);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(PaneAt(i).Busy());
        EXPECT_EQ(PaneAt(i).Results()->differences, "1");
        EXPECT_EQ(TabText(i), "big-a vs big-b");
    }
}

}  // namespace
}  // namespace tolvane::testing
