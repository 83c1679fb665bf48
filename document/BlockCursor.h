// BlockCursor: a reader of one conditional text for the merge builder. It stands on a line,
// knows which kind of block it is in, can remember a line and step back to it, and passes over
// lines the builder has consumed.
#pragma once

#include <cstddef>
#include <string_view>

#include "engine/ConditionalLines.h"

namespace tolvane {

enum class BlockState {
    InCommon = 0,
    InDeletion = 1,
    InAddition = 2,
    InChange = 3,
    AtElse = 4,
};

class BlockCursor {
public:
    explicit BlockCursor(ConditionalLines& text);

    // Moves to the next line that is not consumed; stays put at the end of the text.
    void Advance();
    void Mark() { mark_ = at_; }
    void Rewind() { at_ = mark_; }

    bool AtEnd() const { return at_ >= text_.Size(); }
    std::size_t Position() const { return at_; }
    CondTag Tag() const { return AtEnd() ? CondTag::Consumed : text_.Tag(at_); }
    bool At(CondTag tag) const { return !AtEnd() && text_.Tag(at_) == tag; }
    bool AtBlockStart() const { return At(CondTag::IfDef) || At(CondTag::IfNDef); }
    // The current line's text, without its end, and the end it is written with.
    std::string_view Text() const { return AtEnd() ? std::string_view() : text_.Text(at_); }
    LineEnd End() const { return AtEnd() ? LineEnd::LF : text_.End(at_); }
    // For a common line, how it ends in the predecessor.
    LineEnd PredecessorEnd() const { return AtEnd() ? LineEnd::LF : text_.OwnEnd(at_); }
    // Equal lines: the same kind of line with the same text, or both at the end. Line ends
    // play no part.
    bool SameLineAs(const BlockCursor& other) const;
    // Marks the current line consumed, so that every reader passes over it.
    void Consume() { text_.Consume(at_); }

    // Reads past block markers to the next line to act on and sets the state from them.
    void ReadBlockHeader();
    // Moves to the next #else that is not consumed. From inside the old lines of the change
    // whose header was read last, that is the change's own #else, reached at once: a change that
    // the other side edits in many places is not walked again for each edit.
    void AdvanceToElse();

    BlockState state = BlockState::InCommon;

private:
    void SkipConsumed();

    ConditionalLines& text_;
    std::size_t at_ = 0;
    std::size_t mark_ = 0;
    // The last change read: where its header and its #else stand, and a line behind the #else
    // before which every new line is consumed.
    std::size_t changeHeader_ = 0;
    std::size_t changeElse_ = 0;
    std::size_t changeNext_ = 0;
};

}  // namespace tolvane
