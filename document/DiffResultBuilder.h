// The result of a two-way comparison, read from the engine's conditional text: common lines,
// the first file's lines the second lacks (deleted, excluded), the second file's lines the
// first lacks (added), and changes, whose old lines (excluded) come before their new ones. The
// text is walked straight from the files and their common lines without being made at all.
#pragma once

#include <vector>

#include "document/ResultBuild.h"
#include "engine/LoadedFile.h"
#include "engine/MatchedLine.h"

namespace tolvane {

void BuildDiffLines(const LoadedFile& first, const LoadedFile& second,
                    const std::vector<MatchedLine>& common, ResultBuild& result);

}  // namespace tolvane
