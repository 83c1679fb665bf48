/*
 * Derives a tab's text anew from the page's overrides on each call.
 */
#include "ui/TabPage.h"

namespace tolvane {

QString TabPage::TabText() const {
    return IsModified() ? Title() + "*" : Title();
}

}  // namespace tolvane
