// The document's result lines: appending with difference counting, and the operations the view
// performs on display lines.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "document/CTolvaneDoc.h"
#include "document/ResultLine.h"
#include "engine/ConditionalText.h"

namespace tolvane {
namespace {

// Lines of typed text: each ends at CR LF, a lone CR or a lone LF; a final line break does not
// start another line.
std::vector<std::string_view> SplitTypedLines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n') continue;
        lines.push_back(text.substr(start, i - start));
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    if (start < text.size()) lines.push_back(text.substr(start));
    return lines;
}

}  // namespace

void CTolvaneDoc::AppendResultLine(std::uint8_t attribute, std::string_view text, TextStore& store,
                                   LineEnd end) {
    ResultCounts counts{lineCount, differenceCount, conflictCount, lastKind_, inConflict};
    counts.Append(attribute, text, end, store);
    lineCount = counts.lineCount;
    differenceCount = counts.differenceCount;
    lastKind_ = counts.lastKind;
    if (&store == &resultLines) index_.LinesChanged();
}

void CTolvaneDoc::BlockAround(int line, bool showExclusions, int& first, int& last) {
    first = last = -1;
    const int count = DisplayLineCount(showExclusions);
    if (line < 0 || line >= count) return;
    // Kind and origin make the block; the conflict and excluded marks do not split it.
    auto block = [&](int d) { return DisplayAttribute(d, showExclusions) & attr::kBlockMask; };
    const int own = block(line);
    first = last = line;
    while (first > 0 && block(first - 1) == own)
        --first;
    while (last + 1 < count && block(last + 1) == own)
        ++last;
}

void CTolvaneDoc::ToggleExclusion(int first, int last, bool showExclusions) {
    // Lines hidden between the rows are not touched; rows past the end are ignored.
    const int end = std::min(last, DisplayLineCount(showExclusions) - 1);
    for (int d = std::max(first, 0); d <= end; ++d) {
        char* attribute = index_.Row(resultLines, d, showExclusions);
        *attribute = static_cast<char>(*attribute ^ attr::kExcluded);
    }
    index_.ExclusionsChanged();
    SetModifiedFlag();
    host_.UpdateAllViews(HINT_RELAYOUT);
}

void CTolvaneDoc::EditSelection(int first, int last, bool showExclusions) {
    std::string text;
    const int end = std::min(last, DisplayLineCount(showExclusions) - 1);
    for (int d = std::max(first, 0); d <= end; ++d) {
        text.append(DisplayText(d, showExclusions));
        text.append("\r\n");
    }
    host_.BeginBlockEdit(text);
}

void CTolvaneDoc::ReplaceSelection(int first, int last, const std::string& text,
                                   bool showExclusions) {
    TextStore replaced;
    std::int32_t count = 0;
    bool inserted = false;
    auto insertTyped = [&] {
        // Typed lines have no end of their own: they are written with the output's.
        for (std::string_view line : SplitTypedLines(text)) {
            StoreResultLine(replaced, kEditedAttribute, line, LineEnd::LF);
            ++count;
        }
        inserted = true;
    };
    // Display number of the next drawn line; hidden lines take the number of the drawn line
    // after them, so those right before the range are dropped with it.
    int display = 0;
    TextStore::LineWalk walk;
    char* line = nullptr;
    std::size_t length = 0;
    while (resultLines.WalkLine(walk, true, line, length)) {
        const bool drawn = showExclusions || !IsExcluded(static_cast<std::uint8_t>(*line));
        if (display >= first && !inserted) insertTyped();
        if (display < first || display > last) {
            replaced.AppendPieces(std::string_view(line, length), "\n");
            ++count;
        }
        if (drawn) ++display;
    }
    if (!inserted) insertTyped();  // a range past the end: the typed text is not lost
    resultLines = std::move(replaced);
    index_.LinesChanged();
    lineCount = count;
    host_.UpdateResultsBar(predecessorName, firstName, secondName, CountText(differenceCount),
                           CountText(conflictCount), CountText(lineCount));
    SetModifiedFlag();
    host_.UpdateAllViews(HINT_RELAYOUT);
}

}  // namespace tolvane
