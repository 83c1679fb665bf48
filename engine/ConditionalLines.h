// ConditionalLines: the engine's result in compact form. It is the same sequence as the tagged
// text of ConditionalText.h (markers, and lines of the two inputs in file order), but a line is
// a reference to where it stands in its input, with the end it is written with, so no text is
// copied. A common line refers to the first input's text and carries the second input's end.
// Readers pass over consumed lines, whose tag a merge overwrites.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/ConditionalText.h"
#include "engine/LineTable.h"
#include "engine/TextFormat.h"
#include "engine/TextStore.h"

namespace tolvane {

struct ConditionalLine {
    std::uint32_t line = 0;  // the line's number in its input; 0 for a marker
    CondTag tag = CondTag::Text;
    std::uint8_t input = 0;  // 0 the first input, 1 the second
    LineEnd end = LineEnd::LF;
};

class ConditionalLines {
public:
    ConditionalLines() = default;
    ConditionalLines(const LineTable& first, const LineTable& second);

    void Add(CondTag tag) { lines.push_back({0, tag, 0, LineEnd::LF}); }
    void Add(std::uint8_t input, std::uint32_t line, LineEnd end) {
        lines.push_back({line, CondTag::Text, input, end});
    }

    std::size_t Size() const { return lines.size(); }
    CondTag Tag(std::size_t at) const { return lines[at].tag; }
    void Consume(std::size_t at) { lines[at].tag = CondTag::Consumed; }
    LineEnd End(std::size_t at) const { return lines[at].end; }
    // How the line ends in the input its text comes from (for a common line, the first input,
    // while End gives the second input's end).
    LineEnd OwnEnd(std::size_t at) const {
        const ConditionalLine& l = lines[at];
        return inputs_[l.input]->End(l.line);
    }
    // A text line's text, without its end.
    std::string_view Text(std::size_t at) const {
        const ConditionalLine& l = lines[at];
        return inputs_[l.input]->Text(l.line);
    }

    // Follows a reader through the lines: how many lines of each input lie behind it. A reader
    // that only moves forward costs one pass over the lines however often it asks.
    class Behind {
    public:
        explicit Behind(const ConditionalLines& lines) : lines_(lines) {}
        // The number of lines of input that come before position at.
        std::uint32_t LinesOf(std::size_t at, std::uint8_t input) {
            at = std::min(at, lines_.lines.size());
            if (at < at_) {
                at_ = 0;
                behind_[0] = behind_[1] = 0;
            }
            for (; at_ < at; ++at_) {
                const ConditionalLine& l = lines_.lines[at_];
                if (!IsMarkerTag(l.tag)) behind_[l.input] = l.line + 1;
            }
            return behind_[input];
        }

    private:
        const ConditionalLines& lines_;
        std::size_t at_ = 0;
        std::uint32_t behind_[2] = {0, 0};
    };

    std::vector<ConditionalLine> lines;

private:
    const LineTable* inputs_[2] = {nullptr, nullptr};
};

}  // namespace tolvane
