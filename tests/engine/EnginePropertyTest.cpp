// Properties of the comparison that hold for any input, over random files.
#include <gtest/gtest.h>

#include <random>

#include "engine/CompareFiles.h"
#include "engine/ConditionalText.h"

namespace tolvane {
namespace {

using Lines = std::vector<std::string>;

struct Compared {
    std::string text;
    int common = 0;
    int differing = 0;  // marker lines
};

// Loads both lists, compares them and walks the stored output to count its lines. A, B, C against
// A, X, C gives three marker lines and two common ones: B and X stand between markers and count
// for neither.
Compared Compare(const Lines& a, const Lines& b, const ComparisonOptions& options) {
    auto load = [](const Lines& lines, LoadedFile& file) {
        std::string bytes;
        // A feed after each entry makes a list of n entries a file of exactly n lines, and an
        // empty list an empty file.
        for (const std::string& line : lines)
            bytes += line + "\n";
        std::string message;
        EXPECT_TRUE(file.LoadBytes(bytes, "f", message));
    };
    LoadedFile first, second;
    load(a, first);
    load(b, second);
    TextStore output;
    RunProgress inactive;
    EXPECT_TRUE(CompareLoadedFiles(first, second, output, options, inactive));
    Compared result;
    result.text = RenderConditionalText(output);
    bool inBlock = false;
    TextStore::LineWalk walk;
    const char* at = nullptr;
    std::size_t length = 0;
    while (output.WalkLine(walk, true, at, length)) {
        const std::string_view line(at, length);
        const CondTag tag = static_cast<CondTag>(line[0]);
        if (IsMarkerTag(tag)) {
            ++result.differing;
            // A marker other than the end one leaves the walk inside a block, so #else keeps the
            // added lines out of the common count.
            inBlock = tag != CondTag::EndIf;
        } else if (!inBlock) {
            ++result.common;
        }
    }
    return result;
}

// Draws from a few distinct texts, "L0" up to alphabet - 1, so that repeated lines give the search
// many equal matches to choose from.
Lines Random(std::mt19937& random, int alphabet, int count) {
    Lines lines;
    for (int i = 0; i < count; ++i)
        lines.push_back(std::string("L").append(
            std::to_string(std::uniform_int_distribution<int>(0, alphabet - 1)(random))));
    return lines;
}

TEST(EngineProperties, HoldForRandomFiles) {
    std::mt19937 random(99);
    for (int round = 0; round < 600; ++round) {
        // Between 2 and 10 distinct texts and 0 to 59 lines a file; odd rounds work harder.
        const int alphabet = 2 + round % 9;
        const Lines a = Random(random, alphabet, static_cast<int>(random() % 60));
        const Lines b = Random(random, alphabet, static_cast<int>(random() % 60));
        ComparisonOptions options;
        options.workHarder = round % 2 == 1;
        options.lineWindow = 1000;  // wider than any file: the window never binds
        SCOPED_TRACE("round " + std::to_string(round));

        const Compared self = Compare(a, a, options);
        EXPECT_EQ(self.differing, 0) << "a file compared with itself has no difference";
        EXPECT_EQ(self.common, static_cast<int>(a.size()));

        const Compared forward = Compare(a, b, options);
        const Compared backward = Compare(b, a, options);
        // Only the counts must agree: swapping the files turns deletions into additions, and
        // another chain of the same length may be picked.
        EXPECT_EQ(forward.common, backward.common) << "a longest common subsequence either way";
        EXPECT_EQ(Compare(a, b, options).text, forward.text) << "the same input, the same output";
    }
}

}  // namespace
}  // namespace tolvane
