/*
 * Runs whole comparisons and checks the output they store. Tests of the result text go through
 * Compare, which loads two lists of lines from memory, runs CompareLoadedFiles and renders the
 * stored lines with their marker lines as one string. Tests of cancelling, progress and unreadable
 * input call CompareFiles on paths in a temporary directory, where loading is part of the run.
 * Those on cancelling and unreadable input fill the output beforehand, so that they can tell
 * whether it was touched.
 */
#include "engine/CompareFiles.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/ConditionalText.h"
#include "engine/EngineEdgeCases.h"
#include "support/RecordingHost.h"
#include "support/TempDir.h"

namespace tolvane {
namespace {

using Lines = std::vector<std::string>;

// Checks with EXPECT, since gtest's ASSERT macros cannot be used in a function that returns a
// value. A failed load is reported, but the comparison still runs.
std::string Compare(const Lines& a, const Lines& b, ComparisonOptions options = {}) {
    LoadedFile first, second;
    std::string message;
    EXPECT_TRUE(first.LoadBytes(testing::JoinLines(a), "a", message));
    EXPECT_TRUE(second.LoadBytes(testing::JoinLines(b), "b", message));
    TextStore output;
    RunProgress inactive;
    EXPECT_TRUE(CompareLoadedFiles(first, second, output, options, inactive));
    return RenderConditionalText(output);
}

using testing::kElse;
using testing::kEndIf;
using testing::kIfDef;
using testing::kIfNDef;

TEST(CompareFiles, EdgeTable) {
    for (const testing::EngineEdgeCase& c : testing::kEngineEdgeCases) {
        // The expected lines are the same for each setting the case lists, so working harder must
        // not change these results.
        for (bool workHarder : testing::WorkHarderSettings(c.harder)) {
            SCOPED_TRACE(std::string(c.name) + (workHarder ? ", work harder" : ""));
            ComparisonOptions options;
            options.workHarder = workHarder;
            EXPECT_EQ(Compare(c.first, c.second, options), testing::JoinLines(c.expected));
        }
    }
}

TEST(CompareFiles, LineWindowStopsFarMatches) {
    Lines a, b;
    for (int i = 0; i < 300; ++i) {
        a.push_back(std::string("a").append(std::to_string(i)));
        b.push_back(std::string("b").append(std::to_string(i)));
    }
    a[0] = "far";
    // The two "far" lines stand at 0 and 250, so they are 250 lines apart: beyond a window of 100
    // and just within one of 250.
    b[250] = "far";
    ComparisonOptions options;
    options.lineWindow = 100;
    // Out of reach, "far" is deleted at the top and added among the second file's lines.
    const std::string outOfReach = Compare(a, b, options);
    // Searching backwards from position 0 can match only at the very start, so this checks how the
    // output begins.
    EXPECT_EQ(outOfReach.rfind(kIfNDef + "\nfar\na1\n", 0), 0u);
    EXPECT_NE(outOfReach.find("b249\nfar\nb251\n"), std::string::npos);
    options.lineWindow = 250;
    // A distance equal to the window still matches. "far" is now a common line outside the
    // markers, between the end of the block with b0 to b249 and the start of the next.
    EXPECT_NE(Compare(a, b, options).find("b249\n" + kEndIf + "\nfar\n" + kIfNDef),
              std::string::npos);
}

TEST(CompareFiles, CommonLinesCarryTheFirstFilesText) {
    ComparisonOptions options;
    options.switches.ignoreCase = true;
    EXPECT_EQ(Compare({"Abc"}, {"aBC"}, options), "Abc\n");
    // Resetting the options keeps ignoreCase from carrying over into the white space check.
    options = {};
    options.switches.ignoreOuterWhiteSpace = true;
    EXPECT_EQ(Compare({"  x"}, {"x\t"}, options), "  x\n");
}

TEST(CompareFiles, FileLinesThatReadLikeMarkersAreTaggedAsText) {
    LoadedFile first, second;
    std::string message;
    // The hex escape ends before the x, which is not a hex digit, so the line is the byte 1
    // followed by x.
    ASSERT_TRUE(first.LoadBytes("#ifdef __TOLVANE__\n\x01x\n", "a", message));
    ASSERT_TRUE(
        second.LoadBytes("#ifdef __TOLVANE__\n#endif /* not __TOLVANE__ */\n", "b", message));
    TextStore output;
    RunProgress inactive;
    ASSERT_TRUE(CompareLoadedFiles(first, second, output, {}, inactive));
    std::vector<CondTag> tags;
    // The tags are read from the store because the spelling of a line does not tell whether it
    // came from a file or is a marker. The loop ends at the empty string after the last line.
    for (const char* line = output.Rewind(); *line != '\0'; line = output.SkipLine(true))
        tags.push_back(TagOf(line));
    EXPECT_EQ(tags, (std::vector<CondTag>{CondTag::Text, CondTag::IfNDef, CondTag::Text,
                                          CondTag::Else, CondTag::Text, CondTag::EndIf}));
}

TEST(CompareFiles, ReportsPercentagesAndPollsWithinTheBand) {
    testing::TempDir dir;
    const std::string a = dir.WriteLines("a", {"x", "y", "z"});
    const std::string b = dir.WriteLines("b", {"x", "q", "z"});
    auto log = std::make_shared<testing::RecordingProgress::Log>();
    testing::RecordingProgress progress(log);
    progress.active = true;
    progress.progressBase = 0;
    // A base of 0 and a span of 50 halve the run's own percentages. The search's part, from 30 to
    // 90, shows up as 15 to 45, and the run ends at 50.
    progress.progressSpan = 50;
    TextStore output;
    std::string message;
    ASSERT_TRUE(CompareFiles(a, b, output, {}, progress, message));
    EXPECT_EQ(log->positions, (std::vector<int>{0, 5, 10, 12, 15, 15, 25, 35, 45, 50}));
    EXPECT_EQ(log->statuses,
              (std::vector<std::string>{"Loading first file", "Loading second file",
                                        "Analyzing first file", "Analyzing second file",
                                        "Finding common lines", "Generating output"}));
    EXPECT_EQ(log->polls, 7);
}

TEST(CompareFiles, CancelLeavesTheOutputAsItWas) {
    testing::TempDir dir;
    const std::string a = dir.WriteLines("a", {"x", "y", "z"});
    const std::string b = dir.WriteLines("b", {"x", "q", "z"});
    // The same two files take seven polls in the progress test above, so this loop cancels at each
    // of them. If the number of polls changes, both tests have to follow.
    for (int cancelAt = 1; cancelAt <= 7; ++cancelAt) {
        SCOPED_TRACE("cancel at poll " + std::to_string(cancelAt));
        auto log = std::make_shared<testing::RecordingProgress::Log>();
        log->cancelAtPoll = cancelAt;
        testing::RecordingProgress progress(log);
        progress.active = true;
        TextStore output;
        output.AppendText("previous\n");
        std::string message;
        // A cancel is not a failure: the call returns true, and the caller learns of the cancel
        // from PollCancel, which still reports it afterwards.
        EXPECT_TRUE(CompareFiles(a, b, output, {}, progress, message));
        EXPECT_EQ(output.ToString(), "previous\n");
        EXPECT_TRUE(progress.PollCancel());
    }
}

TEST(CompareFiles, UnreadableInputFailsWithoutTouchingTheOutput) {
    testing::TempDir dir;
    const std::string a = dir.WriteLines("a", {"x"});
    TextStore output;
    output.AppendText("previous\n");
    RunProgress inactive;
    std::string message;
    EXPECT_FALSE(CompareFiles(a, dir.Path("gone"), output, {}, inactive, message));
    EXPECT_EQ(message, "Unable to open file " + dir.Path("gone") + " (No such file or directory)");
    // The missing file is now the first one, so failing on either side must leave the earlier
    // output alone.
    EXPECT_FALSE(CompareFiles(dir.Path("gone"), a, output, {}, inactive, message));
    EXPECT_EQ(output.ToString(), "previous\n");
}

TEST(CompareFiles, LargeFirstFilesAndLargeClassesCompareInFull) {
    // Beyond 65,536 first-file lines and 32,768 lines of one key.
    Lines a, b;
    for (int i = 0; i < 70000; ++i)
        a.push_back(i % 2 ? "}" : "line " + std::to_string(i));
    b = a;
    // Index 69000 is even, so it holds a "line" text and not a brace, and it lies beyond the
    // 65,536th line. The braces make up 35,000 equal lines, more than 32,768.
    b[69000] = "changed";
    const std::string text = Compare(a, b);
    EXPECT_NE(text.find(kIfNDef + "\nline 69000\n" + kElse + "\nchanged\n" + kEndIf + "\n}\n"),
              std::string::npos);
    // The 70,000 lines of the first file are joined by three marker lines and the one changed
    // line.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 70000 + 4);
}

}  // namespace
}  // namespace tolvane
