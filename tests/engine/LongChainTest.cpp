// Chains far longer than the room the search first makes for its candidates: the room grows as
// collections find it full, and no link of the chain may be lost on the way. With every line
// distinct, the longest chain is the longest increasing run of the second file's lines'
// places in the first, which a few lines here find independently.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "engine/CommonLineSearch.h"
#include "engine/CompareFiles.h"
#include "engine/LineClasses.h"
#include "engine/LoadedFile.h"
#include "support/RecordingHost.h"

namespace tolvane {
namespace {

std::size_t LongestIncreasing(const std::vector<int>& places) {
    std::vector<int> tails;
    for (int place : places) {
        const auto at = std::lower_bound(tails.begin(), tails.end(), place);
        if (at == tails.end())
            tails.push_back(place);
        else
            *at = place;
    }
    return tails.size();
}

TEST(LongChain, EveryLinkSurvivesTheCandidatesOutgrowingTheirRoom) {
    constexpr int kLines = 300000;
    std::mt19937 random(17);
    std::vector<int> second;  // line numbers of the first file, or -1 for a new line
    for (int i = 0; i < kLines; ++i) {
        if (random() % 100 == 0) continue;              // deleted
        if (random() % 100 == 0) second.push_back(-1);  // inserted
        second.push_back(i);
    }
    // Blocks moved elsewhere, so that the chain must leave some common text out.
    for (int moves = 0; moves < 50; ++moves) {
        const std::size_t from = random() % (second.size() - 200);
        const std::size_t to = random() % (second.size() - 200);
        std::rotate(second.begin() + static_cast<std::ptrdiff_t>(std::min(from, to)),
                    second.begin() + static_cast<std::ptrdiff_t>(std::min(from, to) + 100),
                    second.begin() + static_cast<std::ptrdiff_t>(std::max(from, to) + 100));
    }
    std::string firstBytes;
    for (int i = 0; i < kLines; ++i)
        firstBytes += "line " + std::to_string(i) + "\n";
    std::string secondBytes;
    std::vector<int> places;
    for (int line : second) {
        secondBytes += line < 0 ? "new " + std::to_string(places.size()) + "\n"
                                : "line " + std::to_string(line) + "\n";
        if (line >= 0) places.push_back(line);
    }
    LoadedFile first;
    LoadedFile secondFile;
    std::string message;
    ASSERT_TRUE(first.LoadBytes(firstBytes, "first", message));
    ASSERT_TRUE(secondFile.LoadBytes(secondBytes, "second", message));
    LineClasses classes{KeySwitches{}};
    classes.ClassifyFirstFile(first);
    classes.MapSecondFile(secondFile);
    const std::size_t longest = LongestIncreasing(places);

    for (bool workHarder : {false, true}) {
        SCOPED_TRACE(workHarder ? "with work harder" : "without work harder");
        CommonLineSearch search(classes, first.LineCount(), secondFile.LineCount(), workHarder,
                                kLines);
        testing::RecordingProgress progress(std::make_shared<testing::RecordingProgress::Log>());
        ASSERT_TRUE(search.Run(progress));
        const std::vector<MatchedLine> chain = search.TakeChain();
        EXPECT_EQ(chain.size(), longest);
        for (std::size_t c = 0; c < chain.size(); ++c) {
            ASSERT_EQ(first.Line(chain[c].first), secondFile.Line(chain[c].second)) << c;
            if (c > 0) {
                ASSERT_LT(chain[c - 1].first, chain[c].first) << c;
                ASSERT_LT(chain[c - 1].second, chain[c].second) << c;
            }
        }
    }
}

}  // namespace
}  // namespace tolvane
