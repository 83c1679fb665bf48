// BlockCursor: a reader of one conditional text for the merge builder. It stands on a line,
// knows which kind of block it is in, can remember a line and step back to it, and passes over
// lines the builder has consumed.
#pragma once

#include <string_view>

#include "engine/ConditionalText.h"
#include "engine/TextStore.h"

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
    explicit BlockCursor(TextStore& store);

    // Moves to the next line that is not consumed; stays put at the end of the text.
    void Advance();
    void Mark() { mark_ = line_; }
    void Rewind();

    bool AtEnd() const { return *line_ == '\0'; }
    const char* Position() const { return line_; }
    CondTag Tag() const { return AtEnd() ? CondTag::Consumed : TagOf(line_); }
    bool At(CondTag tag) const { return !AtEnd() && TagOf(line_) == tag; }
    bool AtBlockStart() const { return At(CondTag::IfDef) || At(CondTag::IfNDef); }
    // The current line's text, without tag and line feed.
    std::string_view Text() const;
    // Equal lines: the same kind of line with the same text, or both at the end.
    bool SameLineAs(const BlockCursor& other) const;
    // Marks the current line consumed, so that every reader passes over it.
    void Consume() { *line_ = static_cast<char>(CondTag::Consumed); }

    // Reads past block markers to the next line to act on and sets the state from them.
    void ReadBlockHeader();

    BlockState state = BlockState::InCommon;

private:
    void SkipConsumed();

    TextStore& store_;
    char* line_;
    char* mark_;
};

}  // namespace tolvane
