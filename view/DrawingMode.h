// The four ways the result view draws the same lines.
#pragma once

namespace tolvane {

enum class DrawingMode : int {
    ColorByType = 0,    // band coloured by the line's kind, margin rule, symbols
    ColorByOrigin = 1,  // band coloured by the file the line comes from, margin rule, symbols
    ChangeBars = 2,     // a bar beside lines the output gains, no symbols or bands
    PreviewOutput = 3,  // the text alone, as a preview of the saved output
};

}  // namespace tolvane
