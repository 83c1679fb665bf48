// The keyboard's way through the main window: a mnemonic on every menu and item, unique where
// they stand together, Alt and a menu's letter opening it, and the keys of the everyday commands.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>

#include "document/ResultLine.h"
#include "support/GuiFixture.h"
#include "support/Mnemonics.h"
#include "ui/ActionTable.h"
#include "ui/CommandIds.h"

namespace tolvane::testing {
namespace {

// Builds on the fixture for an active window, since Qt delivers shortcuts and menu mnemonics to
// the active window.
class MenusAndKeys : public ActiveWindowTest {
protected:
    // Lets pending events run first, so that a menu just asked for is up. Returns null if no popup
    // is open or the popup is not a menu.
    QMenu* OpenMenu() {
        QApplication::processEvents();
        return qobject_cast<QMenu*>(QApplication::activePopupWidget());
    }
};

TEST_F(MenusAndKeys, EveryMenuAndItemHasAMnemonicOfItsOwn) {
    Diff({"a", "b"}, {"a", "c"});
    ExpectMenuBarMnemonics(*frame, "main");
    ExpectContextMenuMnemonics(*frame);

    // Edit mode is checked separately, so its menu bar must keep the mnemonics unique as well. The
    // two rows are "b" and "c".
    SelectRows(1, 2);
    QTest::keyClick(View().viewport(), Qt::Key_F2);
    ASSERT_TRUE(frame->InEditMode());
    ExpectMenuBarMnemonics(*frame, "edit mode");
    frame->Pane().OnDiscardEdits();
}

TEST_F(MenusAndKeys, AltAndAMenusLetterOpensIt) {
    // The titles include the ampersand, since title() returns the text with its mnemonic marker.
    const struct {
        Qt::Key key;
        const char* title;
    } cases[] = {{Qt::Key_F, "&File"},       {Qt::Key_E, "&Edit"},    {Qt::Key_V, "&View"},
                 {Qt::Key_O, "&Operations"}, {Qt::Key_S, "&Special"}, {Qt::Key_H, "&Help"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        QTest::keyClick(frame.get(), c.key, Qt::AltModifier);
        QMenu* open = OpenMenu();
        ASSERT_NE(open, nullptr) << "no menu opened";
        EXPECT_EQ(open->title(), c.title);
        // Left open, this menu could be returned by OpenMenu() in the next round and hide that a
        // letter opened nothing.
        open->close();
    }
}

TEST_F(MenusAndKeys, EverydayCommandsHaveKeys) {
    Diff({"a", "b", "c"}, {"a", "B", "c"});
    QTest::keyClick(View().viewport(), Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(host.diffDialogs, 1) << "Ctrl+D: Diff...";
    QTest::keyClick(View().viewport(), Qt::Key_M, Qt::ControlModifier);
    EXPECT_EQ(host.mergeDialogs, 1) << "Ctrl+M: Merge...";

    SelectRows(1, 1);  // the first file's "b", left out of the output
    ASSERT_TRUE(IsExcluded(doc->DisplayAttribute(1, true)));
    // Includes the excluded line, which also changes the output. That is why quitting at the end
    // has something to ask about.
    QTest::keyClick(View().viewport(), Qt::Key_I, Qt::ControlModifier);
    EXPECT_FALSE(IsExcluded(doc->DisplayAttribute(1, true))) << "Ctrl+I: Include/Exclude";

    QTest::keyClick(View().viewport(), Qt::Key_B, Qt::ControlModifier);
    EXPECT_EQ(View().GetDrawingMode(), DrawingMode::SideBySide) << "Ctrl+B: Side by Side";
    EXPECT_TRUE(frame->Action(cmd::kSideBySide)->isChecked());
    // Leaves side by side again before rows are selected by number. The rows are then a, b, B, c,
    // so 1 and 2 are the two versions of the changed line.
    frame->Action(cmd::kColorByType)->trigger();

    SelectRows(1, 2);
    QTest::keyClick(View().viewport(), Qt::Key_F2);
    ASSERT_TRUE(frame->InEditMode()) << "F2: Edit Selection";
    EXPECT_EQ(frame->EditView()->toPlainText(), "b\nB\n");
    EXPECT_FALSE(frame->Action(cmd::kEditSelection)->isEnabled()) << "not again while editing";
    EXPECT_FALSE(frame->Action(cmd::kIncludeExclude)->isEnabled());
    // Ends edit mode with nothing typed, so the quit below deals with the included line alone.
    frame->Pane().OnDiscardEdits();

    EXPECT_EQ(frame->Action(cmd::kExit)->text(), "&Quit");
    host.answers = {Answer::No};  // the Include/Exclude above is not to be saved
    QTest::keyClick(View().viewport(), Qt::Key_Q, Qt::ControlModifier);
    EXPECT_FALSE(frame->isVisible()) << "Ctrl+Q: Quit";
    // One question in the whole test: neither opening the dialogs nor discarding the edit buffer
    // asked anything.
    EXPECT_EQ(host.questions.size(), 1u);
}

}  // namespace
}  // namespace tolvane::testing
