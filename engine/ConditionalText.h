// ConditionalText: the engine's result, the lines of both inputs merged into C-preprocessor
// conditional form with the fixed symbol __TOLVANE__. Each stored line starts with a tag byte
// that says whether it is one of the engine's own marker lines or a line of a file, so a file
// line that reads like a marker is never taken for one. Readers pass over consumed lines, whose
// tag a merge overwrites.
#pragma once

#include <string>
#include <string_view>

#include "engine/TextStore.h"

namespace tolvane {

enum class CondTag : char {
    Consumed = 0x01,
    Text = 'T',
    IfDef = 'D',   // "#ifdef __TOLVANE__": lines only in the second input follow
    IfNDef = 'N',  // "#ifndef __TOLVANE__": lines of the first input the second lacks follow
    Else = 'E',    // "#else /* __TOLVANE__ */": the second input's replacement follows
    EndIf = 'F',   // "#endif /* not __TOLVANE__ */"
};

inline constexpr std::string_view kIfDefMarker = "#ifdef __TOLVANE__";
inline constexpr std::string_view kIfNDefMarker = "#ifndef __TOLVANE__";
inline constexpr std::string_view kElseMarker = "#else /* __TOLVANE__ */";
inline constexpr std::string_view kEndIfMarker = "#endif /* not __TOLVANE__ */";

// Appends one tagged line (tag, text, line feed) in one piece.
void AppendConditionalLine(TextStore& store, CondTag tag, std::string_view text);
void AppendMarker(TextStore& store, CondTag tag);

inline CondTag TagOf(const char* line) {
    return static_cast<CondTag>(*line);
}
inline bool IsMarkerTag(CondTag tag) {
    return tag == CondTag::IfDef || tag == CondTag::IfNDef || tag == CondTag::Else ||
           tag == CondTag::EndIf;
}

// The conditional text as the plain text it stands for, without tags and consumed lines.
std::string RenderConditionalText(const TextStore& store);

}  // namespace tolvane
