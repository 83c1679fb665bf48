// FontChooser: the font chooser of the "Font and Colors" page. It lists fixed-pitch fonts only
// and opens on the face in use, in that face's upright style of normal weight, so the user does
// not start from an oblique or bold variant.
#pragma once

#include <QFont>
#include <memory>

class QFontDialog;
class QWidget;

namespace tolvane {

// The font the chooser opens on when current is in use.
QFont ChooserStartFont(const QFont& current);

// The chooser, not yet shown.
std::unique_ptr<QFontDialog> MakeFontChooser(const QFont& current, QWidget* parent);

}  // namespace tolvane
