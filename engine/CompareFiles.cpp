#include "engine/CompareFiles.h"

#include "engine/ConditionalText.h"
#include "engine/LineClasses.h"

namespace tolvane {
namespace {

// One differing block: first-file lines [firstFrom, firstTo) replaced by second-file lines
// [secondFrom, secondTo); either range may be empty.
void WriteBlock(const LoadedFile& first, const LoadedFile& second, std::uint32_t firstFrom,
                std::uint32_t firstTo, std::uint32_t secondFrom, std::uint32_t secondTo,
                TextStore& output) {
    if (firstFrom < firstTo) {
        AppendMarker(output, CondTag::IfNDef);
        for (std::uint32_t x = firstFrom; x < firstTo; ++x)
            AppendConditionalLine(output, CondTag::Text, first.Line(x));
        if (secondFrom < secondTo) {
            AppendMarker(output, CondTag::Else);
            for (std::uint32_t y = secondFrom; y < secondTo; ++y)
                AppendConditionalLine(output, CondTag::Text, second.Line(y));
        }
        AppendMarker(output, CondTag::EndIf);
    } else if (secondFrom < secondTo) {
        AppendMarker(output, CondTag::IfDef);
        for (std::uint32_t y = secondFrom; y < secondTo; ++y)
            AppendConditionalLine(output, CondTag::Text, second.Line(y));
        AppendMarker(output, CondTag::EndIf);
    }
}

}  // namespace

void WriteConditionalText(const LoadedFile& first, const LoadedFile& second,
                          const std::vector<MatchedLine>& common, TextStore& output) {
    output.Clear();
    std::uint32_t x = 0;
    std::uint32_t y = 0;
    for (const MatchedLine& match : common) {
        WriteBlock(first, second, x, match.first, y, match.second, output);
        AppendConditionalLine(output, CondTag::Text, first.Line(match.first));
        x = match.first + 1;
        y = match.second + 1;
    }
    WriteBlock(first, second, x, first.LineCount(), y, second.LineCount(), output);
}

namespace {

// Classes the lines and searches the common ones; false when cancelled. The working structures
// are released before the output is written.
bool FindCommonLines(const LoadedFile& first, const LoadedFile& second,
                     const ComparisonOptions& options, RunProgress& progress,
                     std::vector<MatchedLine>& common) {
    LineClasses classes(options.Switches());
    progress.ReportStatus("Analyzing first file");
    classes.ClassifyFirstFile(first);
    progress.ReportPercent(25);
    if (progress.CancelRequested()) return false;

    progress.ReportStatus("Analyzing second file");
    classes.MapSecondFile(second);
    progress.ReportPercent(30);
    if (progress.CancelRequested()) return false;

    progress.ReportStatus("Finding common lines");
    CommonLineSearch search(classes, first.LineCount(), second.LineCount(), options.workHarder,
                            options.lineWindow);
    if (!search.Run(progress)) return false;
    common = search.Chain();
    return true;
}

}  // namespace

bool CompareLoadedFiles(const LoadedFile& first, const LoadedFile& second, TextStore& output,
                        const ComparisonOptions& options, RunProgress& progress) {
    std::vector<MatchedLine> common;
    if (!FindCommonLines(first, second, options, progress, common)) return false;
    progress.ReportPercent(90);
    if (progress.CancelRequested()) return false;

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
