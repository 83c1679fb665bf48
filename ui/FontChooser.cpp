#include "ui/FontChooser.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QFontDialog>
#include <QFontInfo>

namespace tolvane {

// Style names are the font's own ("Book", "Regular", "Roman"); the database tells which of them
// is upright and of normal weight. Its italic flag misses oblique styles, so the style of the
// font each name makes is asked instead.
QFont ChooserStartFont(const QFont& current) {
    const QFontInfo shown(current);
    const int points = shown.pointSize() > 0 ? shown.pointSize() : 10;
    // The chooser lists fixed-pitch faces only; one it does not list it replaces by its first.
    QString family = shown.family();
    if (!QFontDatabase::isFixedPitch(family))
        family = QFontInfo(QFontDatabase::systemFont(QFontDatabase::FixedFont)).family();
    if (!QFontDatabase::isFixedPitch(family)) {
        for (const QString& any : QFontDatabase::families()) {
            if (QFontDatabase::isFixedPitch(any)) {
                family = any;
                break;
            }
        }
    }
    QFont upright(family, points);
    bool found = false;
    for (const QString& style : QFontDatabase::styles(family)) {
        const QFont candidate = QFontDatabase::font(family, style, points);
        if (candidate.style() != QFont::StyleNormal) continue;
        if (!found || candidate.weight() == QFont::Normal) {
            upright = candidate;
            found = true;
        }
        if (candidate.weight() == QFont::Normal) break;
    }
    upright.setStyle(QFont::StyleNormal);
    return upright;
}

std::unique_ptr<QFontDialog> MakeFontChooser(const QFont& current, QWidget* parent) {
    auto chooser = std::make_unique<QFontDialog>(parent);
    chooser->setWindowTitle(QCoreApplication::translate("tolvane::FontChooser", "Font"));
    chooser->setOption(QFontDialog::MonospacedFonts);
    chooser->setCurrentFont(ChooserStartFont(current));
    return chooser;
}

}  // namespace tolvane
