// The folder pane, driven with real keys and clicks on the offscreen platform; what it shows is
// read back from the tree view's rows as the view lays them out.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>

#include <filesystem>
#include <memory>

#include "app/BatchRun.h"
#include "document/SideChoice.h"
#include "support/GitRepo.h"
#include "support/GuiFixture.h"
#include "support/RecordingHost.h"
#include "support/TempDir.h"
#include "ui/CMainFrame.h"
#include "ui/CommandIds.h"
#include "ui/ComparisonPane.h"
#include "ui/FolderPane.h"
#include "ui/FolderScanWorker.h"
#include "ui/FolderStatusBar.h"
#include "ui/FolderTabs.h"
#include "ui/FolderTreeModel.h"
#include "ui/RecentMenu.h"

namespace tolvane::testing {
namespace {

namespace fs = std::filesystem;

// Writes files (a name ending in "/" is a folder) under a side's folder in dir.
std::string MakeSide(const TempDir& dir, const std::string& side,
                     const std::vector<std::pair<std::string, std::string>>& files) {
    // Made even when the list of files is empty, so that a side is always an existing folder.
    fs::create_directories(dir.Path(side));
    for (const auto& [name, bytes] : files) {
        if (name.back() == '/') {
            // The bytes given for a folder entry are ignored.
            fs::create_directories(dir.Path(side + "/" + name));
        } else {
            // Write does not make folders, so a name such as sub/inner.txt needs its parent made
            // first.
            fs::create_directories(fs::path(dir.Path(side + "/" + name)).parent_path());
            dir.Write(side + "/" + name, bytes);
        }
    }
    return dir.Path(side);
}

// Every row the view lays out, open folders' rows under them, as "path|status".
std::vector<std::string> ShownRows(QTreeView& tree) {
    // Lets pending events run first, so the rows are read after the view has caught up with its
    // model.
    QApplication::processEvents();
    std::vector<std::string> rows;
    // Starts at the row in the top left corner and follows the view's own order, so children of
    // closed folders and filtered rows are left out. An empty view gives an invalid index and thus
    // an empty list. Rows scrolled off the top would be missed.
    for (QModelIndex index = tree.indexAt(QPoint(1, 1)); index.isValid();
         index = tree.indexBelow(index)) {
        std::string path = index.data().toString().toStdString();
        // Builds the path from the row upwards: inner.txt gains its parent's name and becomes
        // sub/inner.txt.
        for (QModelIndex up = index.parent(); up.isValid(); up = up.parent())
            path = up.data().toString().toStdString() + "/" + path;
        rows.push_back(
            path + "|" +
            index.siblingAtColumn(FolderTreeModel::kStatusColumn).data().toString().toStdString());
    }
    return rows;
}

// Holds one pane over folders built in a temporary folder. A test makes its sides first, then
// calls Open, which returns when the scan has ended; from then on keys and clicks go to the tree,
// and the rows, buttons and recorded openings are read back.
class FolderPaneTest : public ::testing::Test {
protected:
    std::string Side(const std::string& side,
                     const std::vector<std::pair<std::string, std::string>>& files) {
        return MakeSide(dir, side, files);
    }

    // A pane on the roots, shown, with its scan ended.
    void Open(const std::vector<std::string>& roots) {
        pane = std::make_unique<FolderPane>(roots, FolderRules{});
        // Opening a row only records the names the pane hands out, so these tests need no
        // comparison window.
        pane->openComparison = [this](const std::vector<std::string>& names) {
            opened.push_back(names);
        };
        pane->resize(900, 500);
        pane->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(pane.get()));
        WaitForScan();
        // Key events depend on an active window and on the focus, so both are settled before a
        // test sends its first key.
        pane->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(pane.get()));
        pane->Tree().setFocus();
    }
    void WaitForScan() {
        // Waits at most ten seconds while events keep running. The extra round afterwards lets
        // whatever the end of the scan posted reach the view.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !pane->Scanning(); }, 10000));
        QApplication::processEvents();
    }

