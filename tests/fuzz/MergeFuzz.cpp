// The merge builder on the engine's own output. Input: a flags byte (bit 0 work harder, bits 1-3
// the outer, embedded and case switches), two bytes of line window (modulo 301), then the
// predecessor, the first and the second file separated by NULs; files of more than 64 lines are
// passed over. Both edited files are compared with the predecessor and the two conditional texts
// merged by a document. The result must hold as many lines as the document counts, with known
// attributes only; its common, deleted and change-from lines must be the predecessor in order,
// and the lines each side keeps must be that side's file (key for key when a switch is on).
#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzSupport.h"
#include "document/CTolvaneDoc.h"
#include "document/ResultLine.h"
#include "engine/CompareFiles.h"
#include "engine/LoadedFile.h"
#include "engine/ReferenceEngine.h"
#include "engine/RunProgress.h"
#include "support/MergeLines.h"

namespace tolvane::fuzz {
namespace {

constexpr std::uint32_t kMaxLines = 64;

using Lines = std::vector<std::string>;
using testing::IsPredecessorLine;
using testing::KeptBy;

struct Stored {
    std::uint8_t attribute;
    std::string text;
};

std::vector<Stored> StoredLines(TextStore& store) {
    std::vector<Stored> lines;
    for (char* at = store.Rewind(); *at != '\0'; at = store.SkipLine(true)) {
        const std::string_view whole = store.CurrentLine(true);
        lines.push_back({static_cast<std::uint8_t>(whole[0]), std::string(whole.substr(1))});
    }
    return lines;
}

Lines TextsWhere(const std::vector<Stored>& lines, bool (*keep)(std::uint8_t)) {
    Lines out;
    for (const Stored& line : lines) {
        if (keep(line.attribute)) out.push_back(line.text);
    }
    return out;
}

bool KeptByFirst(std::uint8_t attribute) {
    return KeptBy(attribute, Origin::First);
}
bool KeptBySecond(std::uint8_t attribute) {
    return KeptBy(attribute, Origin::Second);
}

void CheckSameKeys(const Lines& kept, const Lines& file, const ComparisonOptions& options) {
    FUZZ_CHECK(kept.size() == file.size());
    for (std::size_t i = 0; i < kept.size(); ++i) {
        FUZZ_CHECK(reference::ReferenceComparisonKey(kept[i], options) ==
                   reference::ReferenceComparisonKey(file[i], options));
    }
}

Lines LinesOf(const LoadedFile& file) {
    Lines lines;
    for (std::uint32_t i = 0; i < file.LineCount(); ++i)
        lines.emplace_back(file.Line(i));
    return lines;
}

}  // namespace
}  // namespace tolvane::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tolvane;
    using namespace tolvane::fuzz;
    InputReader input(data, size);
    const ComparisonOptions options = input.Options();
    const std::string_view predecessorBytes = input.TakeUntil('\0');
    const std::string_view firstBytes = input.TakeUntil('\0');
    const std::string_view secondBytes = input.Rest();

    LoadedFile predecessor, first, second;
    std::string message;
    if (!predecessor.LoadBytes(predecessorBytes, "predecessor", message) ||
        !first.LoadBytes(firstBytes, "first", message) ||
        !second.LoadBytes(secondBytes, "second", message))
        return 0;
    for (const LoadedFile* file : {&predecessor, &first, &second}) {
        if (file->LineCount() > kMaxLines) return 0;
    }

    // Both comparisons take the predecessor first, as a merge run does.
    TextStore firstText;
    TextStore secondText;
    RunProgress progress;
    FUZZ_CHECK(CompareLoadedFiles(predecessor, first, firstText, options, progress));
    FUZZ_CHECK(CompareLoadedFiles(predecessor, second, secondText, options, progress));

    QuietHost host;
    DocumentSettings settings;
    settings.options = options;
    CTolvaneDoc doc(host, settings);
    FUZZ_CHECK(doc.BuildMergeResult(firstText, secondText));

    const std::vector<Stored> lines = StoredLines(doc.resultLines);
    FUZZ_CHECK(doc.lineCount == static_cast<std::int32_t>(lines.size()));
    static const std::set<int> kKnown = {0x01, 0x54, 0x4C, 0x5C, 0x15, 0x0D, 0x1D,
                                         0x53, 0x12, 0x4B, 0x0A, 0x5B, 0x1A};
    bool allCommon = true;
    for (const Stored& line : lines) {
        const int plain = line.attribute & ~attr::kConflict;
        FUZZ_CHECK(kKnown.contains(plain));
        FUZZ_CHECK(!(HasConflictMark(line.attribute) && plain == 0x01));
        if (HasConflictMark(line.attribute)) FUZZ_CHECK(doc.conflictCount > 0);
        allCommon = allCommon && line.attribute == 0x01;
    }
    FUZZ_CHECK((doc.differenceCount == 0) == allCommon);
    FUZZ_CHECK(doc.conflictCount >= 0 && doc.conflictCount <= doc.lineCount);

    // The predecessor's own text, line for line, whatever the switches.
    FUZZ_CHECK(TextsWhere(lines, IsPredecessorLine) == LinesOf(predecessor));
    CheckSameKeys(TextsWhere(lines, KeptByFirst), LinesOf(first), options);
    CheckSameKeys(TextsWhere(lines, KeptBySecond), LinesOf(second), options);
    return 0;
}
