// The comparisons of one run, from reading the files to their conditional texts. The first
// named file is compared with each of the others: the two files of a comparison, or the
// predecessor with both edited files of a merge. Every file is read exactly once, all of them
// at the same time, and the first file's lines are classed once for all comparisons.
// Comparison 0 reports to the run's progress as it goes; each other comparison runs on a thread
// of its own meanwhile and its reports are replayed after, so the progress window sees the
// steps of comparisons made one after another: the same texts, positions and cancel polls in
// the same order, each comparison in its own band (the stages of ComparisonStages.h). Between
// two comparisons the run polls for Cancel as their caller would; after the last the caller
// polls itself, to tell a completed run from one cancelled at the end.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "engine/ComparisonOptions.h"
#include "engine/LoadedFile.h"
#include "engine/MatchedLine.h"
#include "engine/RunProgress.h"

namespace tolvane {

struct ProgressBand {
    int base;
    int span;
};

enum class ComparisonOutcome { Done, Failed, Cancelled };

// files and commons must have room for every file and every comparison: commons[k] are the
// common lines of the first file and file k + 1, from which its conditional text is made.
// failure names the first file that could not be read, in the order named. Files are read or
// mapped as reading says. A file that already holds its lines (LoadedFile::LoadBytes) is not
// read: its name only names it.
ComparisonOutcome RunComparisons(std::span<const std::string> names, std::span<LoadedFile> files,
                                 const ComparisonOptions& options, RunProgress& progress,
                                 std::span<const ProgressBand> bands,
                                 std::span<std::vector<MatchedLine>> commons, std::string& failure,
                                 FileReading reading = FileReading::Read);

// The same on files already read (tests and fuzzers hold theirs in memory): the same reports
// and polls, reading aside.
ComparisonOutcome RunLoadedComparisons(std::span<const LoadedFile* const> files,
                                       const ComparisonOptions& options, RunProgress& progress,
                                       std::span<const ProgressBand> bands,
                                       std::span<std::vector<MatchedLine>> commons);

}  // namespace tolvane