    std::vector<std::string> Rows() { return ShownRows(pane->Tree()); }
    // Gives the bare name without its folders, so inner.txt and not sub/inner.txt; empty when no
    // row is current.
    std::string Current() {
        const QModelIndex index = pane->Tree().currentIndex();
        return index.isValid() ? index.siblingAtColumn(0).data().toString().toStdString() : "";
    }
    void Key(int key, Qt::KeyboardModifiers modifiers = {}) {
        QTest::keyClick(&pane->Tree(), static_cast<Qt::Key>(key), modifiers);
    }
    // The row's centre in the view, for clicks.
    QPoint RowPoint(const std::string& name) {
        // Finds only rows that are laid out. A name inside a closed folder or hidden by a filter
        // counts as a failure, and the null point returned lets the test run on.
        QTreeView& tree = pane->Tree();
        for (QModelIndex index = tree.indexAt(QPoint(1, 1)); index.isValid();
             index = tree.indexBelow(index)) {
            if (index.data().toString().toStdString() == name)
                return tree.visualRect(index).center();
        }
        ADD_FAILURE() << "no row " << name;
        return {};
    }
    // A double click as the window system sends it: a press and release, then the second press.
    void DoubleClick(const std::string& name) {
        QWidget* viewport = pane->Tree().viewport();
        const QPoint at = RowPoint(name);
        QTest::mouseClick(viewport, Qt::LeftButton, {}, at);
        QTest::mouseDClick(viewport, Qt::LeftButton, {}, at);
    }
    QString ButtonText(FolderRowGroup group) { return pane->Bar().GroupButton(group)->text(); }

    // Two folders with an entry of every status; "sub" is on both sides, the same but for one file.
    void TwoFolders() {
        // Ten entries across both sides: ends.txt differs only in its line ends, kind is a file on
        // one side and a folder on the other, and gone with its file exists only in the first. The
        // counts expected in the tests follow from this table, so a new entry here changes them.
        first = Side("first", {{"same.txt", "a\n"},
                               {"changed.txt", "one\n"},
                               {"ends.txt", "x\r\n"},
                               {"gone/", ""},
                               {"gone/inside.txt", "g\n"},
                               {"kind", "file\n"},
                               {"sub/inner.txt", "old\n"},
                               {"sub/same.txt", "s\n"}});
        second = Side("second", {{"same.txt", "a\n"},
                                 {"changed.txt", "two\n"},
                                 {"ends.txt", "x\n"},
                                 {"kind/", ""},
                                 {"new.txt", "n\n"},
                                 {"sub/inner.txt", "new\n"},
                                 {"sub/same.txt", "s\n"}});
    }

    // Declared before the pane, so it is destroyed after it: the pane is gone before its folders
    // are removed.
    TempDir dir;
    std::string first;
    std::string second;
    std::unique_ptr<FolderPane> pane;
    std::vector<std::vector<std::string>> opened;
};

TEST_F(FolderPaneTest, ShowsTheDifferencesAndTheFoldersThatHoldThem) {
    TwoFolders();
    Open({first, second});
    const std::vector<std::string> differences = {
        "changed.txt|Changed",    "gone|Only in first", "kind|File against folder",
        "new.txt|Only in second", "sub|Same",           "sub/inner.txt|Changed"};
    EXPECT_EQ(Rows(), differences) << "the same entries are hidden, the folder holding one is not";
    // The two are changed.txt and sub/inner.txt; the folder sub itself has the status Same.
    EXPECT_EQ(ButtonText(FolderRowGroup::Changed), "Changed: 2");
    // Only the folder gone is counted, not the file inside it as well.
    EXPECT_EQ(ButtonText(FolderRowGroup::OnlyFirst), "Only in first: 1");
    // These are ends.txt, same.txt, sub and sub/same.txt.
    EXPECT_EQ(ButtonText(FolderRowGroup::Same), "Same: 4") << "line ends are no difference";
    EXPECT_FALSE(pane->Bar().GroupButton(FolderRowGroup::Conflict)->isVisible());
    // The total takes in entries that no row shows, such as those that are the same and
    // gone/inside.txt.
    EXPECT_EQ(pane->Bar().ProgressLabel()->text(), "10 entries");
    EXPECT_FALSE(pane->Bar().CancelButton()->isVisible());

    // A side's size, and a folder's none.
    QTreeView& tree = pane->Tree();
    const QModelIndex changed = tree.indexAt(RowPoint("changed.txt"));
    // The first side holds "one" and a line feed, which makes 4 bytes.
    EXPECT_EQ(changed.siblingAtColumn(FolderTreeModel::kFirstSideColumn).data().toString(), "4");
    EXPECT_EQ(tree.model()->headerData(FolderTreeModel::kFirstSideColumn + 2, Qt::Horizontal),
              "Second size");
    EXPECT_EQ(tree.indexAt(RowPoint("sub")).siblingAtColumn(2).data().toString(), "");

    // The key is a toggle: the first press adds the rows that are the same, the second must bring
    // back exactly the earlier list.
    Key(Qt::Key_H, Qt::ControlModifier);
    EXPECT_TRUE(pane->ShowSameAction()->isChecked());
    const std::vector<std::string> everything = {
        "changed.txt|Changed",    "ends.txt|Same", "gone|Only in first", "kind|File against folder",
        "new.txt|Only in second", "same.txt|Same", "sub|Same",           "sub/inner.txt|Changed",
        "sub/same.txt|Same"};
    EXPECT_EQ(Rows(), everything);
    Key(Qt::Key_H, Qt::ControlModifier);
    EXPECT_EQ(Rows(), differences);

    // A folder on one side only stays closed and holds its entries, which its row counts for.
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, RowPoint("gone"));
    Key(Qt::Key_Right);
    // The opened folder is the second row, so its only child comes third.
    EXPECT_EQ(Rows()[2], "gone/inside.txt|Only in first");
    // Opening the folder brings its file into view but must not add it to the count.
    EXPECT_EQ(ButtonText(FolderRowGroup::OnlyFirst), "Only in first: 1");
    Key(Qt::Key_Left);

    // Folders open and close.
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, RowPoint("sub"));
    // The folder sub sorts last, so the last row tells whether it is open: the folder itself when
    // closed, its changed file when open.
    Key(Qt::Key_Left);
    EXPECT_EQ(Rows().back(), "sub|Same");
    Key(Qt::Key_Right);
    EXPECT_EQ(Rows().back(), "sub/inner.txt|Changed");
}

