// ClassBands: for a walk of the second-file lines from the first, the members of a line's class
// within its band, the first-file lines at most the band's half-width away. The band only moves
// forward as the walk does, so each class keeps cursors that only advance, and no member
// outside the band is visited. Also the search among a band's members the walks share.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/LineClasses.h"

namespace tolvane {

// The smallest index a <= p with band[a] > low, given band[p] > low. Gallops down from p, as the
// answer is mostly a step or two away.
inline std::size_t FirstAbove(std::span<const std::uint32_t> band, std::size_t p,
                              std::int64_t low) {
    auto above = static_cast<std::int64_t>(p);
    std::int64_t below = -1;  // band[below] <= low, or -1
    for (std::int64_t step = 1; above - step >= 0; step *= 2) {
        if (static_cast<std::int64_t>(band[above - step]) <= low) {
            below = above - step;
            break;
        }
        above -= step;
    }
    while (above - below > 1) {
        const std::int64_t mid = below + (above - below) / 2;
        if (static_cast<std::int64_t>(band[mid]) > low)
            above = mid;
        else
            below = mid;
    }
    return static_cast<std::size_t>(above);
}

class ClassBands {
public:
    // The members of one class within a band, and where they start among all members.
    struct Band {
        std::span<const std::uint32_t> members;
        std::size_t position;
    };

    ClassBands(const LineClasses& classes, std::uint32_t secondCount, std::int64_t halfWidth)
        : classes_(classes),
          secondCount_(secondCount),
          halfWidth_(halfWidth),
          cursors_(classes.ClassCount()),
          allMembers_(classes.AllMembers().data()) {}

    // Lines of different classes read far apart in the per-class tables, which large files no
    // longer keep in the caches: a later line's class entries, and then its next member, are
    // asked for some lines before line j reads its own.
    void Prefetch(std::uint32_t j) const {
        if (j + kClassAhead < secondCount_) {
            const std::int32_t later = classes_.ClassOfSecond(j + kClassAhead);
            if (later != LineClasses::kNoClass) {
                classes_.PrefetchClass(later);
                __builtin_prefetch(&cursors_[static_cast<std::size_t>(later)]);
            }
        }
        if (j + kMemberAhead < secondCount_) {
            const std::int32_t later = classes_.ClassOfSecond(j + kMemberAhead);
            if (later != LineClasses::kNoClass) {
                __builtin_prefetch(allMembers_ + classes_.MembersStart(later) +
                                   cursors_[static_cast<std::size_t>(later)].to);
            }
        }
    }

    // Class cls's members within line j's band; j never goes back between calls.
    Band Within(std::int32_t cls, std::uint32_t j) {
        const std::span<const std::uint32_t> members = classes_.Members(cls);
        const std::int64_t bandLow = static_cast<std::int64_t>(j) - halfWidth_;
        const std::int64_t bandHigh = static_cast<std::int64_t>(j) + halfWidth_;
        Cursor& cursor = cursors_[static_cast<std::size_t>(cls)];
        std::uint32_t& to = cursor.to;
        std::uint32_t& from = cursor.from;
        while (to < members.size() && members[to] <= bandHigh)
            ++to;
        while (from < to && members[from] < bandLow)
            ++from;
        return {members.subspan(from, to - from), classes_.MembersStart(cls) + from};
    }

private:
    static constexpr std::uint32_t kClassAhead = 16;
    static constexpr std::uint32_t kMemberAhead = 8;

    struct Cursor {
        std::uint32_t from = 0;
        std::uint32_t to = 0;
    };

    const LineClasses& classes_;
    std::uint32_t secondCount_;
    std::int64_t halfWidth_;
    std::vector<Cursor> cursors_;  // per class
    const std::uint32_t* allMembers_;
};

}  // namespace tolvane
