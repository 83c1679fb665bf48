#include "engine/ComparisonRun.h"

#include <sys/stat.h>

#include <atomic>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "engine/CompareFiles.h"
#include "engine/LineClasses.h"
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
    progress.ReportStatus("Finding common lines");
    if (progress.active) {
        std::uint64_t nextChange = 0;
        for (std::uint32_t j = 0; j < lines; ++j) {
            if (j >= nextChange) {
                const std::uint64_t step = 60ull * j / lines;
                progress.ReportPercent(static_cast<int>(30 + step));
                nextChange = ((step + 1) * lines + 59) / 60;
            }
            if (progress.CancelRequested()) return false;
        }
    }
    common.resize(lines);
    for (std::uint32_t i = 0; i < lines; ++i)
        common[i] = {i, i};
    progress.ReportPercent(90);
    return !progress.CancelRequested();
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
             bool map) {
    const std::vector<std::size_t> first = FirstOfSame(names);
    std::vector<std::string> messages(names.size());
    std::vector<char> loaded(names.size(), 0);
    RunParts(static_cast<unsigned>(names.size()), [&](unsigned k) {
        if (first[k] == k) loaded[k] = files[k].Load(names[k], messages[k], map);
    });
    std::uint64_t lines = 0;
    for (std::size_t k = 0; k < names.size(); ++k) {
        if (first[k] != k && loaded[first[k]]) {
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

    // A file the same as the first needs no classes: its chain is known.
    std::vector<char> same(count, 0);
    RunParts(static_cast<unsigned>(count),
             [&](unsigned k) { same[k] = SameLines(first, files[k + 1]); });
    const bool anySearch = std::count(same.begin(), same.end(), 0) > 0;
    std::vector<std::unique_ptr<LineClasses>> classes;
    for (std::size_t k = 0; k < count; ++k)
        classes.push_back(std::make_unique<LineClasses>(options.switches));
    progress.ReportStatus("Analyzing first file");
    // Classing the first file reads none of the others, and mapping them afterwards reads of
    // the first file only each class's first line: mapped text can leave memory meanwhile, to be
    // read back from the file where it is touched again. The first file's goes only where its
    // classes are few, so that few of its pages come back.
    if (anySearch) {
        for (std::size_t k = 0; k < count; ++k) {
            if (!same[k]) files[k + 1].ForgetText();
        }
        classes[0]->ClassifyFirstFile(first);
        if (classes[0]->ClassCount() <= first.LineCount() / kFewClasses) first.ForgetText();
    }
    for (std::size_t k = 1; k < count; ++k)
        classes[k]->ShareFirstFile(*classes[0]);
    progress.ReportPercent(25);
    if (progress.CancelRequested()) return ComparisonOutcome::Cancelled;
    progress.ReportStatus("Analyzing second file");
    RunParts(static_cast<unsigned>(count), [&](unsigned k) {
        if (!same[k]) classes[k]->MapSecondFile(files[k + 1]);
    });
    if (anySearch) classes[0]->ReleaseKeys();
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
        const bool found =
            same[k] ? ReportDiagonal(reports, second.LineCount(), commons[k])
                    : SearchCommonLines(*classes[k], first.LineCount(), second.LineCount(), options,
                                        reports, commons[k]);
        if (!found) {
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
