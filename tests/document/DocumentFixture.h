// Shared set-up of the document tests: a document on a recording host, and helpers to run a
// comparison of line lists and to read the result lines back.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "document/CTolvaneDoc.h"
#include "support/RecordingHost.h"
#include "support/StoredLines.h"
#include "support/TempDir.h"

namespace tolvane::testing {

using Lines = std::vector<std::string>;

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
