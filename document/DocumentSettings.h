// The stored settings a new document starts from, read by the settings store.
#pragma once

#include <string>

#include "engine/ComparisonOptions.h"

namespace tolvane {

struct DocumentSettings {
    std::string fontName;  // empty or "(default)": no font chosen
    int fontSize = 10;
    int tabSpacing = 8;
    std::string tempDir = "/tmp";
    int windowHeight = 0;
    int windowWidth = 0;
    ComparisonOptions options;
};

}  // namespace tolvane
