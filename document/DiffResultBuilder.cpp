#include "document/DiffResultBuilder.h"

#include <vector>

#include "document/ResultLine.h"

namespace tolvane {

void BuildDiffLines(const ConditionalLines& text, ResultBuild& result) {
    enum class Block { Outside, Added, FirstFile, SecondPartOfChange };
    // First-file lines wait here, counted already: they are deletions if their block closes,
    // the old side of a change if an #else follows.
    std::vector<std::size_t> holding;
    auto releaseHolding = [&](std::uint8_t attribute) {
        for (std::size_t at : holding)
            StoreResultLine(result.lines, attribute, text.Text(at), text.End(at));
        holding.clear();
    };

    Block block = Block::Outside;
    for (std::size_t at = 0; at < text.Size(); ++at) {
        switch (text.Tag(at)) {
            case CondTag::Consumed:
                break;
            case CondTag::IfDef:
                if (block == Block::Outside) block = Block::Added;
                break;
            case CondTag::IfNDef:
                if (block == Block::Outside) block = Block::FirstFile;
                break;
            case CondTag::Else:
                if (block == Block::FirstFile) {
                    releaseHolding(diffattr::kChangeFrom);
                    block = Block::SecondPartOfChange;
                }
                break;
            case CondTag::EndIf:
                if (block == Block::FirstFile) releaseHolding(diffattr::kDeleted);
                block = Block::Outside;
                break;
            case CondTag::Text:
                switch (block) {
                    case Block::Outside:
                        result.Append(diffattr::kCommon, text.Text(at), text.End(at));
                        break;
                    case Block::FirstFile:
                        result.counts.Count(diffattr::kDeleted);
                        holding.push_back(at);
                        break;
                    case Block::Added:
                        result.Append(diffattr::kAdded, text.Text(at), text.End(at));
                        break;
                    case Block::SecondPartOfChange:
                        result.Append(diffattr::kChangeTo, text.Text(at), text.End(at));
                        break;
                }
                break;
        }
    }
    // A block left open would strand its lines; the engine always closes its blocks.
    releaseHolding(diffattr::kDeleted);
}

}  // namespace tolvane
