// The display font the windowed program makes for the document: a Qt font behind the
// document's opaque handle.
#pragma once

#include <QFont>
#include <QFontDatabase>

#include "document/CTolvaneDoc.h"

namespace tolvane {

class QtDisplayFont : public DisplayFont {
public:
    explicit QtDisplayFont(QFont font) : font(std::move(font)) {}
    QFont font;
};

// The font the view and printing draw with: the document's chosen font, or the system's
// fixed-pitch font when none is chosen.
inline QFont ResultFont(const CTolvaneDoc& doc) {
    if (doc.customFont) {
        if (const auto* chosen = dynamic_cast<const QtDisplayFont*>(doc.displayFont.get()))
            return chosen->font;
    }
    return QFontDatabase::systemFont(QFontDatabase::FixedFont);
}

}  // namespace tolvane
