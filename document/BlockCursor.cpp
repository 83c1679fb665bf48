#include "document/BlockCursor.h"

namespace tolvane {

BlockCursor::BlockCursor(TextStore& store) : store_(store), line_(store.Rewind()), mark_(line_) {
    SkipConsumed();
}

void BlockCursor::SkipConsumed() {
    while (*line_ != '\0' && TagOf(line_) == CondTag::Consumed)
        line_ = store_.SkipLine(true);
}

void BlockCursor::Advance() {
    if (AtEnd()) return;
    line_ = store_.SkipLine(true);
    SkipConsumed();
}

void BlockCursor::Rewind() {
    line_ = mark_;
    store_.Seek(mark_);
}

std::string_view BlockCursor::Text() const {
    if (AtEnd()) return {};
    return store_.CurrentLine(true).substr(1);
}

bool BlockCursor::SameLineAs(const BlockCursor& other) const {
    if (AtEnd() || other.AtEnd()) return AtEnd() && other.AtEnd();
    return store_.CurrentLine(true) == other.store_.CurrentLine(true);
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
                char* const header = line_;
                Advance();
                while (!AtEnd() && !At(CondTag::Else) && !At(CondTag::EndIf))
                    Advance();
                state = At(CondTag::Else) ? BlockState::InChange : BlockState::InDeletion;
                line_ = header;
                store_.Seek(header);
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