TEST_F(FolderPaneTest, TheBarFiltersByTheGroupClicked) {
    TwoFolders();
    Open({first, second});
    QToolButton* onlyFirst = pane->Bar().GroupButton(FolderRowGroup::OnlyFirst);
    QTest::mouseClick(onlyFirst, Qt::LeftButton);
    // The file inside gone has the same status but is not listed, because its folder is closed.
    EXPECT_EQ(Rows(), std::vector<std::string>{"gone|Only in first"});
    EXPECT_TRUE(onlyFirst->isChecked());

    QToolButton* changed = pane->Bar().GroupButton(FolderRowGroup::Changed);
    QTest::mouseClick(changed, Qt::LeftButton);
    // The folder sub is the same on both sides, yet its row has to stay, since a matching row
    // hangs under it.
    EXPECT_EQ(Rows(), (std::vector<std::string>{"changed.txt|Changed", "sub|Same",
                                                "sub/inner.txt|Changed"}));
    EXPECT_FALSE(onlyFirst->isChecked()) << "one group at a time";

    QToolButton* same = pane->Bar().GroupButton(FolderRowGroup::Same);
    QTest::mouseClick(same, Qt::LeftButton);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"ends.txt|Same", "same.txt|Same", "sub|Same",
                                                "sub/same.txt|Same"}));

    QTest::mouseClick(same, Qt::LeftButton);
    // The default view has six rows: five differences and the folder sub that holds the last of
    // them.
    EXPECT_EQ(Rows().size(), 6u) << "a second click shows the default again";
}

TEST_F(FolderPaneTest, F7AndShiftF7StepThroughTheDifferences) {
    TwoFolders();
    Open({first, second});
    std::vector<std::string> stepped;
    // Six rows are shown, but sub is the same on both sides, so five steps visit every difference.
    for (int i = 0; i < 5; ++i) {
        Key(Qt::Key_F7);
        stepped.push_back(Current());
    }
    EXPECT_EQ(stepped,
              (std::vector<std::string>{"changed.txt", "gone", "kind", "new.txt", "inner.txt"}))
        << "the folder that is the same is stepped over";
    Key(Qt::Key_F7);
    EXPECT_EQ(Current(), "inner.txt") << "none after the last";
    Key(Qt::Key_F7, Qt::ShiftModifier);
    EXPECT_EQ(Current(), "new.txt");

    // Into a closed folder, which opens.
    QTest::mouseClick(pane->Tree().viewport(), Qt::LeftButton, {}, RowPoint("sub"));
    Key(Qt::Key_Left);
    Key(Qt::Key_F7);
    EXPECT_EQ(Current(), "inner.txt");
    // The current row's parent is sub, which was closed just before the key.
    EXPECT_TRUE(pane->Tree().isExpanded(pane->Tree().currentIndex().parent()));
}

