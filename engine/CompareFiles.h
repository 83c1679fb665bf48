// CompareFiles: one two-way comparison written as conditional text, by the path a run takes
// (RunComparisons, then the walk of ConditionalWalk.h): tests and fuzzers check through it what
// ships. Its stages report as ComparisonStages.h lists them, and Cancel is polled at their ends
// and once per second-file line. Also the writers of a comparison's conditional text, in the
// tagged text form and in the compact form a merge reads.
#pragma once

#include <string>
#include <vector>

#include "engine/ComparisonOptions.h"
#include "engine/ConditionalLines.h"
#include "engine/LoadedFile.h"
#include "engine/MatchedLine.h"
#include "engine/RunProgress.h"
#include "engine/TextStore.h"

namespace tolvane {

// Returns false when a file cannot be loaded (failureMessage says why; output untouched) and
// true otherwise, also when the run was cancelled: then the output is left as it was and the
// caller learns of the cancellation by polling the progress again. The progress's band is the
// comparison's.
bool CompareFiles(const std::string& firstName, const std::string& secondName, TextStore& output,
                  const ComparisonOptions& options, RunProgress& progress,
                  std::string& failureMessage);

// The same on files already loaded, with the same reports; returns false only when cancelled.
bool CompareLoadedFiles(const LoadedFile& first, const LoadedFile& second, TextStore& output,
                        const ComparisonOptions& options, RunProgress& progress);

// Writes the conditional text of two files given their common lines (increasing in both), in
// the tagged text form or in the compact form.
void WriteConditionalText(const LoadedFile& first, const LoadedFile& second,
                          const std::vector<MatchedLine>& common, TextStore& output);
void WriteConditionalLines(const LoadedFile& first, const LoadedFile& second,
                           const std::vector<MatchedLine>& common, ConditionalLines& output);

}  // namespace tolvane
