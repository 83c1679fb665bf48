// What the document's dialogs keep between uses. The windowed program's dialog classes edit
// these plain structs; the document owns them, so the values persist for its lifetime.
#pragma once

#include <string>

#include "document/ConflictMarkers.h"
#include "document/OutputMode.h"
#include "engine/ComparisonOptions.h"

namespace tolvane {

// "Select Files for Diff".
struct DiffFilesState {
    static constexpr int kFirstField = 1002;
    static constexpr int kSecondField = 1003;

    std::string firstName;
    std::string secondName;
    KeySwitches switches;
    int focusedField = 0;        // the file-name field that last had the focus; 0 none yet
    std::string lastChosenFile;  // where "Browse..." opens next
};

// "Select Files for Merge".
struct MergeFilesState {
    static constexpr int kPredecessorField = 1006;
    static constexpr int kFirstField = 1007;
    static constexpr int kSecondField = 1008;

    std::string predecessorName;
    std::string firstName;
    std::string secondName;
    KeySwitches switches;
    int focusedField = 0;
    std::string lastChosenFile;
};

// "Save Diff/Merge Result".
struct SaveResultState {
    static constexpr int kPlainBox = 1030;
    static constexpr int kAnnotatedBox = 1031;
    static constexpr int kConditionalBox = 1033;
    static constexpr int kUnifiedBox = 1034;
    static constexpr int kMarkersBox = 1035;

    OutputMode outputMode = OutputMode::Plain;
    std::string fileName;
    std::string symbol;
    bool annotatedBox = false;
    bool conditionalBox = false;
    bool plainBox = true;
    bool unifiedBox = false;
    bool unifiedOffered = true;  // a comparison has a unified diff, a merge none
    bool markersBox = false;
    bool markersOffered = false;  // a merge has conflicts to mark, a comparison none
    ConflictStyle conflictStyle = ConflictStyle::Merge;  // of the marked form

    // A click on one of the mode boxes: the boxes act as one choice, and clicking the box
    // already set leaves it set.
    void ClickModeBox(int controlId);
};

}  // namespace tolvane
