// The scan as the window drives it: what the sink hears, in which order, and a cancel.
#include <gtest/gtest.h>

#include <atomic>

#include "folder/FolderListing.h"
#include "folder/FolderScan.h"
#include "folder/FolderTree.h"
#include "support/TempDir.h"

namespace tolvane::testing {
namespace {

// Keeps what the scan tells and checks the order as it goes: indexes count up from 0 without gaps,
// and no more entries are decided than found. It has no lock, so it relies on the calls coming one
// at a time.
struct Recorder : FolderScanSink {
    void Found(std::size_t index, const FolderEntry& entry) override {
        EXPECT_EQ(index, found.size());
        EXPECT_GE(found.size(), decided.size()) << "decided before found: " << entry.path;
        found.push_back(entry.path);
    }
    void Decided(std::size_t index, const FolderEntry& entry) override {
        EXPECT_EQ(index, decided.size());
        EXPECT_TRUE(entry.Decided());
        decided.push_back(entry.path);
        // Adds nothing for an entry that is the same on all sides, so listing holds the
        // differences only.
        listing += ListingLine(entry);
        // Raised from within the call, so the flag is already set when the scan gets control back.
        if (cancelAfter && decided.size() == cancelAfter) cancel->store(true);
    }
    std::vector<std::string> found;
    std::vector<std::string> decided;
    std::string listing;
    // With 0 the recorder never cancels; any other value needs cancel to be set too.
    std::size_t cancelAfter = 0;
    std::atomic<bool>* cancel = nullptr;
};

// Many files in a few folders, every tenth one changed, some of them large.
std::vector<TreeNode> ManyFiles(bool changed) {
    std::vector<TreeNode> nodes;
    for (int i = 0; i < 600; ++i) {
        std::string bytes = "line ";
        bytes += std::to_string(i);
        bytes += '\n';
        // Twelve files, i = 0, 50, 100 and so on, are large. As 50 is a multiple of 10 they are
        // also among the changed ones, and differ only after the long run of x.
        if (i % 50 == 0) bytes = std::string(300000, 'x') + "\n" + bytes;
        if (changed && i % 10 == 0) bytes += "more\n";
        // Built piece by piece: g++ 12 warns wrongly of a chain of + here.
        std::string path = "d";
        // Spreads the files over d0 to d6: file 10 goes to d3/f10, as 10 % 7 is 3.
        path += std::to_string(i % 7);
        path += "/f";
        path += std::to_string(i);
        nodes.push_back(File(path, bytes));
    }
    return nodes;
}

TEST(FolderScan, TellsEachEntryFoundThenDecidedInWalkOrderWhateverTheThreads) {
    TempDir dir;
    WriteTree(dir.Root() / "1", ManyFiles(false));
    WriteTree(dir.Root() / "2", ManyFiles(true));
    std::string single;
    for (const unsigned threads : {1u, 8u}) {
        SCOPED_TRACE(threads);
        FolderRules rules;
        rules.threads = threads;
        Recorder recorder;
        std::string failure;
        ASSERT_EQ(ScanFolders({dir.Path("1"), dir.Path("2")}, rules, recorder, nullptr, failure),
                  ScanOutcome::Done);
        EXPECT_EQ(recorder.found, recorder.decided);
        EXPECT_EQ(recorder.decided.size(), 607u);  // 7 folders and their files
        // The order is that of the path's bytes, not of the numbers: d0/f105 comes before d0/f7.
        EXPECT_TRUE(std::is_sorted(recorder.decided.begin(), recorder.decided.end()));
        // One line for each changed file: every tenth of 600.
        EXPECT_EQ(std::count(recorder.listing.begin(), recorder.listing.end(), '\n'), 60);
        // The run with one thread sets the listing that the run with eight must repeat.
        if (single.empty()) single = recorder.listing;
        EXPECT_EQ(recorder.listing, single);
    }
}

// More folders than are listed ahead of the walk: the walk then lists some itself.
TEST(FolderScan, WalksATreeOfMoreFoldersThanAreListedAhead) {
    TempDir dir;
    std::vector<TreeNode> nodes;
    for (int top = 0; top < 20; ++top) {
        for (int below = 0; below < 20; ++below) {
            std::string path = "t";
            path += std::to_string(top);
            path += "/b";
            path += std::to_string(below);
            nodes.push_back(Folder(path));
        }
    }
    WriteTree(dir.Root() / "1", nodes);
    // Added after the first tree is written, so only the second holds it.
    nodes.push_back(File("t5/b7/new", "1\n"));
    WriteTree(dir.Root() / "2", nodes);
    Recorder recorder;
    std::string failure;
    ASSERT_EQ(
        ScanFolders({dir.Path("1"), dir.Path("2")}, FolderRules{}, recorder, nullptr, failure),
        ScanOutcome::Done);
    // 20 top folders with 20 each below make 420 entries, and the new file is one more.
    EXPECT_EQ(recorder.decided.size(), 20u * 21u + 1u);
    EXPECT_EQ(recorder.listing, "+ t5/b7/new\n");
}

// A folder one side holds alone is one entry, unless the rules go into it: then its entries are
// told too, each on that side only, folders in it included; three folders never go so.
TEST(FolderScan, GoesIntoALoneFolderOnlyWhereTheRulesSay) {
    TempDir dir;
    WriteTree(dir.Root() / "1",
              {File("a", "1\n"), File("lone/x", "x\n"), File("lone/in/y", "y\n")});
    WriteTree(dir.Root() / "2", {File("a", "1\n"), File("other/z", "z\n")});
    const auto scan = [&](bool into, std::vector<std::string> roots) {
        FolderRules rules;
        rules.intoLoneFolders = into;
        Recorder recorder;
        std::string failure;
        // EXPECT and not ASSERT, as a fatal assertion returns without a value and this lambda
        // returns a string.
        EXPECT_EQ(ScanFolders(roots, rules, recorder, nullptr, failure), ScanOutcome::Done);
        return recorder.listing;
    };
    const std::vector<std::string> two = {dir.Path("1"), dir.Path("2")};
    EXPECT_EQ(scan(false, two), "- lone/\n+ other/\n");
    EXPECT_EQ(scan(true, two), "- lone/\n- lone/in/\n- lone/in/y\n- lone/x\n+ other/\n+ other/z\n");
    // The first folder is given twice, so other/ is held by the third side alone; even so the rule
    // must change nothing.
    const std::vector<std::string> three = {dir.Path("1"), dir.Path("1"), dir.Path("2")};
    EXPECT_EQ(scan(true, three), scan(false, three));
}

TEST(FolderScan, StopsSoonAfterACancel) {
    TempDir dir;
    WriteTree(dir.Root() / "1", ManyFiles(false));
    WriteTree(dir.Root() / "2", ManyFiles(true));
    std::atomic<bool> cancel = false;
    Recorder recorder;
    recorder.cancelAfter = 5;
    recorder.cancel = &cancel;
    std::string failure;
    EXPECT_EQ(
        ScanFolders({dir.Path("1"), dir.Path("2")}, FolderRules{}, recorder, &cancel, failure),
        ScanOutcome::Cancelled);
    // Exactly five: the flag goes up during the fifth call, and no entry may be told as decided
    // after it, even if more were found.
    EXPECT_EQ(recorder.decided.size(), 5u);
}

// The second root is a file. The first one is readable, yet none of its entries may reach the
// sink: the roots are checked before the walk tells anything.
TEST(FolderScan, ARootThatIsNoFolderFailsBeforeAnythingIsTold) {
    TempDir dir;
    WriteTree(dir.Root() / "1", {File("f", "1\n")});
    Recorder recorder;
    std::string failure;
    EXPECT_EQ(
        ScanFolders({dir.Path("1"), dir.Path("1/f")}, FolderRules{}, recorder, nullptr, failure),
        ScanOutcome::Failed);
    EXPECT_EQ(failure, "Unable to read folder " + dir.Path("1/f") + " (Not a directory)");
    EXPECT_TRUE(recorder.found.empty());
}

}  // namespace
}  // namespace tolvane::testing
