/*
 * Makes conditional text from two files by handing one comparison to the run engine, as arrays
 * with a single comparison in them, and then walking both files against the common lines it found.
 * Both entry points end in Written, which builds text only from a finished run, so a failed or
 * cancelled one leaves the output alone. The two writers drive the same walk and differ in the
 * form they store.
 */
#include "engine/CompareFiles.h"

#include "engine/ComparisonRun.h"
#include "engine/ConditionalText.h"
#include "engine/ConditionalWalk.h"

namespace tolvane {

void WriteConditionalText(const LoadedFile& first, const LoadedFile& second,
                          const std::vector<MatchedLine>& common, TextStore& output) {
    // The walk only appends, so lines of an earlier result would otherwise stand before the new
    // ones.
    output.Clear();
    WalkConditional(
        first, second, common, [&](CondTag tag) { AppendMarker(output, tag); },
        [&](std::uint8_t input, std::uint32_t line, LineEnd) {
            // The line's end is dropped here, as the tagged form closes each line with a line
            // feed; the compact form keeps it.
            AppendConditionalLine(output, CondTag::Text,
                                  input == 0 ? first.Line(line) : second.Line(line));
        });
}

void WriteConditionalLines(const LoadedFile& first, const LoadedFile& second,
                           const std::vector<MatchedLine>& common, ConditionalLines& output) {
    output = ConditionalLines(first.Lines(), second.Lines());
    // Every line of either file appears once, and there is at most one block, of up to three
    // markers, around each common line.
    output.lines.reserve(std::size_t{first.LineCount()} + second.LineCount() - common.size() +
                         3 * (common.size() + 1));
    // For files of 5 and 4 lines with 3 in common, the reservation is 5 + 4 - 3 + 3 * 4 = 18
    // entries.
    WalkConditional(
        first, second, common, [&](CondTag tag) { output.Add(tag); },
        [&](std::uint8_t input, std::uint32_t line, LineEnd end) { output.Add(input, line, end); });
}

namespace {

// The comparison's result once its run has ended: true when written or cancelled.
bool Written(ComparisonOutcome outcome, const LoadedFile& first, const LoadedFile& second,
             const std::vector<MatchedLine>& common, TextStore& output) {
    if (outcome == ComparisonOutcome::Failed) return false;
    // A cancelled run may leave the common lines empty, and walking those would show both files as
    // wholly different.
    if (outcome == ComparisonOutcome::Done) WriteConditionalText(first, second, common, output);
    return true;
}

// The run sets the progress's band from bands[0], so passing the caller's own band back leaves it
// unchanged.
ProgressBand BandOf(const RunProgress& progress) {
    return {progress.progressBase, progress.progressSpan};
}

}  // namespace

bool CompareLoadedFiles(const LoadedFile& first, const LoadedFile& second, TextStore& output,
                        const ComparisonOptions& options, RunProgress& progress) {
    const LoadedFile* files[] = {&first, &second};
    const ProgressBand bands[] = {BandOf(progress)};
    std::vector<MatchedLine> common[1];
    const ComparisonOutcome outcome = RunLoadedComparisons(files, options, progress, bands, common);
    // Written is true for a cancelled run too; the second test turns that into false.
    return Written(outcome, first, second, common[0], output) && outcome == ComparisonOutcome::Done;
}

bool CompareFiles(const std::string& firstName, const std::string& secondName, TextStore& output,
                  const ComparisonOptions& options, RunProgress& progress,
                  std::string& failureMessage) {
    const std::string names[] = {firstName, secondName};
    LoadedFile files[2];
    const ProgressBand bands[] = {BandOf(progress)};
    std::vector<MatchedLine> common[1];
    // Written takes the files and common lines by reference, so it sees what the run has put there
    // by the time its body starts.
    return Written(RunComparisons(names, files, options, progress, bands, common, failureMessage),
                   files[0], files[1], common[0], output);
}

}  // namespace tolvane
