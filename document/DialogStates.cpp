/*
 * Turns a click on a mode box into the output mode and the matching box flags, so that mode and
 * flags agree afterwards.
 */
#include "document/DialogStates.h"

namespace tolvane {

void SaveResultState::ClickModeBox(int controlId) {
    switch (controlId) {
        case kPlainBox:
            outputMode = OutputMode::Plain;
            break;
        case kConditionalBox:
            outputMode = OutputMode::Conditional;
            break;
        case kAnnotatedBox:
            outputMode = OutputMode::Annotated;
            break;
        case kUnifiedBox:
            outputMode = OutputMode::Unified;
            break;
        case kMarkersBox:
            outputMode = OutputMode::Markers;
            break;
        default:
            // An id that is no mode box changes nothing; going on would clear all five flags while
            // outputMode kept its value.
            return;
    }
    plainBox = controlId == kPlainBox;
    conditionalBox = controlId == kConditionalBox;
    annotatedBox = controlId == kAnnotatedBox;
    unifiedBox = controlId == kUnifiedBox;
    markersBox = controlId == kMarkersBox;
}

}  // namespace tolvane