TEST_F(FolderPaneTest, EnterAndDoubleClickOpenARowsFiles) {
    TwoFolders();
    Open({first, second});
    QTreeView& tree = pane->Tree();
    // The two ways of opening are tried on different rows, so the recorded list shows that each
    // worked once and in which order.
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, RowPoint("changed.txt"));
    Key(Qt::Key_Return);
    DoubleClick("new.txt");
    const std::vector<std::vector<std::string>> expected = {
        {first + "/changed.txt", second + "/changed.txt"}, {"/dev/null", second + "/new.txt"}};
    // new.txt has no first side, and /dev/null takes its place so that the comparison still gets
    // two names.
    EXPECT_EQ(opened, expected) << "a side without the file stands as an empty one";

    // A folder opens and closes; a file against a folder has nothing to open.
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, RowPoint("sub"));
    // The folder is open to begin with, so Return closes it and the double click opens it again.
    Key(Qt::Key_Return);
    EXPECT_FALSE(tree.isExpanded(tree.currentIndex()));
    DoubleClick("sub");
    EXPECT_TRUE(tree.isExpanded(tree.indexAt(RowPoint("sub"))));
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, RowPoint("kind"));
    Key(Qt::Key_Return);
    // Still the two openings from before: neither the folder nor the file against a folder added
    // one.
    EXPECT_EQ(opened.size(), 2u);
}

TEST_F(FolderPaneTest, AFileSavedFromThePaneUpdatesItsRow) {
    TwoFolders();
    Open({first, second});
    QTest::mouseClick(pane->Tree().viewport(), Qt::LeftButton, {}, RowPoint("changed.txt"));
    Key(Qt::Key_Return);
    ASSERT_EQ(opened.size(), 1u);

    // Saved as a save writes it: a new file put in the old one's place.
    dir.Write("second/changed.txt.new", "one\n");
    // The rename puts a different file under the same name, so the change has to be noticed for
    // the name and not only for the file that was there before.
    fs::rename(dir.Path("second/changed.txt.new"), dir.Path("second/changed.txt"));
    // Nothing asks for a new scan here; the wait is for the pane to notice by itself, for up to
    // five seconds.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return ButtonText(FolderRowGroup::Changed) == "Changed: 1"; }, 5000));
    // One entry moved from Changed to Same, which had 4 before.
    EXPECT_EQ(ButtonText(FolderRowGroup::Same), "Same: 5");
    EXPECT_EQ(Rows().front(), "gone|Only in first") << "now the same, the row is hidden";

    // And again, once more changed.
    dir.Write("second/changed.txt", "three\n");
    // This time the file is written in place rather than replaced, after one replacement has
    // already been noticed.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return ButtonText(FolderRowGroup::Changed) == "Changed: 2"; }, 5000));
    EXPECT_EQ(Rows().front(), "changed.txt|Changed");
}

TEST_F(FolderPaneTest, F5ScansAgain) {
    TwoFolders();
    Open({first, second});
    // The new text is as long as the old one, 2 bytes, so the rescan has to find the change in the
    // contents and not in the size.
    dir.Write("second/same.txt", "b\n");
    fs::remove_all(dir.Path("first/gone"));
    Key(Qt::Key_F5);
    WaitForScan();
    // The folder removed from its only side has no row any more, and same.txt moves from hidden to
    // shown.
    EXPECT_EQ(Rows(), (std::vector<std::string>{"changed.txt|Changed", "kind|File against folder",
                                                "new.txt|Only in second", "same.txt|Changed",
                                                "sub|Same", "sub/inner.txt|Changed"}));
}

