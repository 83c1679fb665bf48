#include "engine/ComparisonRun.h"

#include <sys/stat.h>

#include <atomic>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "engine/CommonLineSearch.h"
#include "engine/ComparisonStages.h"
#include "engine/LineClasses.h"
#include "engine/LinePolls.h"
#include "engine/Parallel.h"
#include "engine/ProgressLog.h"

namespace tolvane {
namespace {

// Fewer classes than lines by this much make the first file's text worth letting go of while
// the other files are mapped to its classes.
constexpr std::uint32_t kFewClasses = 8;

constexpr std::uint64_t kMostLinesOfARun = std::numeric_limits<std::int32_t>::max() - 1;

// The reports of reading both files, which happens for every comparison at once.
bool ReportLoaded(RunProgress& progress) {
    EndStage(progress, ComparisonStage::LoadingFirst);
    BeginStage(progress, ComparisonStage::LoadingSecond);
    return EndStage(progress, ComparisonStage::LoadingSecond);
}

// Whether both files hold the same lines, text for text. Then, whatever the switches and the
// line window, the only chain as long as either file pairs each line with the same line of the
// other (a chain of n pairs in two sequences of n lines pairs line i with line i, and the pairs
// lie on the diagonal, inside every band); with or without work harder the search finds the
// longest chain, so that chain is the search's answer.
bool SameLines(const LoadedFile& a, const LoadedFile& b) {
    if (a.LineCount() != b.LineCount()) return false;
    if (a.LineCount() == 0) return true;
    // The same bytes make the same lines; other bytes may still (CR LF against LF).
    const std::string_view aText(a.Line(0).data(), a.Lines().Offset(a.LineCount()));
    const std::string_view bText(b.Line(0).data(), b.Lines().Offset(b.LineCount()));
    if (aText == bText) return true;
    for (std::uint32_t i = 0; i < a.LineCount(); ++i) {
        if (a.Line(i) != b.Line(i)) return false;
    }
    return true;
}

// The search's step for two files of the same lines: the same reports and polls, one poll a
// second-file line, and the diagonal chain.
bool ReportDiagonal(RunProgress& progress, std::uint32_t lines, std::vector<MatchedLine>& common) {
    BeginStage(progress, ComparisonStage::FindingCommonLines);
    LinePolls polls(&progress, lines);
    for (std::uint32_t j = 0; j < lines && progress.active; ++j) {
        if (!polls.Poll(j)) return false;
    }
    common.resize(lines);
    for (std::uint32_t i = 0; i < lines; ++i)
        common[i] = {i, i};
    return EndStage(progress, ComparisonStage::FindingCommonLines);
}

// The search for the common lines of one comparison, on the classes of its files.
bool SearchCommonLines(const LineClasses& classes, std::uint32_t firstCount,
                       std::uint32_t secondCount, const ComparisonOptions& options,
                       RunProgress& progress, std::vector<MatchedLine>& common) {
    BeginStage(progress, ComparisonStage::FindingCommonLines);
    {
        CommonLineSearch search(classes, firstCount, secondCount, options.workHarder,
                                options.lineWindow);
        if (!search.Run(progress)) return false;
        common = search.TakeChain();
    }
    return EndStage(progress, ComparisonStage::FindingCommonLines);
}

// For each name, the first name that stands for the same file or stream (itself when none
// does): a stream can be read only once, and a file read twice could change in between. Names
// are told apart by what they lead to without opening it, as a FIFO would wait to be opened.
std::vector<std::size_t> FirstOfSame(std::span<const std::string> names) {
    std::vector<std::size_t> first(names.size());
    std::vector<struct stat> found(names.size());
    std::vector<char> known(names.size(), 0);
    for (std::size_t k = 0; k < names.size(); ++k) {
        first[k] = k;
        known[k] = ::stat(names[k].c_str(), &found[k]) == 0;
        for (std::size_t j = 0; known[k] && j < k; ++j) {
            if (known[j] && found[j].st_dev == found[k].st_dev &&
                found[j].st_ino == found[k].st_ino) {
                first[k] = j;
                break;
            }
        }
    }
    return first;
}

bool LoadAll(std::span<const std::string> names, std::span<LoadedFile> files, std::string& failure,
             FileReading reading) {
    const std::vector<std::size_t> first = FirstOfSame(names);
    std::vector<std::string> messages(names.size());
    std::vector<char> loaded(names.size(), 0);
    // A file that holds its lines already (made from bytes) is taken as it is.
    RunParts(static_cast<unsigned>(names.size()), [&](unsigned k) {
        if (files[k].HasStore())
            loaded[k] = 1;
        else if (first[k] == k)
            loaded[k] = files[k].Load(names[k], messages[k], reading);
    });
    std::uint64_t lines = 0;
    for (std::size_t k = 0; k < names.size(); ++k) {
        if (first[k] != k && !loaded[k] && loaded[first[k]]) {
            files[k].ShareFrom(files[first[k]]);
            loaded[k] = 1;
        }
        if (!loaded[k]) {
            failure = messages[first[k]];
            return false;
        }
        // Every line of a result comes from a line of a file, so within this the search's line
        // numbers and the result's counts stay in their 32 bits.
        lines += files[k].LineCount();
        if (lines > kMostLinesOfARun) {
            failure = "Unable to compare file " + names[k] + ": the files have more than " +
                      std::to_string(kMostLinesOfARun) + " lines together";
            return false;
        }
    }
    return true;
}

// Every comparison, from the reports that end reading on. The run polls for Cancel after each
// comparison but the last, as a caller of one comparison after another would between them.
ComparisonOutcome CompareAll(std::span<const LoadedFile* const> files,
                             const ComparisonOptions& options, RunProgress& progress,
                             std::span<const ProgressBand> bands,
                             std::span<std::vector<MatchedLine>> commons) {
    const std::size_t count = commons.size();
    const LoadedFile& first = *files[0];
    auto other = [&](std::size_t k) -> const LoadedFile& { return *files[k + 1]; };
    if (!ReportLoaded(progress)) return ComparisonOutcome::Cancelled;

    // A file the same as the first needs no classes: its chain is known.
    std::vector<char> same(count, 0);
    RunParts(static_cast<unsigned>(count),
             [&](unsigned k) { same[k] = SameLines(first, other(k)); });
    const bool anySearch = std::count(same.begin(), same.end(), 0) > 0;
    std::vector<std::unique_ptr<LineClasses>> classes;
    for (std::size_t k = 0; k < count; ++k)
        classes.push_back(std::make_unique<LineClasses>(options.switches));
    BeginStage(progress, ComparisonStage::AnalyzingFirst);
    // Classing the first file reads none of the others, and mapping them afterwards reads of
    // the first file only each class's first line: mapped text can leave memory meanwhile, to be
    // read back from the file where it is touched again. The first file's goes only where its
    // classes are few, so that few of its pages come back.
    if (anySearch) {
        for (std::size_t k = 0; k < count; ++k) {
            if (!same[k]) other(k).ForgetText();
        }
        classes[0]->ClassifyFirstFile(first);
        if (classes[0]->ClassCount() <= first.LineCount() / kFewClasses) first.ForgetText();
    }
    for (std::size_t k = 1; k < count; ++k)
        classes[k]->ShareFirstFile(*classes[0]);
    if (!EndStage(progress, ComparisonStage::AnalyzingFirst)) return ComparisonOutcome::Cancelled;
    BeginStage(progress, ComparisonStage::AnalyzingSecond);
    RunParts(static_cast<unsigned>(count), [&](unsigned k) {
        if (!same[k]) classes[k]->MapSecondFile(other(k));
    });
    if (anySearch) classes[0]->ReleaseKeys();
    // The search looks at class numbers only: the text is not read again until the result is
    // built, so a mapped file need not stay in memory meanwhile.
    for (const LoadedFile* file : files)
        file->ForgetText();
    if (!EndStage(progress, ComparisonStage::AnalyzingSecond)) return ComparisonOutcome::Cancelled;

    // Comparison k > 0 records what it would have reported; its reading and classing are done.
    std::atomic<bool> stop{false};
    std::vector<std::unique_ptr<ProgressLog>> logs;
    for (std::size_t k = 1; k < count; ++k) {
        logs.push_back(std::make_unique<ProgressLog>(progress, bands[k].base, bands[k].span, stop));
        ProgressLog& log = *logs.back();
        BeginStage(log, ComparisonStage::LoadingFirst);
        ReportLoaded(log);
        for (const ComparisonStage stage :
             {ComparisonStage::AnalyzingFirst, ComparisonStage::AnalyzingSecond}) {
            BeginStage(log, stage);
            EndStage(log, stage);
        }
    }
    std::vector<char> completed(count, 0);
    RunParts(static_cast<unsigned>(count), [&](unsigned k) {
        RunProgress& reports = k == 0 ? progress : *logs[k - 1];
        const LoadedFile& second = other(k);
        const bool found =
            same[k] ? ReportDiagonal(reports, second.LineCount(), commons[k])
                    : SearchCommonLines(*classes[k], first.LineCount(), second.LineCount(), options,
                                        reports, commons[k]);
        if (!found) {
            stop = true;
            return;
        }
        // The conditional text is made by the result's builder, from the common lines.
        BeginStage(reports, ComparisonStage::GeneratingOutput);
        EndStage(reports, ComparisonStage::GeneratingOutput);
        completed[k] = 1;
    });
    if (!completed[0]) return ComparisonOutcome::Cancelled;
    for (std::size_t k = 1; k < count; ++k) {
        if (progress.CancelRequested() || !completed[k] || !logs[k - 1]->Replay(progress))
            return ComparisonOutcome::Cancelled;
    }
    return ComparisonOutcome::Done;
}

void StartRun(RunProgress& progress, std::span<const ProgressBand> bands) {
    progress.progressBase = bands[0].base;
    progress.progressSpan = bands[0].span;
    BeginStage(progress, ComparisonStage::LoadingFirst);
}

}  // namespace

ComparisonOutcome RunComparisons(std::span<const std::string> names, std::span<LoadedFile> files,
                                 const ComparisonOptions& options, RunProgress& progress,
                                 std::span<const ProgressBand> bands,
                                 std::span<std::vector<MatchedLine>> commons, std::string& failure,
                                 FileReading reading) {
    StartRun(progress, bands);
    if (!LoadAll(names, files, failure, reading)) return ComparisonOutcome::Failed;
    std::vector<const LoadedFile*> loaded;
    for (const LoadedFile& file : files)
        loaded.push_back(&file);
    return CompareAll(loaded, options, progress, bands, commons);
}

ComparisonOutcome RunLoadedComparisons(std::span<const LoadedFile* const> files,
                                       const ComparisonOptions& options, RunProgress& progress,
                                       std::span<const ProgressBand> bands,
                                       std::span<std::vector<MatchedLine>> commons) {
    StartRun(progress, bands);
    return CompareAll(files, options, progress, bands, commons);
}

}  // namespace tolvane
