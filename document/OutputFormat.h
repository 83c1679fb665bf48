// How a saved result is encoded and how its lines end where they have no end of their own:
// both are those of the file the output stands for (the second file of a comparison, the first
// file of a merge). A line the user brings into the plain output from another file (an old line
// included, a line of a conflict a choice has settled) takes the output's end too, as long as
// its file and the output's file each end every line alike: then the output stays all of one
// kind. Files of mixed ends keep each line's own end.
#pragma once

#include <array>
#include <cstdint>

#include "engine/TextFormat.h"

namespace tolvane {

// The file a line of a result comes from, as far as its end goes: the old lines' file (the
// first file of a comparison, the predecessor of a merge), or the file that brought a new line
// (lines both files brought take the first file's end).
enum class LineSource : std::uint8_t { Old, First, Second };

// Whether every line of the file that has an end has the same one.
constexpr bool UniformEnds(const TextFormat& file) {
    return (file.lfEnds == 0) != (file.crlfEnds == 0);
}

struct OutputFormat {
    TextEncoding encoding = TextEncoding::Bytes;
    LineEnd ownEnd = LineEnd::LF;
    // By LineSource: whether a line brought in from there takes ownEnd in place of its own.
    std::array<bool, 3> adoptsOwnEnd{};

    static OutputFormat Of(const TextFormat& file) { return {file.encoding, file.OwnEnd(), {}}; }
    // The output stands for `output`; old, first and second are the files of the LineSources.
    static OutputFormat Of(const TextFormat& output, const TextFormat& old, const TextFormat& first,
                           const TextFormat& second) {
        OutputFormat format = Of(output);
        if (!UniformEnds(output)) return format;
        format.adoptsOwnEnd = {UniformEnds(old), UniformEnds(first), UniformEnds(second)};
        return format;
    }
    bool AdoptsOwnEnd(LineSource source) const {
        return adoptsOwnEnd[static_cast<std::size_t>(source)];
    }
};

}  // namespace tolvane
