// The document's result lines: appending with difference counting, building a two-way result
// from the engine's conditional text, and the operations the view performs on display lines.
#include <cstdint>
#include <vector>

#include "document/CTolvaneDoc.h"
#include "document/ResultLine.h"
#include "engine/ConditionalText.h"

namespace tolvane {
namespace {

// Calls visit(line, displayLine) for every stored line that is drawn, in order; line points at
// the attribute byte. Stops early when visit returns false.
template <typename Visit>
void ForEachDisplayLine(TextStore& store, bool showExclusions, Visit visit) {
    int display = 0;
    for (char* line = store.Rewind(); *line != '\0'; line = store.SkipLine(true)) {
        if (!showExclusions && IsExcluded(static_cast<std::uint8_t>(*line))) continue;
        if (!visit(line, display)) return;
        ++display;
    }
}

std::string_view TextOf(const TextStore& store) { return store.CurrentLine(true).substr(1); }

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
            case CondTag::Consumed: break;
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
                    case Block::Outside: AppendResultLine(diffattr::kCommon, text, resultLines); break;
                    case Block::FirstFile: AppendResultLine(diffattr::kDeleted, text, holding); break;
                    case Block::Added: AppendResultLine(diffattr::kAdded, text, resultLines); break;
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
    int runStart = 0;
    std::uint8_t previous = 0;
    bool found = false;
    ForEachDisplayLine(resultLines, showExclusions, [&](char* stored, int display) {
        const std::uint8_t block = static_cast<std::uint8_t>(*stored) & attr::kBlockMask;
        if (display == 0 || block != previous) {
            if (found) return false;
            runStart = display;
        }
        previous = block;
        if (display == line) {
            found = true;
            first = runStart;
        }
        if (found) last = display;
        return true;
    });
}

void CTolvaneDoc::ToggleExclusion(int first, int last, bool showExclusions) {
    ForEachDisplayLine(resultLines, showExclusions, [&](char* stored, int display) {
        if (display > last) return false;
        if (display >= first) *stored = static_cast<char>(*stored ^ attr::kExcluded);
        return true;
    });
    SetModifiedFlag();
    host_.UpdateAllViews(HINT_RELAYOUT);
}

void CTolvaneDoc::EditSelection(int first, int last, bool showExclusions) {
    std::string text;
    ForEachDisplayLine(resultLines, showExclusions, [&](char*, int display) {
        if (display > last) return false;
        if (display >= first) {
            text.append(TextOf(resultLines));
            text.append("\r\n");
        }
        return true;
    });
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
    lineCount = count;
    host_.UpdateResultsBar(predecessorName, firstName, secondName, CountText(differenceCount),
                           CountText(conflictCount), CountText(lineCount));
    SetModifiedFlag();
    host_.UpdateAllViews(HINT_RELAYOUT);
}

}  // namespace tolvane
