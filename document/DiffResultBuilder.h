// The result of a two-way comparison, read from the engine's conditional text: common lines,
// the first file's lines the second lacks (deleted, excluded), the second file's lines the
// first lacks (added), and changes, whose old lines (excluded) come before their new ones.
#pragma once

#include "document/ResultBuild.h"
#include "engine/ConditionalLines.h"

namespace tolvane {

void BuildDiffLines(const ConditionalLines& text, ResultBuild& result);

}  // namespace tolvane
