// The ways the result view draws the same lines: four drawing modes of one column, and the files
// side by side.
#pragma once

namespace tolvane {

enum class DrawingMode : int {
    ColorByType = 0,    // band coloured by the line's kind, margin rule, symbols
    ColorByOrigin = 1,  // band coloured by the file the line comes from, margin rule, symbols
    ChangeBars = 2,     // a bar beside lines the output gains, no symbols or bands
    PreviewOutput = 3,  // the text alone, as a preview of the saved output
    SideBySide = 4,     // a column per file (and the output, for a merge), drawn as by type
};

}  // namespace tolvane
