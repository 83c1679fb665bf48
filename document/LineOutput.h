// LineOutput: a saved result as lines. Text goes out in the output's encoding, behind its
// byte-order mark; each line is ended as it asks, and a line left without an end (the last line
// of a file without a final newline) is ended with the output's own end when another line
// follows it.
#pragma once

#include <string>
#include <string_view>

#include "document/OutputFile.h"
#include "document/OutputFormat.h"

namespace tolvane {

class LineOutput {
public:
    LineOutput(OutputFile& out, const OutputFormat& format);

    // Starts a line: ends the previous one if it was left without an end.
    void Begin();
    void Put(std::string_view bytes);
    // Ends the line with end; a line without one is ended only if another line follows.
    void End(LineEnd end);
    // A whole line of the output's own: marker lines.
    void Line(std::string_view text);
    LineEnd OwnEnd() const { return format_.ownEnd; }

private:
    OutputFile& out_;
    const OutputFormat& format_;
    bool pendingEnd_ = false;
    std::string encoded_;
};

}  // namespace tolvane
