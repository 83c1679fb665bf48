// Shared set-up of the document tests: a document on a recording host, and helpers to run a
// comparison of line lists and to read the result lines back.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "document/CTolvaneDoc.h"
#include "support/RecordingHost.h"
#include "support/TempDir.h"

namespace tolvane::testing {

using Lines = std::vector<std::string>;

struct StoredLine {
    std::uint8_t attribute;
    std::string text;
    bool operator==(const StoredLine&) const = default;
};

inline void PrintTo(const StoredLine& line, std::ostream* os) {
    char hex[8];
    std::snprintf(hex, sizeof hex, "0x%02X", line.attribute);
    *os << "{" << hex << ", \"" << line.text << "\"}";
}

inline std::vector<StoredLine> StoredLines(TextStore& store) {
    std::vector<StoredLine> lines;
    for (char* at = store.Rewind(); *at != '\0'; at = store.SkipLine(true)) {
        const std::string_view whole = store.CurrentLine(true);
        lines.push_back({static_cast<std::uint8_t>(whole[0]), std::string(whole.substr(1))});
    }
    return lines;
}

class DocumentTest : public ::testing::Test {
protected:
    CTolvaneDoc& Diff(const Lines& a, const Lines& b, bool batch = true) {
        EXPECT_TRUE(doc.RunDiff(batch, false, false, false, dir.WriteLines("a", a),
                                dir.WriteLines("b", b)));
        return doc;
    }
    std::string Saved(OutputMode mode, const std::string& symbol = "SYM") {
        const std::string path = dir.Path("out");
        EXPECT_TRUE(doc.WriteOutput(path, mode, symbol));
        return ReadFile(path);
    }

    TempDir dir;
    RecordingHost host;
    CTolvaneDoc doc{host, DocumentSettings{}};
};

}  // namespace tolvane::testing
