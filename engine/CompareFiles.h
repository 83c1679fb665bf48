// CompareFiles: the two-way comparison. Loads both files, keys and classes their lines, finds
// the common lines and writes the result as conditional text. Stages and their percentages of
// the caller's band: loading (0-20), classing (25, 30), the common-line search (30-90) and the
// output (100). Cancellation is polled between stages and once per second-file line.
#pragma once

#include <string>
#include <vector>

#include "engine/CommonLineSearch.h"
#include "engine/ComparisonOptions.h"
#include "engine/ConditionalLines.h"
#include "engine/LineClasses.h"
#include "engine/LoadedFile.h"
#include "engine/RunProgress.h"
#include "engine/TextStore.h"

namespace tolvane {

// Returns false when a file cannot be loaded (failureMessage says why; output untouched) and
// true otherwise, also when the run was cancelled: then the output is left as it was and the
// caller learns of the cancellation by polling the progress again.
bool CompareFiles(const std::string& firstName, const std::string& secondName, TextStore& output,
                  const ComparisonOptions& options, RunProgress& progress,
                  std::string& failureMessage);

// The same on files already loaded; returns false only when cancelled.
bool CompareLoadedFiles(const LoadedFile& first, const LoadedFile& second, TextStore& output,
                        const ComparisonOptions& options, RunProgress& progress);

// The search step of one comparison, on classes of its files: reports "Finding common lines" and
// the search's percentages, then 90, and polls. False when cancelled.
bool SearchCommonLines(const LineClasses& classes, std::uint32_t firstCount,
                       std::uint32_t secondCount, const ComparisonOptions& options,
                       RunProgress& progress, std::vector<MatchedLine>& common);

// Writes the conditional text of two files given their common lines (increasing in both), in
// the tagged text form or in the compact form.
void WriteConditionalText(const LoadedFile& first, const LoadedFile& second,
                          const std::vector<MatchedLine>& common, TextStore& output);
void WriteConditionalLines(const LoadedFile& first, const LoadedFile& second,
                           const std::vector<MatchedLine>& common, ConditionalLines& output);

}  // namespace tolvane