TEST_F(FolderPaneTest, ThreeFoldersShowWhoChangedWhatAndOpenTheMerge) {
    // Each name stands for one outcome measured against the base: the same change on both sides,
    // different changes, a change in the first only, a deletion in the second, no change, and an
    // addition in the first.
    const std::string base = Side("base", {{"both.txt", "b\n"},
                                           {"conflict.txt", "b\n"},
                                           {"mine.txt", "b\n"},
                                           {"theirs.txt", "b\n"},
                                           {"untouched.txt", "b\n"}});
    first = Side("first", {{"both.txt", "x\n"},
                           {"conflict.txt", "1\n"},
                           {"mine.txt", "1\n"},
                           {"theirs.txt", "b\n"},
                           {"untouched.txt", "b\n"},
                           {"added.txt", "a\n"}});
    second = Side("second", {{"both.txt", "x\n"},
                             {"conflict.txt", "2\n"},
                             {"mine.txt", "b\n"},
                             {"untouched.txt", "b\n"}});
    Open({base, first, second});
    // Five rows for six names, because untouched.txt equals its base on both sides and is hidden.
    EXPECT_EQ(Rows(),
              (std::vector<std::string>{"added.txt|First: added", "both.txt|Both alike: changed",
                                        "conflict.txt|Conflict: changed", "mine.txt|First: changed",
                                        "theirs.txt|Second: deleted"}));
    EXPECT_EQ(ButtonText(FolderRowGroup::Conflict), "Conflicts: 1");
    // With three folders the statuses say who made the change, so the plain two-folder group has
    // no button.
    EXPECT_FALSE(pane->Bar().GroupButton(FolderRowGroup::Changed)->isVisible());
    EXPECT_EQ(pane->Tree().model()->headerData(FolderTreeModel::kFirstSideColumn, Qt::Horizontal),
              "Base size");
    EXPECT_EQ(pane->Title(), "merge of first/ and second/");

    DoubleClick("conflict.txt");
    DoubleClick("added.txt");
    // The names come in the order base, first, second. The added file exists on the first side
    // alone, so both other places are filled by /dev/null.
    EXPECT_EQ(opened,
              (std::vector<std::vector<std::string>>{
                  {base + "/conflict.txt", first + "/conflict.txt", second + "/conflict.txt"},
                  {"/dev/null", first + "/added.txt", "/dev/null"}}));
}

TEST_F(FolderPaneTest, TheScanShowsItsProgressAndCancels) {
    std::vector<std::pair<std::string, std::string>> files;
    for (int i = 0; i < 2000; ++i)
        files.push_back({std::string("f").append(std::to_string(i)), std::to_string(i) + "\n"});
    // Both sides get the same list, so a complete scan must count all 2000 entries as the same.
    first = Side("first", files);
    second = Side("second", files);
    // The pane is made directly and not through Open, which would wait until the scan has ended
    // and leave nothing to cancel.
    pane = std::make_unique<FolderPane>(std::vector<std::string>{first, second}, FolderRules{});
    pane->show();
    // The scan runs while the window goes on: nothing it found is shown before the window
    // takes it.
    EXPECT_TRUE(pane->Scanning());
    // Asks whether the button would be visible with the pane shown, so the answer does not depend
    // on the window being on screen yet.
    EXPECT_TRUE(pane->Bar().CancelButton()->isVisibleTo(pane.get()));
    EXPECT_EQ(pane->Bar().ProgressLabel()->text(), "Comparing: 0 of 0 entries");
    QTest::mouseClick(pane->Bar().CancelButton(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !pane->Scanning(); }, 5000));
    QApplication::processEvents();
    // Only the start of the text is compared, as how far the scan came before the click depends on
    // timing.
    EXPECT_TRUE(pane->Bar().ProgressLabel()->text().startsWith("Cancelled: "))
        << pane->Bar().ProgressLabel()->text().toStdString();
    EXPECT_FALSE(pane->Bar().CancelButton()->isVisibleTo(pane.get()));

    // Scanned again to the end, every entry is there.
    pane->RescanAction()->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !pane->Scanning(); }, 10000));
    QApplication::processEvents();
    // Counts are shown with a thousands separator, here and on the button.
    EXPECT_EQ(pane->Bar().ProgressLabel()->text(), "2,000 entries");
    EXPECT_EQ(ButtonText(FolderRowGroup::Same), "Same: 2,000");
}

