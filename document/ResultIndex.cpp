#include "document/ResultIndex.h"

#include "document/ResultLine.h"

namespace tolvane {

void ResultIndex::Ensure(TextStore& lines, bool showExclusions) {
    if (!allValid_) {
        all_.clear();
        lines.ForEachLine(true, [this](char* line, std::size_t length) {
            all_.push_back({line, static_cast<std::uint32_t>(length - 1)});
        });
        allValid_ = true;
        includedValid_ = false;
    }
    if (!showExclusions && !includedValid_) {
        included_.clear();
        for (std::uint32_t i = 0; i < all_.size(); ++i) {
            if (!IsExcluded(static_cast<std::uint8_t>(*all_[i].at))) included_.push_back(i);
        }
        includedValid_ = true;
    }
}

int ResultIndex::Count(TextStore& lines, bool showExclusions) {
    Ensure(lines, showExclusions);
    return static_cast<int>(showExclusions ? all_.size() : included_.size());
}

char* ResultIndex::Row(TextStore& lines, int displayLine, bool showExclusions) {
    Ensure(lines, showExclusions);
    return Get(displayLine, showExclusions).at;
}

std::string_view ResultIndex::Text(TextStore& lines, int displayLine, bool showExclusions) {
    Ensure(lines, showExclusions);
    const Line& line = Get(displayLine, showExclusions);
    return std::string_view(line.at + 1, line.length);
}

}  // namespace tolvane
