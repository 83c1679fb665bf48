#include "document/DiffResultBuilder.h"

#include <string_view>

#include "document/ResultLine.h"
#include "engine/ConditionalWalk.h"

namespace tolvane {
namespace {

// Reads the conditional text marker by marker and line by line.
class DiffLineBuilder {
public:
    explicit DiffLineBuilder(ResultBuild& result) : result_(result) {}

    void Marker(CondTag tag) {
        switch (tag) {
            case CondTag::IfDef:
                if (block_ == Block::Outside) block_ = Block::Added;
                break;
            case CondTag::IfNDef:
                if (block_ == Block::Outside) block_ = Block::FirstFile;
                break;
            case CondTag::Else:
                if (block_ == Block::FirstFile) {
                    Release(diffattr::kChangeFrom);
                    block_ = Block::SecondPartOfChange;
                }
                break;
            case CondTag::EndIf:
                if (block_ == Block::FirstFile) Release(diffattr::kDeleted);
                block_ = Block::Outside;
                break;
            case CondTag::Text:
            case CondTag::Consumed:
                break;
        }
    }

    void Line(std::string_view text, LineEnd end) {
        switch (block_) {
            case Block::Outside:
                result_.Append(diffattr::kCommon, text, end);
                break;
            case Block::FirstFile:
                result_.counts.Count(diffattr::kDeleted);
                if (result_.KeepsText()) holding_.push_back({text, end});
                break;
            case Block::Added:
                result_.Append(diffattr::kAdded, text, end);
                break;
            case Block::SecondPartOfChange:
                result_.Append(diffattr::kChangeTo, text, end);
                break;
        }
    }

    // A block left open would strand its lines; the engine always closes its blocks.
    void Finish() { Release(diffattr::kDeleted); }

private:
    enum class Block { Outside, Added, FirstFile, SecondPartOfChange };
    struct Held {
        std::string_view text;
        LineEnd end;
    };

    // First-file lines wait, counted already: they are deletions if their block closes, the
    // old side of a change if an #else follows.
    void Release(std::uint8_t attribute) {
        for (const Held& line : holding_)
            StoreResultLine(result_.lines, attribute, line.text, line.end);
        holding_.clear();
    }

    ResultBuild& result_;
    Block block_ = Block::Outside;
    std::vector<Held> holding_;
};

}  // namespace

void BuildDiffLines(const LoadedFile& first, const LoadedFile& secondFile,
                    const std::vector<MatchedLine>& common, ResultBuild& result) {
    DiffLineBuilder builder(result);
    if (!result.KeepsText()) {
        // The same walk and the same counting, without reading a byte of either file.
        WalkConditional(
            first, secondFile, common, [&](CondTag tag) { builder.Marker(tag); },
            [&](std::uint8_t, std::uint32_t, LineEnd end) { builder.Line({}, end); });
        builder.Finish();
        return;
    }
    // Both files are read in order: the text behind the build, copied into the result, can go
    // from memory where the files are mapped. First-file lines of an open block wait to be
    // copied, so the first file is let go only up to the last common line.
    constexpr std::uint32_t kForgetEvery = 1 << 15;
    bool inBlock = false;
    std::uint32_t lastCommon = 0;
    std::uint32_t second = 0;
    std::uint32_t sinceForget = 0;
    WalkConditional(
        first, secondFile, common,
        [&](CondTag tag) {
            inBlock = tag != CondTag::EndIf;
            builder.Marker(tag);
        },
        [&](std::uint8_t input, std::uint32_t line, LineEnd end) {
            builder.Line(input == 0 ? first.Line(line) : secondFile.Line(line), end);
            if (input == 0 && !inBlock) lastCommon = line;
            if (input == 1) second = line;
            if (++sinceForget == kForgetEvery) {
                sinceForget = 0;
                first.ForgetTextBefore(lastCommon);
                secondFile.ForgetTextBefore(second);
            }
        });
    builder.Finish();
}

}  // namespace tolvane
