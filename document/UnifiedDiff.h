// UnifiedDiff: a comparison's result as a unified diff, the patch that GNU patch and git apply
// take. Its first side is the first file: the result's common, deleted and change-from lines,
// included or not, each with the first file's own end. Its second side is what the plain form
// writes: the included lines, ended as that form ends them. So the patch of an untouched
// comparison turns the first file into the second byte for byte, and after Include/Exclude or
// the choices it turns it into what Save writes. A line of both sides is context only where its
// bytes are the same in both (a byte-order mark before it and its end included); otherwise it is
// removed and added again. Lines that the switches made equal are context, in the first file's
// text. The text is written as it was compared: a UTF-16 file's lines in UTF-8.
#pragma once

#include <cstddef>
#include <string>

#include "document/LineEnds.h"
#include "document/OutputFile.h"
#include "document/OutputFormat.h"
#include "engine/TextFormat.h"
#include "engine/TextStore.h"

namespace tolvane {

// Why a result has no unified diff: a merge, and a comparison whose first file's lines an edit
// replaced.
inline constexpr const char* kMergePatchMessage =
    "Unified diff output needs two files or two folders, not three";
inline constexpr const char* kEditedPatchMessage =
    "Edited lines replaced lines of the first file: the result has no unified diff";

// What a patch writes before its hunks: lines of its own (a tree's "diff --git" line and its
// mode lines), then the "---" and "+++" lines with these labels, as PatchLabel makes them or
// "/dev/null" for a file that one side lacks.
struct PatchHeader {
    std::string preamble;
    std::string firstLabel;
    std::string secondLabel;
};

// What a patch needs of a comparison besides its result lines.
struct PatchSides {
    PatchHeader header;  // the files compared, named as given
    LineEnds firstEnds;  // the first file's ends, which its common lines do not keep
    TextEncoding firstEncoding = TextEncoding::Bytes;
    OutputFormat output;  // how the plain form writes the second side
};

enum class PatchOutcome {
    Written,
    WriteFailed,
    // The result no longer holds every line of the first file (an edit replaced some), so
    // there is no first side to write a patch from.
    FirstFileIncomplete,
};

// The header and every hunk with `context` lines of context; nothing at all when the two sides
// are the same.
PatchOutcome WriteUnifiedDiff(const TextStore& resultLines, const PatchSides& sides,
                              const PatchHeader& header, std::size_t context, OutputFile& out);
// The same, added to the end of text.
PatchOutcome AppendUnifiedDiff(const TextStore& resultLines, const PatchSides& sides,
                               const PatchHeader& header, std::size_t context, std::string& text);

// The stored lines [begin, end) as one hunk, every line of them in it, numbered by where they
// stand in each side; empty when they hold no line of either side.
PatchOutcome UnifiedHunk(const TextStore& resultLines, const PatchSides& sides, std::size_t begin,
                         std::size_t end, std::string& hunk);

}  // namespace tolvane
