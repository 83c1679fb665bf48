/*
 * Carries the shared settings out of one document, either as a bundle for a document yet to be
 * made or straight into an open one.
 */
#include "ui/WindowSettings.h"

namespace tolvane {

DocumentSettings SharedSettings(const CTolvaneDoc& doc) {
    DocumentSettings settings;
    std::string name;
    int size = 0;
    // When GetFont returns false, the font fields stay as DocumentSettings sets them.
    if (doc.GetFont(name, size)) {
        settings.fontName = name;
        settings.fontSize = size;
    }
    settings.tabSpacing = doc.tabSpacing;
    settings.tempDir = doc.tempDir;
    settings.windowHeight = doc.windowHeight;
    settings.windowWidth = doc.windowWidth;
    settings.options = doc.options;
    return settings;
}

void ShareSettings(const CTolvaneDoc& from, CTolvaneDoc& to) {
    std::string name, shownName;
    int size = 0, shownSize = 0;
    const bool custom = from.GetFont(name, size);
    const bool shown = to.GetFont(shownName, shownSize);
    // A font is made only when it changed: making one the other pane has made cannot fail.
    if (custom && (!shown || name != shownName || size != shownSize)) {
        to.SetFont(name, size);
    } else if (!custom) {
        // Without a custom font in from, to drops its own as well. When both have the same one,
        // say at size 10, neither branch runs and to keeps its font object.
        to.customFont = false;
        to.displayFont.reset();
    }
    to.colors = from.colors;
    to.tabSpacing = from.tabSpacing;
    to.tempDir = from.tempDir;
    to.windowHeight = from.windowHeight;
    to.windowWidth = from.windowWidth;
    to.options = from.options;
}

}  // namespace tolvane
