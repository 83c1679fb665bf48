// WordsCost: whether a walk of candidates has so far cost more than the threshold words would
// have on the same lines, which is when the search without work harder changes its way. Over
// all their replays the words cost some 5 ns per word from the band's first line to the last
// threshold, and some 400 ns per line besides; a visit of the walk, its candidates and their
// collection included, some 30 ns. Below a floor the words are never worth their set-up.
#pragma once

#include <cstdint>

namespace tolvane {

// How the thresholds are followed; each way gives the same chain. Automatic starts with
// candidates and moves to threshold words once they would cost less.
enum class SearchMethod { Automatic, Candidates, ThresholdWords };

class WordsCost {
public:
    WordsCost(SearchMethod method, std::uint32_t firstCount, std::uint32_t secondCount)
        : method_(method), floor_(4ull * (std::uint64_t{firstCount} + secondCount)) {}

    // A line, a member or an interval the walk visited.
    void Visited() { ++visited_; }
    // What the words would do on a line whose band starts at first-file line low, with the last
    // threshold at top.
    void WordsLine(std::int64_t low, std::int32_t top) {
        words_ += kWordsPerLine +
                  (top >= low ? static_cast<std::uint64_t>((top >> 6) - (low >> 6) + 1) : 0);
    }

    bool WordsCheaper() const {
        switch (method_) {
            case SearchMethod::Candidates:
                return false;
            case SearchMethod::ThresholdWords:
                return true;
            case SearchMethod::Automatic:
                break;
        }
        return visited_ >= floor_ && visited_ * 6 >= words_;
    }

private:
    // A line's own cost to the threshold words, in words of work.
    static constexpr std::uint64_t kWordsPerLine = 80;

    SearchMethod method_;
    std::uint64_t floor_;
    std::uint64_t visited_ = 0;
    std::uint64_t words_ = 0;
};

}  // namespace tolvane
