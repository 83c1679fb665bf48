// The main window's title names what is shown and whether it is modified.
#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QWindow>
#include <filesystem>

#include "support/GuiFixture.h"

namespace tolvane::testing {
namespace {

class WindowTitle : public ActiveWindowTest {
protected:
    // The title as the window system is given it, the "*" of a modified result put in.
    QString Title() { return frame->windowHandle()->title(); }
};

TEST_F(WindowTitle, NamesTheFilesShownAndMarksAModifiedResult) {
    EXPECT_EQ(Title(), "Tolvane") << "nothing shown yet";

    Diff({"a", "b"}, {"a", "c"});
    EXPECT_EQ(Title(), "a vs b - Tolvane");
    SelectRows(1, 1);
    QTest::keyClick(View().viewport(), Qt::Key_I, Qt::ControlModifier);
    EXPECT_EQ(Title(), "*a vs b - Tolvane") << "an Include/Exclude";
    QTest::keyClick(View().viewport(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Title(), "a vs b - Tolvane") << "undone to the state last saved";

    Merge({"x"}, {"x", "1"}, {"x", "2"});
    EXPECT_EQ(Title(), "*merge of first and second - Tolvane")
        << "a merge is unsaved work from the start";
    host.saveDialog = [&](SaveResultState& state) {
        state.fileName = dir.Path("out.txt");
        return true;
    };
    host.conflictSaves = {ConflictSave::AsShown};  // save with the conflict left
    QTest::keyClick(View().viewport(), Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(std::filesystem::exists(dir.Path("out.txt")));
    EXPECT_EQ(Title(), "out.txt (merge of first and second) - Tolvane");

    SelectRows(0, 0);
    QTest::keyClick(View().viewport(), Qt::Key_F2);
    ASSERT_TRUE(frame->InEditMode());
    QTest::keyClicks(frame->EditView(), "typed");
    EXPECT_EQ(Title(), "*out.txt (merge of first and second) - Tolvane") << "typing in edit mode";
    frame->Pane().OnDiscardEdits();
}

// Two files of the same name are told apart by their folders.
TEST_F(WindowTitle, FilesOfOneNameShowTheirFolders) {
    std::filesystem::create_directories(dir.Path("old"));
    std::filesystem::create_directories(dir.Path("new"));
    ASSERT_TRUE(doc->RunDiff(false, false, false, false, dir.WriteLines("old/main.c", {"a"}),
                             dir.WriteLines("new/main.c", {"b"})));
    EXPECT_EQ(Title(), "old/main.c vs new/main.c - Tolvane");
}

}  // namespace
}  // namespace tolvane::testing
