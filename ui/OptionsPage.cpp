/*
 * Sets the changed flag before emitting, so a slot reads it as true.
 */
#include "ui/OptionsPage.h"

namespace tolvane {

void OptionsPage::MarkChanged() {
    changed = true;
    emit Changed();
}

}  // namespace tolvane
