// The two-way comparison on two small arbitrary files. Input: a flags byte (bit 0 work harder,
// bits 1-3 the outer, embedded and case switches), two bytes of line window (taken modulo 301),
// then the first file, a NUL, the second file. Files of more than 64 lines are passed over so a
// run stays fast. The tagged output must follow the block grammar and rebuild both files (the
// first verbatim, the second key for key, byte for byte with no switch on), pair lines only
// inside the band, find a longest common subsequence there, render as the reference engine's
// text, and its rendered text must rebuild both files too when no line looks like a marker.
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzSupport.h"
#include "engine/CompareFiles.h"
#include "engine/ComparisonKey.h"
#include "engine/ConditionalText.h"
#include "engine/LoadedFile.h"
#include "engine/ReferenceEngine.h"
#include "engine/RunProgress.h"

namespace tolvane::fuzz {
namespace {

using Lines = std::vector<std::string>;

struct TaggedLine {
    CondTag tag;
    std::string text;
};

std::vector<TaggedLine> TaggedLines(const TextStore& output) {
    std::vector<TaggedLine> tagged;
    for (const std::string& line : SplitLines(output.ToString())) {
        FUZZ_CHECK(!line.empty());  // every stored line has its tag
        tagged.push_back({static_cast<CondTag>(line[0]), line.substr(1)});
    }
    return tagged;
}

std::size_t BandedCommonLength(const Lines& firstKeys, const Lines& secondKeys,
                               std::int64_t window) {
    const std::size_t m = firstKeys.size();
    const std::size_t n = secondKeys.size();
    std::vector<std::vector<std::size_t>> best(m + 1, std::vector<std::size_t>(n + 1, 0));
    for (std::size_t i = 1; i <= m; ++i) {
        for (std::size_t j = 1; j <= n; ++j) {
            best[i][j] = std::max(best[i - 1][j], best[i][j - 1]);
            const std::int64_t d = static_cast<std::int64_t>(i) - static_cast<std::int64_t>(j);
            if ((d < 0 ? -d : d) <= window && firstKeys[i - 1] == secondKeys[j - 1])
                best[i][j] = std::max(best[i][j], best[i - 1][j - 1] + 1);
        }
    }
    return best[m][n];
}

// Rebuilds both files from the rendered text alone, reading marker rows as markers.
void CheckRenderedRebuild(const std::string& rendered, const Lines& first, const Lines& second,
                          const Lines& secondKeys, const ComparisonOptions& options) {
    Lines rebuiltFirst;
    Lines rebuiltSecond;
    enum class Part { Common, FirstOnly, SecondOnly } part = Part::Common;
    std::vector<bool> isCommonInSecond;
    for (const std::string& row : SplitLines(rendered)) {
        if (row == kIfNDefMarker) {
            FUZZ_CHECK(part == Part::Common);
            part = Part::FirstOnly;
        } else if (row == kIfDefMarker) {
            FUZZ_CHECK(part == Part::Common);
            part = Part::SecondOnly;
        } else if (row == kElseMarker) {
            FUZZ_CHECK(part == Part::FirstOnly);
            part = Part::SecondOnly;
        } else if (row == kEndIfMarker) {
            FUZZ_CHECK(part != Part::Common);
            part = Part::Common;
        } else if (part == Part::FirstOnly) {
            rebuiltFirst.push_back(row);
        } else if (part == Part::SecondOnly) {
            rebuiltSecond.push_back(row);
            isCommonInSecond.push_back(false);
        } else {
            rebuiltFirst.push_back(row);
            rebuiltSecond.push_back(row);
            isCommonInSecond.push_back(true);
        }
    }
    FUZZ_CHECK(part == Part::Common);
    FUZZ_CHECK(rebuiltFirst == first);
    FUZZ_CHECK(rebuiltSecond.size() == second.size());
    const bool anySwitch = options.switches.ignoreOuterWhiteSpace ||
                           options.switches.ignoreEmbeddedWhiteSpace || options.switches.ignoreCase;
    for (std::size_t j = 0; j < second.size(); ++j) {
        if (!anySwitch || !isCommonInSecond[j]) {
            FUZZ_CHECK(rebuiltSecond[j] == second[j]);
        } else {
            FUZZ_CHECK(reference::ReferenceComparisonKey(rebuiltSecond[j], options) ==
                       secondKeys[j]);
        }
    }
}

void CheckComparison(const Lines& first, const Lines& second, const ComparisonOptions& options,
                     const TextStore& output) {
    Lines firstKeys;
    Lines secondKeys;
    for (const std::string& line : first)
        firstKeys.push_back(reference::ReferenceComparisonKey(line, options));
    for (const std::string& line : second)
        secondKeys.push_back(reference::ReferenceComparisonKey(line, options));
    const std::int64_t m = static_cast<std::int64_t>(first.size());
    const std::int64_t n = static_cast<std::int64_t>(second.size());
    const std::int64_t window = (m > n ? m - n : n - m) + options.lineWindow;

    // The tagged lines: the grammar, both files and the band.
    const std::vector<TaggedLine> tagged = TaggedLines(output);
    std::size_t i = 0;
    std::size_t j = 0;
    std::size_t common = 0;
    std::string rendered;
    bool lastWasBlock = false;
    for (std::size_t r = 0; r < tagged.size();) {
        const TaggedLine& row = tagged[r];
        rendered += row.text + "\n";
        if (row.tag == CondTag::Text) {
            FUZZ_CHECK(i < first.size() && j < second.size());
            FUZZ_CHECK(row.text == first[i]);
            FUZZ_CHECK(firstKeys[i] == secondKeys[j]);
            if (!options.switches.ignoreOuterWhiteSpace &&
                !options.switches.ignoreEmbeddedWhiteSpace && !options.switches.ignoreCase)
                FUZZ_CHECK(row.text == second[j]);
            const std::int64_t d = static_cast<std::int64_t>(i) - static_cast<std::int64_t>(j);
            FUZZ_CHECK((d < 0 ? -d : d) <= window);
            ++i;
            ++j;
            ++common;
            ++r;
            lastWasBlock = false;
            continue;
        }
        // A block: never right after another, never empty, always closed.
        FUZZ_CHECK(row.tag == CondTag::IfNDef || row.tag == CondTag::IfDef);
        FUZZ_CHECK(!lastWasBlock);
        FUZZ_CHECK(row.text == (row.tag == CondTag::IfNDef ? kIfNDefMarker : kIfDefMarker));
        const bool firstSide = row.tag == CondTag::IfNDef;
        ++r;
        std::size_t taken = 0;
        if (firstSide) {
            for (; r < tagged.size() && tagged[r].tag == CondTag::Text; ++r, ++i, ++taken) {
                FUZZ_CHECK(i < first.size() && tagged[r].text == first[i]);
                rendered += tagged[r].text + "\n";
            }
            FUZZ_CHECK(taken > 0);
            if (r < tagged.size() && tagged[r].tag == CondTag::Else) {
                FUZZ_CHECK(tagged[r].text == kElseMarker);
                rendered += tagged[r].text + "\n";
                ++r;
                taken = 0;
                for (; r < tagged.size() && tagged[r].tag == CondTag::Text; ++r, ++j, ++taken) {
                    FUZZ_CHECK(j < second.size() && tagged[r].text == second[j]);
                    rendered += tagged[r].text + "\n";
                }
                FUZZ_CHECK(taken > 0);
            }
        } else {
            for (; r < tagged.size() && tagged[r].tag == CondTag::Text; ++r, ++j, ++taken) {
                FUZZ_CHECK(j < second.size() && tagged[r].text == second[j]);
                rendered += tagged[r].text + "\n";
            }
            FUZZ_CHECK(taken > 0);
        }
        FUZZ_CHECK(r < tagged.size() && tagged[r].tag == CondTag::EndIf);
        FUZZ_CHECK(tagged[r].text == kEndIfMarker);
        rendered += tagged[r].text + "\n";
        ++r;
        lastWasBlock = true;
    }
    FUZZ_CHECK(i == first.size() && j == second.size());

    // A longest common subsequence within the band, and the reference engine's very text.
    FUZZ_CHECK(common == BandedCommonLength(firstKeys, secondKeys, window));
    const std::string production = RenderConditionalText(output);
    FUZZ_CHECK(production == rendered);
    const reference::ReferenceResult expected = reference::ReferenceCompare(first, second, options);
    FUZZ_CHECK(!expected.intervalSearchFailed);
    FUZZ_CHECK(expected.commonLength == common);
    FUZZ_CHECK(expected.conditionalText == production);

    const auto looksLikeMarker = [](const std::string& line) {
        return line == kIfDefMarker || line == kIfNDefMarker || line == kElseMarker ||
               line == kEndIfMarker;
    };
    if (std::none_of(first.begin(), first.end(), looksLikeMarker) &&
        std::none_of(second.begin(), second.end(), looksLikeMarker)) {
        CheckRenderedRebuild(production, first, second, secondKeys, options);
    }
}

}  // namespace

void FuzzOneInput(InputReader& input) {
    const ComparisonOptions options = input.Options();
    const std::string_view firstBytes = input.TakeUntil('\0');
    const std::string_view secondBytes = input.Rest();

    LoadedFile first;
    LoadedFile second;
    if (!LoadSmallFiles({{firstBytes, "first", first}, {secondBytes, "second", second}})) return;

    TextStore output;
    RunProgress progress;  // inactive, as in a batch run
    FUZZ_CHECK(CompareLoadedFiles(first, second, output, options, progress));
    CheckComparison(LinesOf(first), LinesOf(second), options, output);
}

}  // namespace tolvane::fuzz
