// The document's result lines: appending with difference counting, building a two-way result
// from the engine's conditional text, and the operations the view performs on display lines.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "document/CTolvaneDoc.h"
#include "document/ResultLine.h"
#include "engine/ConditionalText.h"

namespace tolvane {
namespace {

std::string_view TextOf(const TextStore& store) {
    return store.CurrentLine(true).substr(1);
}

void CopyCurrentLine(const TextStore& from, TextStore& to) {
    to.AppendPieces(from.CurrentLine(true), "\n");
}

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

void CTolvaneDoc::AppendResultLine(std::uint8_t attribute, std::string_view text,
                                   TextStore& store) {
    if (attribute != lastKind_ && attribute != diffattr::kCommon &&
        KindOf(attribute) != LineKind::ChangeTo) {
        ++differenceCount;
    }
    lastKind_ = attribute;
    if (inConflict) attribute |= attr::kConflict;
    const char attributeByte = static_cast<char>(attribute);
    store.AppendPieces(std::string_view(&attributeByte, 1), text, "\n");
    ++lineCount;
    if (&store == &resultLines) index_.LinesChanged();
}

bool CTolvaneDoc::BuildDiffResult(TextStore& conditionalText) {
    enum class Block { Outside, Added, FirstFile, SecondPartOfChange };
    StartResult();
    // First-file lines wait here: they are deletions if their block closes, the old side of a
    // change if an #else follows.
    TextStore holding;
    auto releaseHolding = [&](std::uint8_t rewrite) {
        if (rewrite != 0) {
            for (char* line = holding.Rewind(); *line != '\0'; line = holding.SkipLine(true))
                *line = static_cast<char>(rewrite);
        }
        resultLines.AppendStore(holding);
        holding.Clear();
    };

    Block block = Block::Outside;
    for (char* line = conditionalText.Rewind(); *line != '\0';
         line = conditionalText.SkipLine(true)) {
        switch (TagOf(line)) {
            case CondTag::Consumed:
                break;
            case CondTag::IfDef:
                if (block == Block::Outside) block = Block::Added;
                break;
            case CondTag::IfNDef:
                if (block == Block::Outside) block = Block::FirstFile;
                break;
            case CondTag::Else:
                if (block == Block::FirstFile) {
                    releaseHolding(diffattr::kChangeFrom);
                    block = Block::SecondPartOfChange;
                }
                break;
            case CondTag::EndIf:
                if (block == Block::FirstFile) releaseHolding(0);
                block = Block::Outside;
                break;
            case CondTag::Text: {
                const std::string_view text = TextOf(conditionalText);
                switch (block) {
                    case Block::Outside:
                        AppendResultLine(diffattr::kCommon, text, resultLines);
                        break;
                    case Block::FirstFile:
                        AppendResultLine(diffattr::kDeleted, text, holding);
                        break;
                    case Block::Added:
                        AppendResultLine(diffattr::kAdded, text, resultLines);
                        break;
                    case Block::SecondPartOfChange:
                        AppendResultLine(diffattr::kChangeTo, text, resultLines);
                        break;
                }
                break;
            }
        }
    }
    // A block left open would strand its lines; the engine always closes its blocks.
    if (!holding.Empty()) releaseHolding(0);
    return true;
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
        const char attributeByte = static_cast<char>(kEditedAttribute);
        for (std::string_view line : SplitTypedLines(text)) {
            replaced.AppendPieces(std::string_view(&attributeByte, 1), line, "\n");
            ++count;
        }
        inserted = true;
    };
    // Display number of the next drawn line; hidden lines take the number of the drawn line
    // after them, so those right before the range are dropped with it.
    int display = 0;
    for (char* line = resultLines.Rewind(); *line != '\0'; line = resultLines.SkipLine(true)) {
        const bool drawn = showExclusions || !IsExcluded(static_cast<std::uint8_t>(*line));
        if (display >= first && !inserted) insertTyped();
        if (display < first || display > last) {
            CopyCurrentLine(resultLines, replaced);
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
