// The merge builder on the engine's own output. Input: a flags byte (bit 0 work harder, bits 1-3
// the outer, embedded and case switches), two bytes of line window (modulo 301), then the
// predecessor, the first and the second file separated by NULs; files of more than 64 lines are
// passed over. Both edited files are compared with the predecessor and the two conditional texts
// merged by a document. The result must hold as many lines as the document counts, with known
// attributes only; its common, deleted and change-from lines must be the predecessor in order,
// and the lines each side keeps must be that side's file (key for key when a switch is on).
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzSupport.h"
#include "document/CTolvaneDoc.h"
#include "document/ResultLine.h"
#include "engine/LoadedFile.h"
#include "engine/ReferenceEngine.h"
#include "support/MergeLines.h"
#include "support/ResultAttributes.h"
#include "support/StoredLines.h"

namespace tolvane::fuzz {
namespace {

using Lines = std::vector<std::string>;
using testing::IsMergeAttribute;
using testing::IsPredecessorLine;
using testing::KeptBy;
using testing::ResultLinesOf;
using testing::SameReadBack;
using testing::StoredLine;
using testing::TextsWhere;

bool KeptByFirst(std::uint8_t attribute) {
    return KeptBy(attribute, Origin::First);
}
bool KeptBySecond(std::uint8_t attribute) {
    return KeptBy(attribute, Origin::Second);
}

void CheckSameTexts(const Lines& read, const Lines& file) {
    FUZZ_CHECK(read.size() == file.size());
    for (std::size_t i = 0; i < read.size(); ++i)
        FUZZ_CHECK(SameReadBack(read[i], file[i]));
}

void CheckSameKeys(const Lines& kept, const Lines& file, const ComparisonOptions& options) {
    FUZZ_CHECK(kept.size() == file.size());
    for (std::size_t i = 0; i < kept.size(); ++i) {
        const std::string key = reference::ReferenceComparisonKey(file[i], options);
        FUZZ_CHECK(reference::ReferenceComparisonKey(kept[i], options) == key ||
                   reference::ReferenceComparisonKey(kept[i] + '\r', options) == key);
    }
}

}  // namespace

void FuzzOneInput(InputReader& input) {
    const ComparisonOptions options = input.Options();
    const std::string_view predecessorBytes = input.TakeUntil('\0');
    const std::string_view firstBytes = input.TakeUntil('\0');
    const std::string_view secondBytes = input.Rest();

    LoadedFile predecessor, first, second;
    if (!LoadSmallFiles({{predecessorBytes, "predecessor", predecessor},
                         {firstBytes, "first", first},
                         {secondBytes, "second", second}}))
        return;

    QuietHost host;
    DocumentSettings settings;
    settings.options = options;
    CTolvaneDoc doc(host, settings);
    FUZZ_CHECK(doc.BuildMergeResult(options, predecessor, first, second));

    const std::vector<StoredLine> lines = ResultLinesOf(doc.ResultLines());
    FUZZ_CHECK(doc.LineCount() == static_cast<std::int32_t>(lines.size()));
    bool allCommon = true;
    for (const StoredLine& line : lines) {
        FUZZ_CHECK(IsMergeAttribute(line.attribute));
        if (HasConflictMark(line.attribute)) FUZZ_CHECK(doc.ConflictCount() > 0);
        allCommon = allCommon && line.attribute == testing::Attribute(LineKind::Common);
    }
    FUZZ_CHECK((doc.DifferenceCount() == 0) == allCommon);
    FUZZ_CHECK(doc.ConflictCount() >= 0 && doc.ConflictCount() <= doc.LineCount());

    // The predecessor's own text, line for line, whatever the switches.
    CheckSameTexts(TextsWhere(lines, IsPredecessorLine), LinesOf(predecessor));
    CheckSameKeys(TextsWhere(lines, KeptByFirst), LinesOf(first), options);
    CheckSameKeys(TextsWhere(lines, KeptBySecond), LinesOf(second), options);
}

}  // namespace tolvane::fuzz
