/*
 * Records the document, revision and exclusion flag a cache was built from, and later tells
 * whether its rows still stand.
 */
#include "view/RowsStamp.h"

#include "document/CTolvaneDoc.h"

namespace tolvane {

void RowsStamp::Take(const CTolvaneDoc& doc, bool showExclusions) {
    doc_ = &doc;
    revision_ = doc.Revision();
    showExclusions_ = showExclusions;
}

bool RowsStamp::Holds(const CTolvaneDoc& doc, bool showExclusions) const {
    if (!Of(doc, showExclusions)) return false;
    return revision_ == doc.Revision() ||
           (showExclusions && doc.OnlyExclusionsFlippedSince(revision_));
}

bool RowsStamp::Renew(const CTolvaneDoc& doc, bool showExclusions) {
    if (!Holds(doc, showExclusions)) return false;
    // Later checks then start from this revision, so flips already accepted are not weighed again.
    revision_ = doc.Revision();
    return true;
}

}  // namespace tolvane
