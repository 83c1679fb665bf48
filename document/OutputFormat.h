// How a saved result is encoded and how its lines end where they have no end of their own:
// both are those of the file the output stands for (the second file of a comparison, the first
// file of a merge).
#pragma once

#include "engine/TextFormat.h"

namespace tolvane {

struct OutputFormat {
    TextEncoding encoding = TextEncoding::Bytes;
    LineEnd ownEnd = LineEnd::LF;

    static OutputFormat Of(const TextFormat& file) { return {file.encoding, file.OwnEnd()}; }
};

}  // namespace tolvane
