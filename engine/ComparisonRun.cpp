#include "engine/ComparisonRun.h"

#include <atomic>
#include <memory>
#include <vector>

#include "engine/CompareFiles.h"
#include "engine/LineClasses.h"
#include "engine/Parallel.h"
#include "engine/ProgressLog.h"

namespace tolvane {
namespace {

// The reports of reading both files, which happens for every comparison at once.
bool ReportLoaded(RunProgress& progress) {
    progress.ReportPercent(10);
    progress.ReportStatus("Loading second file");
    progress.ReportPercent(20);
    return !progress.CancelRequested();
}

bool ReportClassed(RunProgress& progress, const char* status, int percent) {
    progress.ReportStatus(status);
    progress.ReportPercent(percent);
    return !progress.CancelRequested();
}

bool LoadAll(std::span<const std::string> names, std::span<LoadedFile> files, std::string& failure,
             bool map) {
    std::vector<std::string> messages(names.size());
    std::vector<char> loaded(names.size(), 0);
    RunParts(static_cast<unsigned>(names.size()),
             [&](unsigned k) { loaded[k] = files[k].Load(names[k], messages[k], map); });
    for (std::size_t k = 0; k < names.size(); ++k) {
        if (!loaded[k]) {
            failure = messages[k];
            return false;
        }
    }
    return true;
}

}  // namespace

ComparisonOutcome RunComparisons(std::span<const std::string> names, std::span<LoadedFile> files,
                                 const ComparisonOptions& options, RunProgress& progress,
                                 std::span<const ProgressBand> bands,
                                 std::span<std::vector<MatchedLine>> commons, std::string& failure,
                                 bool mapFiles) {
    const std::size_t count = commons.size();
    const LoadedFile& first = files[0];
    progress.progressBase = bands[0].base;
    progress.progressSpan = bands[0].span;
    progress.ReportPercent(0);
    progress.ReportStatus("Loading first file");
    if (!LoadAll(names, files, failure, mapFiles)) return ComparisonOutcome::Failed;
    if (!ReportLoaded(progress)) return ComparisonOutcome::Cancelled;

    std::vector<std::unique_ptr<LineClasses>> classes;
    for (std::size_t k = 0; k < count; ++k)
        classes.push_back(std::make_unique<LineClasses>(options.Switches()));
    progress.ReportStatus("Analyzing first file");
    classes[0]->ClassifyFirstFile(first);
    for (std::size_t k = 1; k < count; ++k)
        classes[k]->ShareFirstFile(*classes[0]);
    progress.ReportPercent(25);
    if (progress.CancelRequested()) return ComparisonOutcome::Cancelled;
    progress.ReportStatus("Analyzing second file");
    RunParts(static_cast<unsigned>(count),
             [&](unsigned k) { classes[k]->MapSecondFile(files[k + 1]); });
    classes[0]->ReleaseKeys();
    // The search looks at class numbers only: the text is not read again until the result is
    // built, so a mapped file need not stay in memory meanwhile.
    for (const LoadedFile& file : files)
        file.ForgetText();
    progress.ReportPercent(30);
    if (progress.CancelRequested()) return ComparisonOutcome::Cancelled;

    // Comparison k > 0 records what it would have reported; its reading and classing are done.
    std::atomic<bool> stop{false};
    std::vector<std::unique_ptr<ProgressLog>> logs;
    for (std::size_t k = 1; k < count; ++k) {
        logs.push_back(std::make_unique<ProgressLog>(progress, bands[k].base, bands[k].span, stop));
        ProgressLog& log = *logs.back();
        log.ReportPercent(0);
        log.ReportStatus("Loading first file");
        ReportLoaded(log);
        ReportClassed(log, "Analyzing first file", 25);
        ReportClassed(log, "Analyzing second file", 30);
    }
    std::vector<char> completed(count, 0);
    RunParts(static_cast<unsigned>(count), [&](unsigned k) {
        RunProgress& reports = k == 0 ? progress : *logs[k - 1];
        const LoadedFile& second = files[k + 1];
        if (!SearchCommonLines(*classes[k], first.LineCount(), second.LineCount(), options, reports,
                               commons[k])) {
            stop = true;
            return;
        }
        // The conditional text is made by the result's builder, from the common lines.
        reports.ReportStatus("Generating output");
        reports.ReportPercent(100);
        completed[k] = 1;
    });
    // The run looks for Cancel once more after each comparison, as it would between them.
    if (!completed[0] || progress.CancelRequested()) return ComparisonOutcome::Cancelled;
    for (std::size_t k = 1; k < count; ++k) {
        if (!completed[k] || !logs[k - 1]->Replay(progress) || progress.CancelRequested())
            return ComparisonOutcome::Cancelled;
    }
    return ComparisonOutcome::Done;
}

}  // namespace tolvane
