#include "engine/ConditionalLines.h"

namespace tolvane {

ConditionalLines::ConditionalLines(const LineTable& first, const LineTable& second) {
    inputs_[0].table = &first;
    inputs_[1].table = &second;
}

ConditionalLines ConditionalLines::FromStore(const TextStore& store) {
    ConditionalLines result;
    auto text = std::make_shared<std::string>();
    text->reserve(store.TextSize());
    struct Piece {
        std::size_t offset;
        std::size_t length;
    };
    std::vector<Piece> pieces;
    TextStore::LineWalk walk;
    const char* line = nullptr;
    std::size_t length = 0;
    while (store.WalkLine(walk, true, line, length)) {
        CondTag tag = length > 0 ? TagOf(line) : CondTag::Consumed;
        // A byte that is no tag at all starts a line of text.
        if (tag != CondTag::Consumed && !IsMarkerTag(tag)) tag = CondTag::Text;
        if (tag == CondTag::Text || tag == CondTag::Consumed) {
            const auto number = static_cast<std::uint32_t>(pieces.size());
            pieces.push_back({text->size(), length > 0 ? length - 1 : 0});
            if (length > 1) text->append(line + 1, length - 1);
            result.lines.push_back({number, tag, 0, LineEnd::LF});
        } else {
            result.Add(tag);
        }
    }
    auto views = std::make_shared<std::vector<std::string_view>>();
    views->reserve(pieces.size());
    for (const Piece& piece : pieces)
        views->emplace_back(text->data() + piece.offset, piece.length);
    result.ownText_ = std::move(text);
    result.ownViews_ = std::move(views);
    result.inputs_[0].views = result.inputs_[1].views = result.ownViews_->data();
    return result;
}

void ConditionalLines::ToStore(TextStore& store) const {
    store.Clear();
    for (std::size_t at = 0; at < lines.size(); ++at) {
        const CondTag tag = lines[at].tag;
        if (tag == CondTag::Text || tag == CondTag::Consumed) {
            AppendConditionalLine(store, tag, Text(at));
        } else {
            AppendMarker(store, tag);
        }
    }
}

}  // namespace tolvane
