// The search's part of a run's progress, whichever way it follows the thresholds and when it
// changes its way midway: each second-file line is polled for once, each percentage is
// reported once and in order, and a cancel on any line ends the search.
#include "engine/CommonLineSearch.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "engine/LineClasses.h"
#include "engine/LoadedFile.h"
#include "support/RecordingHost.h"

namespace tolvane {
namespace {

using Method = CommonLineSearch::Method;

LoadedFile TwoLines(std::mt19937& random, int count) {
    std::string bytes;
    for (int n = 0; n < count; ++n)
        bytes += random() % 2 ? "A\n" : "B\n";
    LoadedFile file;
    std::string message;
    EXPECT_TRUE(file.LoadBytes(bytes, "file", message)) << message;
    return file;
}

struct SearchCase {
    const char* name;
    Method method;
    bool workHarder;
};

void PrintTo(const SearchCase& c, std::ostream* out) {
    *out << c.name;
}

// Two lines at random, the first file twice as long: on the widened band nearly every
// interval changes on every line, so the automatic way moves to threshold words a little way in.
class SearchProgress : public ::testing::TestWithParam<SearchCase> {
protected:
    SearchProgress()
        : random_(5), first_(TwoLines(random_, 4000)), second_(TwoLines(random_, 2000)) {
        classes_.ClassifyFirstFile(first_);
        classes_.MapSecondFile(second_);
    }

    bool Search(testing::RecordingProgress& progress) {
        progress.active = true;
        CommonLineSearch search(classes_, first_.LineCount(), second_.LineCount(),
                                GetParam().workHarder, 250, GetParam().method);
        return search.Run(progress);
    }

    std::mt19937 random_;
    LoadedFile first_;
    LoadedFile second_;
    LineClasses classes_{KeySwitches{}};
};

TEST_P(SearchProgress, PollsEachLineOnceAndReportsEachPercentageInOrder) {
    auto log = std::make_shared<testing::RecordingProgress::Log>();
    testing::RecordingProgress progress(log);
    ASSERT_TRUE(Search(progress));
    EXPECT_EQ(log->polls, static_cast<int>(second_.LineCount()));
    std::vector<int> percentages;
    for (int p = 30; p < 90; ++p)
        percentages.push_back(p);
    EXPECT_EQ(log->positions, percentages);
}

TEST_P(SearchProgress, StopsAtACancel) {
    for (int cancelAt : {1, 100, 1000, 2000}) {
        SCOPED_TRACE("cancel at poll " + std::to_string(cancelAt));
        auto log = std::make_shared<testing::RecordingProgress::Log>();
        log->cancelAtPoll = cancelAt;
        testing::RecordingProgress progress(log);
        EXPECT_FALSE(Search(progress));
        EXPECT_EQ(log->polls, cancelAt);
    }
}

INSTANTIATE_TEST_SUITE_P(Ways, SearchProgress,
                         ::testing::Values(SearchCase{"automatic", Method::Automatic, false},
                                           SearchCase{"candidates", Method::Candidates, false},
                                           SearchCase{"words", Method::ThresholdWords, false},
                                           SearchCase{"work_harder", Method::Automatic, true}),
                         [](const ::testing::TestParamInfo<SearchCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace tolvane
