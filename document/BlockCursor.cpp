#include "document/BlockCursor.h"

namespace tolvane {

BlockCursor::BlockCursor(ConditionalLines& text) : text_(text) {
    SkipConsumed();
    mark_ = at_;
}

void BlockCursor::SkipConsumed() {
    while (!AtEnd() && text_.Tag(at_) == CondTag::Consumed)
        ++at_;
}

void BlockCursor::Advance() {
    if (AtEnd()) return;
    // The consumed new lines of the change read last stand in one run behind its #else, which
    // grows with each edit of the other side inside the change: it is passed over at once.
    const bool fromElse = at_ == changeElse_ && changeNext_ > changeElse_;
    at_ = fromElse ? changeNext_ : at_ + 1;
    SkipConsumed();
    if (fromElse) changeNext_ = at_;
}

bool BlockCursor::SameLineAs(const BlockCursor& other) const {
    if (AtEnd() || other.AtEnd()) return AtEnd() && other.AtEnd();
    const CondTag tag = Tag();
    if (tag != other.Tag()) return false;
    return tag != CondTag::Text || Text() == other.Text();
}

void BlockCursor::AdvanceToElse() {
    // Between a change's header and its #else stand only its old lines.
    if (changeHeader_ < at_ && at_ <= changeElse_ && text_.Tag(changeElse_) == CondTag::Else) {
        at_ = changeElse_;
        return;
    }
    while (!AtEnd() && !At(CondTag::Else))
        Advance();
}

void BlockCursor::ReadBlockHeader() {
    while (true) {
        if (AtEnd()) {
            state = BlockState::InCommon;
            return;
        }
        switch (Tag()) {
            case CondTag::IfDef:
                state = BlockState::InAddition;
                Advance();
                return;
            case CondTag::IfNDef: {
                // A change if an #else comes before the #endif, else a deletion.
                const std::size_t header = at_;
                Advance();
                while (!AtEnd() && !At(CondTag::Else) && !At(CondTag::EndIf))
                    Advance();
                state = At(CondTag::Else) ? BlockState::InChange : BlockState::InDeletion;
                if (state == BlockState::InChange) {
                    changeHeader_ = header;
                    changeElse_ = at_;
                    changeNext_ = at_ + 1;
                }
                at_ = header;
                Advance();
                return;
            }
            case CondTag::Else:
                state = BlockState::AtElse;
                Advance();
                return;
            case CondTag::EndIf:
                state = BlockState::InCommon;
                Advance();
                break;
            case CondTag::Text:
            case CondTag::Consumed:
                return;
        }
    }
}

}  // namespace tolvane
