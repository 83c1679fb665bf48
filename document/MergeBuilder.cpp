#include "document/MergeBuilder.h"

#include "document/ResultLine.h"

namespace tolvane {
namespace {

constexpr std::uint8_t Kept(LineKind kind, Origin origin) {
    return MakeAttribute(kind, origin);
}
constexpr std::uint8_t Old(LineKind kind, Origin origin) {
    return MakeAttribute(kind, origin, true);
}

constexpr std::uint8_t kCommon = Kept(LineKind::Common, Origin::None);

}  // namespace

MergeBuilder::MergeBuilder(ResultBuild& result, ConditionalLines& first, ConditionalLines& second)
    : result_(result), a_(first), b_(second) {}

void MergeBuilder::Build(const std::function<void(std::size_t first, std::size_t second)>& passed) {
    constexpr unsigned kTellEvery = 1 << 15;
    unsigned sinceTold = 0;
    bool top = true;
    while (true) {
        // Between passes no cursor stands on a mark it could go back to.
        if (passed && ++sinceTold == kTellEvery) {
            sinceTold = 0;
            passed(a_.Position(), b_.Position());
        }
        if (top) result_.EndConflict();
        const std::size_t aBefore = a_.Position();
        const std::size_t bBefore = b_.Position();
        const BlockState aState = a_.state;
        const BlockState bState = b_.state;
        if (!Step(top)) return;
        // The engine's texts always move the walk on; anything else must not loop for ever.
        if (a_.Position() == aBefore && b_.Position() == bBefore && a_.state == aState &&
            b_.state == bState) {
            return;
        }
    }
}

void MergeBuilder::Append(std::uint8_t attribute, const BlockCursor& from) {
    result_.Append(attribute, from.Text(), from.End());
}

void MergeBuilder::AppendUpTo(BlockCursor& cursor, CondTag stop, std::uint8_t attribute) {
    while (!cursor.AtEnd() && !cursor.At(stop)) {
        Append(attribute, cursor);
        cursor.Advance();
    }
}

void MergeBuilder::AppendWhileEqual(std::uint8_t attribute) {
    while (!a_.AtEnd() && !a_.At(CondTag::EndIf) && !b_.At(CondTag::EndIf) && a_.SameLineAs(b_)) {
        Append(attribute, a_);
        a_.Advance();
        b_.Advance();
    }
}

void MergeBuilder::Conflict() {
    result_.BeginConflict();
}

bool MergeBuilder::Step(bool& top) {
    using S = BlockState;
    top = false;
    if (a_.AtEnd() && b_.AtEnd()) return false;
    a_.ReadBlockHeader();
    b_.ReadBlockHeader();
    if (a_.AtEnd() && b_.AtEnd()) return false;
    const S a = a_.state;
    const S b = b_.state;

    if (a == S::InCommon && b == S::InCommon) {
        result_.EndConflict();
        // The line's end is merged like the line: a side that kept the predecessor's end gives
        // way to one that changed it; when both changed it, the first file's end stands.
        const LineEnd end = a_.End() == a_.PredecessorEnd() ? b_.End() : a_.End();
        result_.Append(kCommon, a_.Text(), end);
        a_.Advance();
        b_.Advance();
    } else if (a == S::InAddition && b != S::InAddition) {
        AppendUpTo(a_, CondTag::EndIf, Kept(LineKind::Added, Origin::First));
        a_.Advance();
        a_.state = S::InCommon;
    } else if (b == S::InAddition && a != S::InAddition) {
        AppendUpTo(b_, CondTag::EndIf, Kept(LineKind::Added, Origin::Second));
        b_.Advance();
        b_.state = S::InCommon;
    } else if (a == S::InAddition && b == S::InAddition) {
        // Insertions by both at one place conflict, even when identical; their shared leading
        // lines come first, before the conflict region starts.
        AppendWhileEqual(Kept(LineKind::Added, Origin::Both));
        Conflict();
        AppendUpTo(a_, CondTag::EndIf, Kept(LineKind::Added, Origin::First));
        a_.Advance();
        AppendUpTo(b_, CondTag::EndIf, Kept(LineKind::Added, Origin::Second));
        b_.Advance();
        a_.state = b_.state = S::InCommon;
        top = true;
    } else if (a == S::InDeletion && b == S::InCommon) {
        Append(Old(LineKind::Deleted, Origin::First), a_);
        a_.Advance();
        b_.Advance();
    } else if (a == S::InCommon && b == S::InDeletion) {
        Append(Old(LineKind::Deleted, Origin::Second), b_);
        a_.Advance();
        b_.Advance();
    } else if ((a == S::InDeletion || a == S::InChange) &&
               (b == S::InDeletion || b == S::InChange) &&
               !(a == S::InChange && b == S::InChange)) {
        // Lines both removed; a change's new lines then count as insertions.
        AppendWhileEqual(Old(LineKind::Deleted, Origin::Both));
        for (BlockCursor* cursor : {&a_, &b_}) {
            if (cursor->At(CondTag::EndIf)) {
                cursor->Advance();
                cursor->state = S::InCommon;
            } else if (cursor->At(CondTag::Else)) {
                cursor->Advance();
                cursor->state = S::InAddition;
            }
        }
    } else if (a == S::InChange && b == S::InCommon) {
        OneSidedChange(a_, b_, Origin::First);
    } else if (b == S::InChange && a == S::InCommon) {
        OneSidedChange(b_, a_, Origin::Second);
    } else if (a == S::InChange && b == S::InChange) {
        top = ChangeOnBothSides();
    } else {
        return false;  // a cursor left standing after an #else: no engine text does that
    }
    return true;
}

// X changed lines that Y kept. If Y's own edit begins before X's change ends, the two overlap:
// X's old lines are then appended as deletions up to where Y's block begins, in conflict.
void MergeBuilder::OneSidedChange(BlockCursor& x, BlockCursor& y, Origin origin) {
    x.Mark();
    y.Mark();
    bool overlap = false;
    while (!x.AtEnd() && !x.At(CondTag::Else) && !y.AtEnd()) {
        if (y.AtBlockStart()) {
            overlap = true;
            break;
        }
        x.Advance();
        y.Advance();
    }
    x.Rewind();
    if (!overlap) {
        AppendUpTo(x, CondTag::Else, Old(LineKind::ChangeFrom, origin));
        x.Advance();
        AppendUpTo(x, CondTag::EndIf, Kept(LineKind::ChangeTo, origin));
        x.Advance();
        x.state = BlockState::InCommon;
        return;
    }
    y.Rewind();
    Conflict();
    while (!y.AtBlockStart() && !y.AtEnd() && !x.AtEnd() && !x.At(CondTag::Else)) {
        Append(Old(LineKind::Deleted, origin), x);
        x.Advance();
        y.Advance();
    }
}

bool MergeBuilder::ChangeOnBothSides() {
    a_.Mark();
    b_.Mark();
    while (!a_.AtEnd() && !b_.AtEnd() && !a_.At(CondTag::Else) && !b_.At(CondTag::Else)) {
        a_.Advance();
        b_.Advance();
    }
    if (a_.At(CondTag::Else) && b_.At(CondTag::Else)) {
        // Both replace the same predecessor lines.
        a_.Advance();
        b_.Advance();
        const bool sameStart = a_.SameLineAs(b_);
        a_.Rewind();
        if (sameStart) {
            AppendUpTo(a_, CondTag::Else, Old(LineKind::ChangeFrom, Origin::Both));
            a_.Advance();
            AppendWhileEqual(Kept(LineKind::ChangeTo, Origin::Both));
            if (!a_.At(CondTag::EndIf) && !b_.At(CondTag::EndIf)) Conflict();
            AppendUpTo(a_, CondTag::EndIf, Kept(LineKind::Added, Origin::First));
            a_.Advance();
            AppendUpTo(b_, CondTag::EndIf, Kept(LineKind::Added, Origin::Second));
            b_.Advance();
            a_.state = b_.state = BlockState::InCommon;
            return true;
        }
        // Different new versions: the old lines go, and the two versions meet as insertions.
        AppendUpTo(a_, CondTag::Else, Old(LineKind::Deleted, Origin::Both));
        a_.Advance();
        a_.state = b_.state = BlockState::InAddition;
        return false;
    }
    if (a_.At(CondTag::Else)) {
        ShorterChangeInsideLonger(a_, b_, Origin::First);
    } else if (b_.At(CondTag::Else)) {
        ShorterChangeInsideLonger(b_, a_, Origin::Second);
    }
    return false;
}

// S's change replaces fewer predecessor lines than L's, which covers them. New lines that both
// begin with are shared (L's copies consumed); what L changed beyond S's range is left to a
// later pass as L's own deletion or change.
void MergeBuilder::ShorterChangeInsideLonger(BlockCursor& s, BlockCursor& l, Origin sOrigin) {
    l.Mark();
    l.AdvanceToElse();
    l.Advance();
    s.Advance();
    const bool sameStart = s.SameLineAs(l);
    s.Rewind();
    if (sameStart) {
        AppendUpTo(s, CondTag::Else, Old(LineKind::ChangeFrom, Origin::Both));
        s.Advance();
        while (!s.AtEnd() && !s.At(CondTag::EndIf) && s.SameLineAs(l)) {
            Append(Kept(LineKind::ChangeTo, Origin::Both), s);
            l.Consume();
            s.Advance();
            l.Advance();
        }
        if (!s.At(CondTag::EndIf)) Conflict();
    } else {
        Conflict();
        AppendUpTo(s, CondTag::Else, Old(LineKind::Deleted, Origin::Both));
        s.Advance();
    }
    AppendUpTo(s, CondTag::EndIf, Kept(LineKind::Added, sOrigin));
    s.Advance();
    s.state = BlockState::InCommon;

    if (l.At(CondTag::EndIf)) {
        // Every new line of L was shared: its remaining old lines are plain deletions.
        l.Rewind();
        l.AdvanceToElse();
        if (l.At(CondTag::Else)) l.Consume();
        l.Rewind();
        l.state = BlockState::InDeletion;
    } else {
        l.Rewind();
        l.state = BlockState::InChange;
    }
}

}  // namespace tolvane
