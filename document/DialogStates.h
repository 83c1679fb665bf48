// What the document's dialogs keep between uses. The windowed program's dialog classes edit
// these plain structs; the document owns them, so the values persist for its lifetime.
#pragma once

#include <string>

#include "document/OutputMode.h"

namespace tolvane {

// "Select Files for Diff".
struct DiffFilesState {
    std::string firstName;
    std::string secondName;
    bool ignoreOuterWhiteSpace = false;
    bool ignoreEmbeddedWhiteSpace = false;
    bool ignoreCase = false;
};

// "Select Files for Merge".
struct MergeFilesState {
    std::string predecessorName;
    std::string firstName;
    std::string secondName;
    bool ignoreOuterWhiteSpace = false;
    bool ignoreEmbeddedWhiteSpace = false;
    bool ignoreCase = false;
};

// "Save Diff/Merge Result".
struct SaveResultState {
    static constexpr int kPlainBox = 1030;
    static constexpr int kAnnotatedBox = 1031;
    static constexpr int kConditionalBox = 1033;

    OutputMode outputMode = OutputMode::Plain;
    std::string fileName;
    std::string symbol;
    bool annotatedBox = false;
    bool conditionalBox = false;
    bool plainBox = true;

    // A click on one of the three mode boxes: the boxes act as one choice, and clicking the box
    // already set leaves it set.
    void ClickModeBox(int controlId);
};

}  // namespace tolvane
