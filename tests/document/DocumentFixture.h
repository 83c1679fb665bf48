// Shared set-up of the document tests: a document on a recording host, and helpers to run a
// comparison of line lists and to read the result lines back.
#pragma once

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <utility>
#include <vector>

#include "document/CTolvaneDoc.h"
#include "support/RecordingHost.h"
#include "support/StoredLines.h"
#include "support/TempDir.h"

namespace tolvane::testing {

using Lines = std::vector<std::string>;

// Random lines for tables of cases, from a small alphabet so that lines repeat.
inline Lines RandomLines(std::mt19937& random, int count) {
    static const Lines alphabet = {"a", "b", "c", "d", "}", ""};
    Lines lines;
    for (int i = 0; i < count; ++i)
        lines.push_back(alphabet[random() % alphabet.size()] + std::to_string(random() % 3));
    return lines;
}

// A copy of lines with up to five lines removed or inserted.
inline Lines RandomlyEdited(std::mt19937& random, Lines lines) {
    for (int edit = static_cast<int>(random() % 6); edit > 0 && !lines.empty(); --edit) {
        const auto at = static_cast<std::ptrdiff_t>(random() % lines.size());
        if (random() % 2)
            lines.erase(lines.begin() + at);
        else
            lines.insert(lines.begin() + at, RandomLines(random, 1).front());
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