// Taken in small slices while the scan runs, the worker's reports tell of every entry in walk
// order, each found at most once and decided once, never found after its verdict, however the
// taking and the scan meet.
TEST(FolderScanWorkerTest, ReportsEachEntryInOrderOnce) {
    TempDir dir;
    std::vector<std::pair<std::string, std::string>> files;
    // Spreads the files over seven folders, d0 to d6, by the remainder of i: file 8 becomes d1/f8.
    for (int i = 0; i < 300; ++i) {
        std::string name = "d";
        name += std::to_string(i % 7);
        name += "/f";
        name += std::to_string(i);
        files.push_back({name, "x\n"});
    }
    const std::string first = MakeSide(dir, "first", files);
    // Altered after the first side was written, so d5/f5 alone differs between the two sides.
    files[5].second = "y\n";
    const std::string second = MakeSide(dir, "second", files);
    FolderScanWorker worker;
    bool ended = false;
    // Ends the loop below, after which no more reports are taken. A verdict still waiting at that
    // point would therefore be missing from the counts.
    QObject::connect(&worker, &FolderScanWorker::Finished, [&] { ended = true; });
    worker.Start({first, second}, FolderRules{});
    std::vector<int> found, decided;
    std::size_t changed = 0;
    while (!ended) {
        for (const FolderScanWorker::Report& report : worker.Take(3)) {
            std::vector<int>& seen = report.decided ? decided : found;
            // Grows the tally to reach this entry's number and never shrinks it: number 9 on an
            // empty tally makes ten places, each starting at 0.
            seen.resize(std::max(seen.size(), report.number + 1), 0);
            ++seen[report.number];
            // The tally of verdicts can be shorter than this number, so the size is checked before
            // it is indexed.
            if (!report.decided && report.number < decided.size() && decided[report.number])
                ADD_FAILURE() << "entry " << report.number << " found after its verdict";
            changed += report.decided && report.entry.status == EntryStatus::Changed;
        }
        // Gives the worker's signals a chance to be delivered between two slices; without it the
        // loop could wait for an end that never arrives.
        QCoreApplication::processEvents();
    }
    // The 300 files and the seven folders that hold them, 307 in all.
    const std::size_t entries = 300 + 7;
    ASSERT_EQ(decided.size(), entries);
    EXPECT_EQ(std::count(decided.begin(), decided.end(), 1), static_cast<long>(entries));
    // An entry need not be reported as found at all, so a count of 0 is accepted and only a
    // repeated report fails.
    EXPECT_EQ(std::count_if(found.begin(), found.end(), [](int n) { return n > 1; }), 0);
    EXPECT_EQ(changed, 1u);
}

// Folders in the main window: a folder tab wherever a run names folders, a row's files in a
// comparison tab of their own, and back.
class FolderTabsTest : public ActiveWindowTest {
protected:
    void SetUp() override {
        ActiveWindowTest::SetUp();
        // Built on the window, host and settings that the base fixture provides, so the base has
        // to be set up first.
        folderTabs = std::make_unique<FolderTabs>(*frame, host, *settings_);
        first = MakeSide(dir, "first", {{"a.txt", "one\nsame\n"}, {"same.txt", "s\n"}});
        second = MakeSide(dir, "second", {{"a.txt", "two\nsame\n"}, {"same.txt", "s\n"}});
    }
    void TearDown() override {
        // Released before the base takes down the window it was built on.
        folderTabs.reset();
        ActiveWindowTest::TearDown();
    }

    // Null when the tab shown is not a folder tab.
    FolderPane* Folders() { return qobject_cast<FolderPane*>(frame->CurrentPage()); }
    // The folder tab shown, its scan ended.
    FolderPane& ScannedFolders() {
        FolderPane* folders = Folders();
        EXPECT_NE(folders, nullptr) << "no folder tab shown";
        // The function returns a reference, so it cannot go on without a pane, and gtest's fatal
        // assertions work only in functions returning void. The exception ends the test instead.
        if (!folders) throw std::runtime_error("no folder tab");
        EXPECT_TRUE(QTest::qWaitFor([&] { return !folders->Scanning(); }, 10000));
        QApplication::processEvents();
        return *folders;
    }
    // Opens a row of the folder tab shown with Enter.
    void OpenRow(FolderPane& folders, const std::string& name) {
        QTreeView& tree = folders.Tree();
        for (QModelIndex index = tree.indexAt(QPoint(1, 1)); index.isValid();
             index = tree.indexBelow(index)) {
            // Looks only at rows that are laid out, and needs the tree's tab to be the one shown
            // so that the click and the key reach it.
            if (index.data().toString().toStdString() != name) continue;
            QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.visualRect(index).center());
            QTest::keyClick(&tree, Qt::Key_Return);
            return;
        }
        ADD_FAILURE() << "no row " << name;
    }

    std::unique_ptr<FolderTabs> folderTabs;
    std::string first;
    std::string second;
};

TEST_F(FolderTabsTest, TheCommandLinesFoldersTakeTheFirstTab) {
    CommandLineOptions options;
    options.fileNames = {first, second};
    options.excludes = {"same.txt"};
    std::string message;
    ASSERT_TRUE(folderTabs->OpenCommandLine(options, message)) << message;
    EXPECT_EQ(frame->TabCount(), 1) << "the empty tab gives way";
    FolderPane& folders = ScannedFolders();
    EXPECT_EQ(frame->Tabs().tabText(0), "first/ vs second/");
    // The title keeps Qt's placeholder for the modified mark, which is taken out before comparing.
    EXPECT_EQ(frame->windowTitle().remove("[*]"), "first/ vs second/ - Tolvane");
    // Shows the rows that are the same too. The file same.txt would now appear if it were merely
    // hidden, so its absence proves the exclusion.
    QTest::keyClick(&folders.Tree(), Qt::Key_H, Qt::ControlModifier);
    EXPECT_EQ(ShownRows(folders.Tree()), std::vector<std::string>{"a.txt|Changed"})
        << "the exclusions hold";
    // Stops here when the list is empty, since front() on it would be undefined.
    ASSERT_FALSE(frame->Recent().List().Entries().empty());
    EXPECT_EQ(frame->Recent().List().Entries().front().names.back(), second);

    // An exclusion file that does not exist makes the call fail, and the message has to name it.
    options.excludeFiles = {dir.Path("missing")};
    EXPECT_FALSE(folderTabs->OpenCommandLine(options, message));
    EXPECT_NE(message.find("missing"), std::string::npos) << message;
}

