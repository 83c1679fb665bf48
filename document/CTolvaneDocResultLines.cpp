// The operations the view performs on the document's display lines.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "document/CTolvaneDoc.h"
#include "document/ResultLine.h"
#include "document/UndoStep.h"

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
    std::vector<std::uint32_t> stored;
    for (int d = std::max(first, 0); d <= end; ++d)
        stored.push_back(static_cast<std::uint32_t>(result_.StoredLineOf(d, showExclusions)));
    result_.Flip(FlipRuns(stored, attr::kExcluded), stored);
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
    // The stored lines numbered first..last go; a hidden line takes the number of the drawn
    // line after it, so those right before the range go with it. The typed lines take their
    // place, or go at the end when the range starts past it, so they are never lost.
    const int rows = DisplayLineCount(showExclusions);
    const std::size_t stored = result_.StoredCount();
    auto past = [&](int row) { return result_.StoredLineOf(row, showExclusions) + 1; };
    const std::size_t begin = first <= 0 ? 0 : first - 1 < rows ? past(first - 1) : stored;
    std::size_t end = last >= rows ? stored : last < 0 ? 0 : past(last);
    end = std::max(end, begin);
    // Typed lines have no end of their own: they are written with the output's.
    std::vector<SavedLine> typed;
    for (std::string_view line : SplitTypedLines(text))
        typed.push_back({kEditedAttribute, std::string(line), LineEnd::LF});
    result_.Replace(begin, end - begin, std::move(typed));
    host_.UpdateResultsBar(predecessorName, firstName, secondName, CountText(DifferenceCount()),
                           CountText(ConflictCount()), CountText(LineCount()));
    SetModifiedFlag();
    host_.UpdateAllViews(HINT_RELAYOUT);
}

}  // namespace tolvane
