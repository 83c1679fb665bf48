#include "engine/CompareFiles.h"

#include "engine/ConditionalText.h"
#include "engine/ConditionalWalk.h"

namespace tolvane {

void WriteConditionalText(const LoadedFile& first, const LoadedFile& second,
                          const std::vector<MatchedLine>& common, TextStore& output) {
    output.Clear();
    WalkConditional(
        first, second, common, [&](CondTag tag) { AppendMarker(output, tag); },
        [&](std::uint8_t input, std::uint32_t line, LineEnd) {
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
    WalkConditional(
        first, second, common, [&](CondTag tag) { output.Add(tag); },
        [&](std::uint8_t input, std::uint32_t line, LineEnd end) { output.Add(input, line, end); });
}

bool SearchCommonLines(const LineClasses& classes, std::uint32_t firstCount,
                       std::uint32_t secondCount, const ComparisonOptions& options,
                       RunProgress& progress, std::vector<MatchedLine>& common) {
    progress.ReportStatus("Finding common lines");
    {
        CommonLineSearch search(classes, firstCount, secondCount, options.workHarder,
                                options.lineWindow);
        if (!search.Run(progress)) return false;
        common = search.TakeChain();
    }
    progress.ReportPercent(90);
    return !progress.CancelRequested();
}

bool CompareLoadedFiles(const LoadedFile& first, const LoadedFile& second, TextStore& output,
                        const ComparisonOptions& options, RunProgress& progress) {
    std::vector<MatchedLine> common;
    {
        LineClasses classes(options.switches);
        progress.ReportStatus("Analyzing first file");
        classes.ClassifyFirstFile(first);
        progress.ReportPercent(25);
        if (progress.CancelRequested()) return false;

        progress.ReportStatus("Analyzing second file");
        classes.MapSecondFile(second);
        classes.ReleaseKeys();
        progress.ReportPercent(30);
        if (progress.CancelRequested()) return false;

        if (!SearchCommonLines(classes, first.LineCount(), second.LineCount(), options, progress,
                               common)) {
            return false;
        }
    }
    progress.ReportStatus("Generating output");
    WriteConditionalText(first, second, common, output);
    progress.ReportPercent(100);
    return true;
}

bool CompareFiles(const std::string& firstName, const std::string& secondName, TextStore& output,
                  const ComparisonOptions& options, RunProgress& progress,
                  std::string& failureMessage) {
    progress.ReportPercent(0);
    progress.ReportStatus("Loading first file");
    LoadedFile first;
    if (!first.Load(firstName, failureMessage)) return false;
    progress.ReportPercent(10);

    progress.ReportStatus("Loading second file");
    LoadedFile second;
    if (!second.Load(secondName, failureMessage)) return false;
    progress.ReportPercent(20);
    if (progress.CancelRequested()) return true;

    CompareLoadedFiles(first, second, output, options, progress);
    return true;
}

}  // namespace tolvane
