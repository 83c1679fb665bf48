// The unified diff of a result in the window's hands: after Include/Exclude and the choices it
// turns the first file into what Save writes; an edit of added lines keeps it, one that replaced
// lines of the first file leaves none; a merge has none; a selection copies as one hunk.
#include <gtest/gtest.h>

#include <filesystem>

#include "DocumentFixture.h"
#include "support/PatchTools.h"

namespace tolvane::testing {
namespace {

class UnifiedDiff : public DocumentTest {
protected:
    // The first file after GNU patch applied the saved patch to it.
    std::string Patched(const std::string& first) {
        const std::string patch = dir.Path("patch");
        EXPECT_TRUE(doc.WriteOutput(patch, OutputMode::Unified, ""));
        if (ReadFile(patch).empty()) return first;
        bool applied = false;
        std::string result = PatchFileWith(patch, first, applied);
        EXPECT_TRUE(applied) << result;
        return result;
    }
};

TEST_F(UnifiedDiff, AfterIncludeExcludeThePatchMakesWhatSaveWrites) {
    if (!HavePatchTools()) GTEST_SKIP() << "patch missing";
    std::mt19937 random(24);
    for (int pair = 0; pair < 30; ++pair) {
        SCOPED_TRACE(pair);
        const Lines a = RandomLines(random, static_cast<int>(random() % 15));
        // Either last line may lack its end, which the plain form gives it once a line follows.
        std::string first = JoinLines(a);
        std::string second = JoinLines(RandomlyEdited(random, a));
        if (!first.empty() && random() % 3 == 0) first.pop_back();
        if (!second.empty() && random() % 3 == 0) second.pop_back();
        ASSERT_TRUE(
            doc.RunDiff(false, false, false, false, dir.Write("a", first), dir.Write("b", second)));
        const int rows = doc.DisplayLineCount(true);
        for (int toggle = static_cast<int>(random() % 4); toggle > 0 && rows > 0; --toggle) {
            const int first = static_cast<int>(random() % rows);
            doc.ToggleExclusion(first, first + static_cast<int>(random() % 3), true);
        }
        if (rows > 0 && random() % 3 == 0) {
            int ignored = 0;
            doc.ChooseSides(static_cast<int>(random() % rows), true, SideChoice::Both, ignored,
                            ignored);
        }
        EXPECT_EQ(Patched(first), Saved(OutputMode::Plain));
    }
    SCOPED_TRACE("the first file's last line, without an end, included before another");
    ASSERT_TRUE(
        doc.RunDiff(false, false, false, false, dir.Write("a", "x\ny"), dir.Write("b", "x\nz\n")));
    doc.ToggleExclusion(1, 1, true);
    EXPECT_EQ(Saved(OutputMode::Plain), "x\ny\nz\n");
    EXPECT_EQ(Patched("x\ny"), "x\ny\nz\n");
    const std::string patch = ReadFile(dir.Path("patch"));
    EXPECT_EQ(patch.substr(patch.find("@@")),
              "@@ -1,2 +1,3 @@\n x\n-y\n\\ No newline at end of file\n+y\n+z\n");
}

TEST_F(UnifiedDiff, EditsOfAddedLinesKeepThePatchEditsOfTheFirstFilesLinesEndIt) {
    if (!HavePatchTools()) GTEST_SKIP() << "patch missing";
    const Lines a = {"one", "two", "three"};
    Diff(a, {"one", "new", "two", "three"}, false);
    doc.ReplaceSelection(1, 1, "typed\r\nmore", true);
    EXPECT_EQ(Patched(JoinLines(a)), "one\ntyped\nmore\ntwo\nthree\n");

    const std::string patch = dir.Path("patch");
    const std::string before = ReadFile(patch);
    doc.ReplaceSelection(3, 3, "two, typed", true);
    host.messages.clear();
    EXPECT_FALSE(doc.WriteOutput(patch, OutputMode::Unified, ""));
    EXPECT_EQ(host.messages, std::vector<std::string>{kEditedPatchMessage});
    EXPECT_EQ(ReadFile(patch), before) << "the file saved before stays";
}

TEST_F(UnifiedDiff, AMergeHasNone) {
    const std::string base = dir.WriteLines("base", {"a"});
    ASSERT_TRUE(doc.RunMerge(true, false, false, false, base, dir.WriteLines("1", {"b"}),
                             dir.WriteLines("2", {"a", "c"})));
    EXPECT_FALSE(doc.WriteOutput(dir.Path("patch"), OutputMode::Unified, ""));
    EXPECT_EQ(host.messages, std::vector<std::string>{kMergePatchMessage});
    EXPECT_FALSE(std::filesystem::exists(dir.Path("patch")));
    std::string hunk = "stale";
    EXPECT_FALSE(doc.PatchHunk(0, 0, true, hunk));
    EXPECT_EQ(hunk, "");
}

// Rows of 1 2>X 3 -4 5: "2" and "4" are excluded, so hidden when exclusions are.
TEST_F(UnifiedDiff, ASelectionIsOneHunkNumberedWhereItStands) {
    Diff({"1", "2", "3", "4", "5"}, {"1", "X", "3", "5"});
    struct Case {
        const char* name;
        int first;
        int last;
        bool showExclusions;
        std::string hunk;
    };
    const std::vector<Case> cases = {
        {"a change and a deletion", 1, 4, true, "@@ -2,3 +2,2 @@\n-2\n+X\n 3\n-4\n"},
        {"context alone", 0, 0, true, "@@ -1 +1 @@\n 1\n"},
        {"hidden lines before the first row go with it", 1, 2, false,
         "@@ -2,2 +2,2 @@\n-2\n+X\n 3\n"},
        {"and those between rows", 2, 3, false, "@@ -3,3 +3,2 @@\n 3\n-4\n 5\n"},
        {"only the old side of a change", 1, 1, true, "@@ -2 +1,0 @@\n-2\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string hunk;
        EXPECT_TRUE(doc.PatchHunk(c.first, c.last, c.showExclusions, hunk));
        EXPECT_EQ(hunk, c.hunk);
    }
}

}  // namespace
}  // namespace tolvane::testing
