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
        case CondTag::Text:
        case CondTag::Consumed:
            break;
    }
}

std::string RenderConditionalText(const TextStore& source) {
    // Reading moves the cursor; a private copy keeps the caller's store untouched.
    TextStore store;
    store.AppendStore(source);
    std::string text;
    for (char* line = store.Rewind(); *line != '\0'; line = store.SkipLine(true)) {
        if (TagOf(line) == CondTag::Consumed) continue;
        std::string_view whole = store.CurrentLine(true);
        text.append(whole.substr(1));
        text.push_back('\n');
    }
    return text;
}

}  // namespace tolvane
