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
    ++at_;
    SkipConsumed();
}

bool BlockCursor::SameLineAs(const BlockCursor& other) const {
    if (AtEnd() || other.AtEnd()) return AtEnd() && other.AtEnd();
    const CondTag tag = Tag();
    if (tag != other.Tag()) return false;
    return tag != CondTag::Text || Text() == other.Text();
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
