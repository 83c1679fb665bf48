// RowsStamp: which rows a cache of the view was worked out from: the document, its revision, and
// whether excluded lines were among the rows drawn. Every cache of what rows hold (their kinds,
// origins, texts and conflict marks, and where they stand) keys on one, so that none of them is
// cleared by hand: the rows are those taken while the revision is, and also after changes that
// only flipped excluded marks while excluded lines are drawn, since no row comes, goes or changes
// what such a cache holds then.
#pragma once

#include <cstdint>

namespace tolvane {

class CTolvaneDoc;

class RowsStamp {
public:
    // The rows of doc as they are now.
    void Take(const CTolvaneDoc& doc, bool showExclusions);
    void Forget() { doc_ = nullptr; }
    // Whether the rows of doc are still those taken.
    bool Holds(const CTolvaneDoc& doc, bool showExclusions) const;
    // As Holds, and when they are, the stamp moves on to the revision as it is now.
    bool Renew(const CTolvaneDoc& doc, bool showExclusions);
    std::uint64_t Revision() const { return revision_; }
    bool Of(const CTolvaneDoc& doc, bool showExclusions) const {
        return doc_ == &doc && showExclusions_ == showExclusions;
    }

private:
    const CTolvaneDoc* doc_ = nullptr;
    std::uint64_t revision_ = 0;
    bool showExclusions_ = true;
};

}  // namespace tolvane
