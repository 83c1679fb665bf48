/*
 * Runs comparisons through the document and checks the lines they give, what they report to the
 * host, and what remains after a cancelled or failed run. A run loads both files, finds their
 * common lines, builds the result and then tells the views; a batch run does this without touching
 * a window. Two shortcuts are held against the full way: files of the same lines, which need no
 * search, and a result that is only counted. The last tests look at a document before its first
 * run: its settings and its font.
 */
#include <gtest/gtest.h>

#include <random>

#include "DocumentFixture.h"
#include "document/DiffResultBuilder.h"
#include "engine/CommonLineSearch.h"
#include "engine/LineClasses.h"

namespace tolvane::testing {
namespace {

using RunDiff = DocumentTest;

TEST_F(RunDiff, WindowedRunReportsProgressResultsAndViews) {
    // The last argument is the batch switch; false gives a run with a progress window.
    Diff({"a", "b"}, {"a", "c"}, false);
    EXPECT_EQ(host.progressCaptions, std::vector<int>{kDiffProgressCaption});
    // The checks below follow this pointer, so the test stops here if no window was opened.
    ASSERT_TRUE(host.progressLog);
    EXPECT_TRUE(host.progressLog->created);
    EXPECT_TRUE(host.progressLog->destroyed);
    // Engine band 0-90 (0, 10, 20, 25, 30, lines 30 and 60, 90, then 100 of its band), then the
    // build band 90-100.
    EXPECT_EQ(host.progressLog->positions,
              (std::vector<int>{0, 9, 18, 22, 27, 27, 54, 81, 90, 90, 100}));
    EXPECT_EQ(host.progressLog->statuses.back(), "Displaying diffs");
    // The common "a", the old "b" and the new "c" make 3 lines, and the change from "b" to "c" is
    // 1 difference.
    EXPECT_EQ(host.resultsBar,
              (RecordingHost::ResultsBar{"N/A", dir.Path("a"), dir.Path("b"), "1", "N/A", "3"}));
    EXPECT_EQ(host.hints, std::vector<ViewHint>{HINT_NEW_RESULT});
    EXPECT_EQ(host.waitDepth, 0);
    EXPECT_FALSE(doc.IsModified()) << "a comparison leaves the modified flag alone";
}

TEST_F(RunDiff, FilesOfTheSameLinesGiveTheSearchsResultAndReports) {
    // Repeated lines, switches and work harder: the result a search gives, known without one.
    std::mt19937 random(7);
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE(round);
        Lines lines;
        const int count = static_cast<int>(random() % 30);
        // Up to 29 lines drawn from three letters repeat often. With repeated lines several
        // pairings could be equally long, so this tests that the shortcut picks the one the search
        // would.
        for (int i = 0; i < count; ++i)
            lines.push_back(std::string(1, static_cast<char>('a' + random() % 3)));
        ComparisonOptions options;
        options.workHarder = random() % 2;
        options.switches.ignoreCase = random() % 2;
        options.lineWindow = 100;
        // The whole set of options goes into the document, as work harder and the window are not
        // arguments of RunDiff. The search below gets the same values; otherwise the two results
        // could not be compared.
        doc.options = options;
        const std::string a = dir.WriteLines("a", lines);
        const std::string b = dir.WriteLines("b", lines);
        ASSERT_TRUE(doc.RunDiff(true, false, false, options.switches.ignoreCase, a, b));
        const std::vector<StoredLine> shortcut = StoredLines(doc.ResultLines());

        // The same files through the search the run does without, and the run's builder.
        LoadedFile first, second;
        std::string message;
        ASSERT_TRUE(first.Load(a, message) && second.Load(b, message));
        // The steps run in order: the lines of the first file are classified, those of the second
        // are mapped to these classes, and the search works on the classes. The switches therefore
        // take effect here and not in the search.
        LineClasses classes(options.switches);
        classes.ClassifyFirstFile(first);
        classes.MapSecondFile(second);
        CommonLineSearch search(classes, first.LineCount(), second.LineCount(), options.workHarder,
                                options.lineWindow);
        RunProgress inactive;
        ASSERT_TRUE(search.Run(inactive));
        ResultBuild searched;
        // The texts come from the loaded files and the pairing from the search's chain, so equal
        // stored lines mean that the shortcut paired the lines alike.
        BuildDiffLines(first, second, search.TakeChain(), searched);
        EXPECT_EQ(shortcut, StoredLines(searched.lines));
    }
    // A windowed run reports as a search would: the first two lines' percentages included.
    Diff({"same", "lines"}, {"same", "lines"}, false);
    // The engine's positions are scaled into its band of 90, rounded down: 10 becomes 9, 25
    // becomes 22, 60 becomes 54 and 100 becomes 90. The second 90 is the start of the build band.
    EXPECT_EQ(host.progressLog->positions,
              (std::vector<int>{0, 9, 18, 22, 27, 27, 54, 81, 90, 90, 100}));
}

TEST_F(RunDiff, BatchRunTouchesNoWindow) {
    Diff({"a"}, {"b"}, true);
    EXPECT_TRUE(host.progressCaptions.empty());
    EXPECT_EQ(host.resultsBarUpdates, 0);
    EXPECT_TRUE(host.hints.empty());
    // The names still reach the dialog, so a later comparison in a window could start from them.
    EXPECT_EQ(doc.diffDialog.firstName, dir.Path("a"));
    EXPECT_EQ(doc.diffDialog.secondName, dir.Path("b"));
}

TEST_F(RunDiff, CancelledRunKeepsThePreviousResult) {
    Diff({"keep"}, {"keep", "this"}, false);
    // The polls are points where a run asks whether to stop. Several are tried because a run may
    // be stopped at different stages, and none may leave a partial result. The rounds share one
    // document, so each also shows that the one before left the result alone.
    for (int cancelAt : {1, 2, 3, 5}) {
        SCOPED_TRACE(cancelAt);
        host.cancelAtPoll = cancelAt;
        host.messages.clear();
        EXPECT_FALSE(doc.RunDiff(false, false, false, false, dir.WriteLines("c", {"x"}),
                                 dir.WriteLines("d", {"y"})));
        EXPECT_EQ(host.messages, std::vector<std::string>{"Diff Cancelled"});
        EXPECT_EQ(
            StoredLines(doc.ResultLines()),
            (std::vector<StoredLine>{{diffattr::kCommon, "keep"}, {diffattr::kAdded, "this"}}));
        // The cancelled run compared "c" and "d", yet the bar goes on naming the files of the
        // result still shown.
        EXPECT_EQ(host.resultsBar.first, dir.Path("a"));
        EXPECT_TRUE(host.progressLog->destroyed);
    }
}

TEST_F(RunDiff, FailedLoadKeepsTheResultButRecordsTheNames) {
    Diff({"keep"}, {"keep"}, false);
    const std::string missing = dir.Path("missing");
    // The first file can be read and the second cannot, so the run ends after part of its loading.
    // The load reports the reason and the run adds that it failed.
    EXPECT_FALSE(doc.RunDiff(false, false, false, false, dir.Path("a"), missing));
    EXPECT_EQ(host.messages, (std::vector<std::string>{
                                 "Unable to open file " + missing + " (No such file or directory)",
                                 "Diff failed"}));
    EXPECT_EQ(doc.LineCount(), 1);
    // The names are taken over before the load succeeds, so after a failure they describe the run
    // that was tried and not the lines shown.
    EXPECT_EQ(doc.secondName, missing);
    EXPECT_EQ(doc.diffDialog.secondName, missing);
    EXPECT_EQ(host.waitDepth, 0);
}

TEST_F(RunDiff, SwitchesOfTheRunDecideWhichLinesMatch) {
    const std::string a = dir.WriteLines("a", {"Hello  World"});
    const std::string b = dir.WriteLines("b", {" hello world"});
    ASSERT_TRUE(doc.RunDiff(true, false, false, false, a, b));
    EXPECT_EQ(doc.DifferenceCount(), 1);
    // The lines differ in case, in the spaces between the words and in a leading space, so all
    // three switches are turned on for them to match.
    ASSERT_TRUE(doc.RunDiff(true, true, true, true, a, b));
    EXPECT_EQ(doc.DifferenceCount(), 0);
    // A common line carries the text of the first file, even where the second spells it
    // differently.
    EXPECT_EQ(StoredLines(doc.ResultLines()),
              (std::vector<StoredLine>{{diffattr::kCommon, "Hello  World"}}));
}

// A batch run that writes nothing only counts its result: the count must be the one the full
// result has, whatever the shape of the differences (changes longer on either side, blocks at
// either end, files that share nothing, empty files).
TEST_F(RunDiff, ACountedResultHasTheFullResultsCount) {
    std::mt19937 random(1234u);
    // The shapes most likely to be miscounted are fixed here, so that they do not depend on the
    // random pairs: an empty side, a change longer on either side, and an addition at each end.
    std::vector<std::pair<Lines, Lines>> pairs = {
        {{}, {}},
        {{}, {"x"}},
        {{"x"}, {}},
        {{"x"}, {"x"}},
        {{"a", "b"}, {"c"}},
        {{"a"}, {"b", "c", "a", "d"}},
        {{"1", "2", "3"}, {"1", "x", "y", "z", "3"}},
    };
    for (int k = 0; k < 300; ++k) {
        const Lines first = RandomLines(random, static_cast<int>(random() % 30));
        const Lines second = RandomlyEdited(random, first);
        // For every fourth pair the first file is drawn anew, after the second was made from the
        // old one. These pairs are unrelated, while the others differ by edits.
        pairs.emplace_back(
            k % 4 == 3 ? RandomLines(random, static_cast<int>(random() % 30)) : first, second);
    }
    for (const auto& [first, second] : pairs) {
        SCOPED_TRACE(::testing::PrintToString(first) + " against " +
                     ::testing::PrintToString(second));
        const std::string a = dir.WriteLines("a", first);
        const std::string b = dir.WriteLines("b", second);
        // A document of its own, so that no count of an earlier run can stand in.
        CTolvaneDoc counted(host, DocumentSettings{});
        ASSERT_TRUE(counted.RunDiff(true, false, false, false, a, b, ResultText::Counted));
        // The counted run keeps no lines at all, so the count compared below cannot have been
        // taken from them.
        EXPECT_EQ(counted.LineCount(), 0);
        EXPECT_TRUE(counted.ResultLines().Empty());
        ASSERT_TRUE(doc.RunDiff(true, false, false, false, a, b));
        EXPECT_EQ(counted.ResultCount(), doc.ResultCount());
    }
}

TEST(DocumentSetup, SettingsReachTheDocumentAndItsDialogs) {
    RecordingHost host;
    DocumentSettings settings;
    settings.fontName = "Mono";
    settings.fontSize = 12;
    // Two of the three switches are set and the third is left off, so the checks below would
    // notice switches that were mixed up on the way to the dialogs.
    settings.options.switches.ignoreCase = true;
    settings.options.switches.ignoreOuterWhiteSpace = true;
    settings.tabSpacing = 4;
    CTolvaneDoc doc(host, settings);
    std::string name;
    int size = 0;
    EXPECT_TRUE(doc.GetFont(name, size));
    EXPECT_EQ(name, "Mono");
    EXPECT_EQ(size, 12);
    EXPECT_TRUE(doc.diffDialog.switches.ignoreCase && doc.mergeDialog.switches.ignoreCase);
    EXPECT_TRUE(doc.diffDialog.switches.ignoreOuterWhiteSpace &&
                doc.mergeDialog.switches.ignoreOuterWhiteSpace);
    EXPECT_FALSE(doc.diffDialog.switches.ignoreEmbeddedWhiteSpace);
    EXPECT_EQ(doc.tabSpacing, 4);
    EXPECT_EQ(doc.LineCount(), 0);
    EXPECT_TRUE(doc.ResultLines().Empty());
}

TEST(DocumentSetup, FontChoices) {
    RecordingHost host;
    CTolvaneDoc doc(host, {});
    std::string name = "unchanged";
    int size = -1;
    // Without a custom font the call returns false and leaves its arguments as they were, so a
    // caller can pass in its own defaults.
    EXPECT_FALSE(doc.GetFont(name, size));
    EXPECT_EQ(name, "unchanged");
    doc.SetFont("Mono", 9);
    EXPECT_TRUE(doc.customFont);
    // The name "(default)" turns the custom font off; the size that comes with it is ignored.
    doc.SetFont("(default)", 20);
    EXPECT_FALSE(doc.customFont);
    EXPECT_EQ(doc.fontSize, 9) << "(default) changes nothing else";
    doc.SetFont(host.unavailableFont, 9);
    EXPECT_FALSE(doc.customFont);
    EXPECT_EQ(host.messages, std::vector<std::string>{"Unable to set selected font"});
}

}  // namespace
}  // namespace tolvane::testing