TEST_F(FolderTabsTest, ARowOpensInATabOfItsOwnAndAltUpGoesBack) {
    frame->OpenDroppedFiles({first, second});
    FolderPane& folders = ScannedFolders();
    EXPECT_EQ(frame->TabCount(), 2) << "beside the empty tab the window opened with";

    // The window's own Next Diff reaches the pane.
    QTest::keyClick(frame.get(), Qt::Key_F7);
    // The key was sent to the window and not to the tree, so the current row shows that the window
    // passed the command on.
    EXPECT_EQ(folders.Tree().currentIndex().data().toString(), "a.txt");
    QTest::keyClick(&folders.Tree(), Qt::Key_Return);
    ComparisonPane* files = frame->CurrentPane();
    ASSERT_NE(files, nullptr) << "a comparison tab is shown";
    EXPECT_EQ(frame->TabCount(), 3);
    EXPECT_EQ(files->Document().LastRun().names,
              (std::vector<std::string>{first + "/a.txt", second + "/a.txt"}));
    // The two files differ in their first line and share the second.
    EXPECT_EQ(files->Document().DifferenceCount(), 1);

    QTest::keyClick(&files->View(), Qt::Key_Up, Qt::AltModifier);
    // The very same pane is expected, not a new one on the same folders.
    EXPECT_EQ(frame->CurrentPage(), &folders);
    QTest::keyClick(frame.get(), Qt::Key_F5);
    EXPECT_TRUE(folders.Scanning()) << "Reload scans the folders again";
}

TEST_F(FolderTabsTest, TheDiffDialogTheRecentListAndAMixedDrop) {
    // Plays a user who enters both folders and presses OK; the reference to the state carries the
    // names back.
    host.diffDialog = [&](DiffFilesState& state) {
        state.firstName = first;
        state.secondName = second;
        return true;
    };
    frame->Action(cmd::kDiff)->trigger();
    ScannedFolders();
    EXPECT_EQ(frame->TabCount(), 2);

    // The newest entry is the comparison just made, so the folders open once more in a tab of
    // their own.
    frame->Recent().Item(0)->trigger();
    ScannedFolders();
    EXPECT_EQ(frame->TabCount(), 3) << "the recent comparison opens the folders again";

    frame->OpenDroppedFiles({first, first + "/a.txt"});
    // A folder cannot be compared with a file, so the drop ends in one message and opens no tab.
    ASSERT_EQ(host.messages.size(), 1u);
    // Searching backwards from position 0 can only match at the start, which makes this a test for
    // a prefix.
    EXPECT_EQ(host.messages[0].rfind("Unable to compare folder", 0), 0u) << host.messages[0];
    EXPECT_EQ(frame->TabCount(), 3);
}

