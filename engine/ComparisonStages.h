// The stages of one comparison as its progress window shows them: each stage's status text, the
// engine percentage its end reports, and whether Cancel is polled there. A comparison reports 0,
// then each stage's status as it begins and its percentage as it ends; the search for common
// lines also reports the percentages between its own start and end, line by line.
#pragma once

#include <cstddef>
#include <iterator>

#include "engine/RunProgress.h"

namespace tolvane {

enum class ComparisonStage {
    LoadingFirst,
    LoadingSecond,
    AnalyzingFirst,
    AnalyzingSecond,
    FindingCommonLines,
    GeneratingOutput,
};

struct ComparisonStep {
    ComparisonStage stage;
    const char* status;
    int endPercent;
    bool pollsAtEnd;
};

inline constexpr ComparisonStep kComparisonSteps[] = {
    {ComparisonStage::LoadingFirst, "Loading first file", 10, false},
    {ComparisonStage::LoadingSecond, "Loading second file", 20, true},
    {ComparisonStage::AnalyzingFirst, "Analyzing first file", 25, true},
    {ComparisonStage::AnalyzingSecond, "Analyzing second file", 30, true},
    {ComparisonStage::FindingCommonLines, "Finding common lines", 90, true},
    {ComparisonStage::GeneratingOutput, "Generating output", 100, false},
};

static_assert(
    [] {
        for (std::size_t k = 0; k < std::size(kComparisonSteps); ++k) {
            if (kComparisonSteps[k].stage != static_cast<ComparisonStage>(k)) return false;
        }
        return true;
    }(),
    "the steps stand in the order of their stages");

constexpr const ComparisonStep& StepOf(ComparisonStage stage) {
    return kComparisonSteps[static_cast<std::size_t>(stage)];
}
// Where a stage starts: where the one before it ended.
constexpr int StartPercent(ComparisonStage stage) {
    return stage == ComparisonStage::LoadingFirst
               ? 0
               : kComparisonSteps[static_cast<std::size_t>(stage) - 1].endPercent;
}

inline void BeginStage(RunProgress& progress, ComparisonStage stage) {
    if (stage == ComparisonStage::LoadingFirst) progress.ReportPercent(0);
    progress.ReportStatus(StepOf(stage).status);
}
// Reports the stage's end; false when the poll there finds the run cancelled.
inline bool EndStage(RunProgress& progress, ComparisonStage stage) {
    progress.ReportPercent(StepOf(stage).endPercent);
    return !StepOf(stage).pollsAtEnd || !progress.CancelRequested();
}

}  // namespace tolvane
