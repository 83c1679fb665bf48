// UnifiedHunks: gathers the lines of a patch's two sides into unified-diff hunks. Lines come in
// the order of the text: context (on both sides, the same bytes), removed (first side only) and
// added (second side only). A hunk begins with up to `context` lines of context before its first
// change and ends with up to `context` after its last; two changes with at most 2 * context
// lines of context between them share a hunk, as in GNU diff. Within a run of changes the
// removed lines are written before the added ones, each in their order.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/TextFormat.h"

namespace tolvane {

// One line of one side: the byte-order mark before it (the first line of a file that has one),
// its text and its end.
struct PatchLine {
    std::string_view mark;
    std::string_view text;
    LineEnd end = LineEnd::LF;
};

class UnifiedHunks {
public:
    // Each hunk, from its "@@" line on, goes to write once it is complete; write returns false
    // when the writing failed.
    UnifiedHunks(std::size_t context, std::function<bool(std::string_view)> write);

    void Context(const PatchLine& line);
    void Removed(const PatchLine& line);
    void Added(const PatchLine& line);
    // Counts lines that are not to be written (before the part of the text being written).
    void Pass(bool first, bool second);
    // Opens a hunk at this place, whatever follows, without context before it.
    void Open();
    // Writes the hunk still open; false when any write failed.
    bool Finish();

private:
    void Begin();
    void EndChanges();
    void Close();
    static void Put(std::string& to, char sign, const PatchLine& line);
    // Line i of the recent context, 0 the oldest.
    const PatchLine& Recent(std::size_t i) const {
        return recent_[(recentStart_ + i) % recent_.size()];
    }

    std::size_t context_;
    std::function<bool(std::string_view)> write_;
    bool written_ = true;
    // The numbers, from 1, of the next line of each side.
    std::size_t nextFirst_ = 1;
    std::size_t nextSecond_ = 1;
    // The last `context` lines of context, for the start of a hunk and the gap between two
    // changes that may still join: a ring, its oldest line at recentStart_ once it is full.
    std::vector<PatchLine> recent_;
    std::size_t recentStart_ = 0;
    bool open_ = false;
    std::size_t firstStart_ = 0;
    std::size_t secondStart_ = 0;
    std::string body_;
    std::string removed_;  // the run of changes not yet written into the body
    std::string added_;
    std::size_t sinceChange_ = 0;  // lines of context since the hunk's last change
};

}  // namespace tolvane