// git difftool --dir-diff with the README's recipe, git run for real: the program it starts
// stands aside (a stand-in records the two folders and waits, as the window would), and the
// window opens on them as "tolvane DIR1 DIR2" opens it. A row's comparison, settled by Use
// First, is saved over the right-hand file as its tab saves it.
TEST_F(FolderTabsTest, GitDifftoolDirDiffTakesBackWhatIsSaved) {
    if (!HaveGit()) GTEST_SKIP() << "git missing";
    struct Case {
        const char* name;
        std::vector<std::string> options;
        bool links;  // the right-hand folder holds links into the working tree
    };
    // By default git fills the right-hand folder with links to the working tree; with
    // --no-symlinks it holds copies, which git carries back after the tool ends.
    for (const Case& c : {Case{"links", {}, true}, Case{"copies", {"--no-symlinks"}, false}}) {
        SCOPED_TRACE(c.name);
        GitRepo git;
        git.ApplyReadmeRecipes();
        git.Commit("base", {{"a.txt", "one\nsame\n"}, {"b.txt", "b\n"}});
        // Edited after the commit and left uncommitted, so a.txt is the only file that differs.
        git.repo.Write("a.txt", "two\nsame\n");

        TempDir stand;
        const std::string names = stand.Path("names");
        const std::string done = stand.Path("done");
        // The script writes the names under a temporary name and moves them into place, so the
        // test never reads half a file. It then keeps git waiting until the done file appears, and
        // the two folders with it.
        stand.Write("tolvane",
                    "#!/bin/sh\nprintf '%s\\n%s\\n' \"$1\" \"$2\" > \"$NAMES.new\"\n"
                    "mv \"$NAMES.new\" \"$NAMES\"\n"
                    "while [ ! -e \"$DONE\" ]; do sleep 0.02; done\n");
        ::chmod(stand.Path("tolvane").c_str(), 0755);
        const char* path = std::getenv("PATH");
        std::vector<std::string> args = {"difftool", "-d", "--tool=tolvane"};
        args.insert(args.end(), c.options.begin(), c.options.end());
        StartedProgram difftool =
            StartProgram("git", args,
                         {"GIT_CONFIG_NOSYSTEM=1", "HOME=" + git.home.Root().string(),
                          "XDG_CONFIG_HOME=" + git.home.Path(".config"),
                          "PATH=" + stand.Root().string() + ":" + (path ? path : "/usr/bin:/bin"),
                          "NAMES=" + names, "DONE=" + done},
                         git.repo.Root().string());
        // Waits for the names while git keeps running; its exit is collected only at the end.
        ASSERT_TRUE(QTest::qWaitFor([&] { return fs::exists(names); }, 20000));
        std::istringstream folders(ReadFile(names));
        std::string left, right;
        std::getline(folders, left);
        std::getline(folders, right);

        CommandLineOptions options;
        options.fileNames = {left, right};
        std::string message;
        ASSERT_TRUE(folderTabs->OpenCommandLine(options, message)) << message;
        FolderPane& pane = ScannedFolders();
        EXPECT_EQ(ShownRows(pane.Tree()), std::vector<std::string>{"a.txt|Changed"});
        OpenRow(pane, "a.txt");
        ComparisonPane* files = frame->CurrentPane();
        ASSERT_NE(files, nullptr);
        // git names its folders with a "/" at the end.
        const auto in = [](std::string folder) {
            // Adds the slash only when it is missing, so that the path equals the one the pane
            // builds for either form.
            if (folder.back() != '/') folder += '/';
            return folder + "a.txt";
        };
        const std::string saved = in(right);
        ASSERT_EQ(files->Document().LastRun().names, (std::vector<std::string>{in(left), saved}));
        EXPECT_EQ(fs::is_symlink(saved), c.links);

        CTolvaneDoc& doc = files->Document();
        int next = -1, nextLast = -1;
        // The left side holds the committed text. With First chosen the result is "one" and "same"
        // again, and writing it over the right side undoes the edit.
        ASSERT_TRUE(doc.ChooseSides(0, false, SideChoice::First, next, nextLast));
        ASSERT_TRUE(doc.WriteOutput(saved, OutputMode::Plain, ""));
        EXPECT_EQ(fs::is_symlink(saved), c.links) << "a link stays a link";
        if (c.links) {
            // Through a link the working tree changes at once. With copies it changes only when
            // git has ended, so that case is checked further down.
            EXPECT_EQ(git.Read("a.txt"), "one\nsame\n") << "written through the link";
        }
        QTest::keyClick(&files->View(), Qt::Key_Up, Qt::AltModifier);
        ASSERT_EQ(frame->CurrentPage(), &pane);
        // The pane notices the save by itself, without a rescan being asked for, and no difference
        // is left to show.
        ASSERT_TRUE(QTest::qWaitFor([&] { return ShownRows(pane.Tree()).empty(); }, 5000))
            << "the row, the same now, is hidden";

        stand.Write("done", "");
        const ProgramResult ended = WaitProgram(difftool);
        EXPECT_EQ(ended.exitCode, 0) << ended.err;
        // Holds for both cases by now, and b.txt, which nobody edited, must have come through
        // unchanged.
        EXPECT_EQ(git.Read("a.txt"), "one\nsame\n");
        EXPECT_EQ(git.Read("b.txt"), "b\n");
        // Both tabs are closed here, as the next case opens its own in the same window.
        files->Document().SetModifiedFlag(false);
        frame->CloseTab(*files);
        frame->CloseTab(pane);
    }
}
}  // namespace
}  // namespace tolvane::testing
