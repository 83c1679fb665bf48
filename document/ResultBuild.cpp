#include "document/ResultBuild.h"

#include "document/ResultLine.h"

namespace tolvane {

std::uint8_t ResultCounts::Count(std::uint8_t attribute) {
    // Deleted, Deleted, Common, Deleted counts 2, since the common line resets lastKind. The
    // conflict mark is added after this test, so entering a conflict does not split a run.
    if (attribute != lastKind && attribute != diffattr::kCommon &&
        KindOf(attribute) != LineKind::ChangeTo) {
        ++differenceCount;
    }
    lastKind = attribute;
    ++lineCount;
    return inConflict ? static_cast<std::uint8_t>(attribute | attr::kConflict) : attribute;
}

void ResultCounts::Append(std::uint8_t attribute, std::string_view text, LineEnd end,
                          TextStore& store) {
    StoreResultLine(store, Count(attribute), text, end);
}

}  // namespace tolvane
