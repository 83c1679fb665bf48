/*
 * Finds, compares and keeps change blocks on demand. For first drops blocks kept for other rows,
 * then looks for a kept block covering the row; failing that, FindBlock walks out from the row to
 * the block's edges and Compare pairs its lines and stores their changed bytes. The map's keys are
 * display rows, so they hold for one setting of the exclusions only.
 */
#include "view/InlineHighlights.h"

#include "document/ResultLine.h"

namespace tolvane {
namespace {

// Blocks are dropped beyond this many, so scrolling through a long result keeps little.
constexpr std::size_t kKeptBlocks = 256;

// Gives For something lasting to refer to when a row is in no block.
const std::vector<ByteRange> kNone;

}  // namespace

bool InlineHighlights::FindBlock(int row, bool show, int& first, int& newFirst, int& end) {
    const std::uint8_t attribute = doc_.DisplayAttribute(row, show);
    const LineKind kind = KindOf(attribute);
    if (kind != LineKind::ChangeFrom && kind != LineKind::ChangeTo) return false;
    const Origin origin = OriginOf(attribute);
    auto is = [&](int r, LineKind k) {
        if (!doc_.HasDisplayLine(r, show)) return false;
        const std::uint8_t a = doc_.DisplayAttribute(r, show);
        return KindOf(a) == k && OriginOf(a) == origin;
    };
    const int limit = static_cast<int>(kMaxPairedLines);
    // Walks from r in steps of step while the rows are of kind k; false past the limit.
    auto walk = [&](int r, int step, LineKind k, int& reached) {
        int count = 0;
        while (is(r + step, k)) {
            r += step;
            // Each direction has its own limit, so up to 2001 rows of one kind can pass; PairLines
            // then pairs none of them.
            if (++count > limit) return false;
        }
        reached = r;
        return true;
    };
    int oldLast = 0;
    if (kind == LineKind::ChangeTo) {
        int newTop = 0;
        if (!walk(row, -1, LineKind::ChangeTo, newTop)) return false;
        newFirst = newTop;
        // New rows with no old rows right above have nothing to be compared with.
        if (!is(newFirst - 1, LineKind::ChangeFrom)) return false;
        if (!walk(newFirst - 1, -1, LineKind::ChangeFrom, first)) return false;
        int newLast = 0;
        if (!walk(row, 1, LineKind::ChangeTo, newLast)) return false;
        end = newLast + 1;
        return true;
    }
    if (!walk(row, -1, LineKind::ChangeFrom, first)) return false;
    if (!walk(row, 1, LineKind::ChangeFrom, oldLast)) return false;
    newFirst = oldLast + 1;
    if (!is(newFirst, LineKind::ChangeTo)) return false;
    int newLast = 0;
    if (!walk(newFirst, 1, LineKind::ChangeTo, newLast)) return false;
    end = newLast + 1;
    return true;
}

const InlineHighlights::Block& InlineHighlights::Compare(int first, int newFirst, int end,
                                                         bool show) {
    std::vector<std::string_view> oldLines;
    std::vector<std::string_view> newLines;
    for (int r = first; r < newFirst; ++r)
        oldLines.push_back(doc_.DisplayText(r, show));
    for (int r = newFirst; r < end; ++r)
        newLines.push_back(doc_.DisplayText(r, show));
    Block block;
    block.end = end;
    block.rows.resize(static_cast<std::size_t>(end - first));
    const std::vector<int> pairs = PairLines(oldLines, newLines);
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        if (pairs[i] < 0) continue;
        const auto j = static_cast<std::size_t>(pairs[i]);
        ChangedBytes changed = ChangedParts(oldLines[i], newLines[j]);
        block.rows[i] = std::move(changed.oldLine);
        block.rows[oldLines.size() + j] = std::move(changed.newLine);
    }
    // Clearing comes before the insertion, so the reference returned stays good until a later call
    // clears the map.
    if (blocks_.size() >= kKeptBlocks) blocks_.clear();
    return blocks_[first] = std::move(block);
}

const std::vector<ByteRange>& InlineHighlights::For(int row, bool show) {
    if (!stamp_.Renew(doc_, show)) {
        blocks_.clear();
        stamp_.Take(doc_, show);
    }
    // upper_bound gives the first block starting after row, so only the one before can hold it:
    // with blocks at 10 and 40, row 15 steps back to 10.
    auto found = blocks_.upper_bound(row);
    if (found != blocks_.begin()) {
        --found;
        if (row < found->second.end)
            return found->second.rows[static_cast<std::size_t>(row - found->first)];
    }
    int first = 0;
    int newFirst = 0;
    int end = 0;
    if (!FindBlock(row, show, first, newFirst, end)) return kNone;
    const Block& block = Compare(first, newFirst, end, show);
    return block.rows[static_cast<std::size_t>(row - first)];
}

}  // namespace tolvane
