// MergeBuilder: turns the two conditional texts of a merge (predecessor against the first file,
// predecessor against the second) into one sequence of result lines. A line takes its end from
// the file it comes from; a line of all three files is written with the end a side changed it
// to, the first file's when both did. Both texts list the
// predecessor's lines in the same order, so the builder walks them in step, one cursor each,
// and every step consumes the same number of predecessor lines from both. Old lines are
// excluded and new lines included, so the untouched result's plain text is the predecessor
// with both sets of edits applied, both versions kept where they conflict.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

#include "document/BlockCursor.h"
#include "document/ResultBuild.h"
#include "document/ResultLine.h"

namespace tolvane {

class MergeBuilder {
public:
    MergeBuilder(ResultBuild& result, ConditionalLines& first, ConditionalLines& second);

    // Appends the merge's lines to the result, with their line, difference and conflict counts.
    // passed, when given, is told now and then how far the walk has come in each text: no line
    // before those positions is read again.
    void Build(const std::function<void(std::size_t first, std::size_t second)>& passed = {});

private:
    // One pass of the loop; false when the texts end. Sets top when the next pass starts at
    // the top, ending any conflict region.
    bool Step(bool& top);
    void Append(std::uint8_t attribute, const BlockCursor& from);
    // Appends the cursor's lines up to (not past) the next marker of that kind.
    void AppendUpTo(BlockCursor& cursor, CondTag stop, std::uint8_t attribute);
    void AppendWhileEqual(std::uint8_t attribute);
    void Conflict();
    void OneSidedChange(BlockCursor& changed, BlockCursor& other, Origin origin);
    // True when the next pass starts at the top.
    bool ChangeOnBothSides();
    void ShorterChangeInsideLonger(BlockCursor& shorter, BlockCursor& longer, Origin shorterOrigin);

    ResultBuild& result_;
    BlockCursor a_;  // the first file, origin "<"
    BlockCursor b_;  // the second file, origin ">"
};

}  // namespace tolvane
