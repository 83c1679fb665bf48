/*
 * Stores lines with a tag byte in front and turns such a store back into plain text by cutting
 * that byte off.
 */
#include "engine/ConditionalText.h"

namespace tolvane {

void AppendConditionalLine(TextStore& store, CondTag tag, std::string_view text) {
    const char tagByte = static_cast<char>(tag);
    store.AppendPieces(std::string_view(&tagByte, 1), text, "\n");
}

void AppendMarker(TextStore& store, CondTag tag) {
    switch (tag) {
        case CondTag::IfDef:
            return AppendConditionalLine(store, tag, kIfDefMarker);
        case CondTag::IfNDef:
            return AppendConditionalLine(store, tag, kIfNDefMarker);
        case CondTag::Else:
            return AppendConditionalLine(store, tag, kElseMarker);
        case CondTag::EndIf:
            return AppendConditionalLine(store, tag, kEndIfMarker);
        // These tags have no fixed marker text, so nothing is appended for them.
        case CondTag::Text:
        case CondTag::Consumed:
            break;
    }
}

std::string RenderConditionalText(const TextStore& store) {
    std::string text;
    TextStore::LineWalk walk;
    const char* line = nullptr;
    std::size_t length = 0;
    while (store.WalkLine(walk, true, line, length)) {
        // The length is tested first: an empty line has no tag byte to read, and length - 1 below
        // would wrap around.
        if (length == 0 || TagOf(line) == CondTag::Consumed) continue;
        text.append(line + 1, length - 1);
        text.push_back('\n');
    }
    return text;
}

}  // namespace tolvane
