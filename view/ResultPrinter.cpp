/*
 * Prints by mapping points to printer pixels and having PaintResult draw, for each page, a window
 * of the document as high as the rows that fit. Print takes its numbers from GeometryFor, so a
 * page count asked for beforehand matches the job while printer, margins, view and document stay
 * the same. Transform and clip are set up from scratch on each page, because header and rows need
 * different ones.
 */
#include "view/ResultPrinter.h"

#include <QCoreApplication>
#include <QFontInfo>
#include <QPainter>

#include <algorithm>

#include "view/QtStrings.h"
#include "view/ResultPainter.h"

namespace tolvane {
namespace {

const QFont& HeaderFont() {
    static const QFont font = [] {
        QFont header("Courier New");
        header.setStyleHint(QFont::Monospace);
        header.setPixelSize(10);  // under the page mapping: 10 points
        header.setWeight(QFont::Normal);
        return header;
    }();
    return font;
}

// Under the page mapping fonts must be sized in logical units: the screen's pixels.
QFont InLogicalUnits(const QFont& font) {
    QFont sized = font;
    // QFontInfo gives a pixel size even for a font set in points, whose own pixelSize() is -1.
    sized.setPixelSize(std::max(1, QFontInfo(font).pixelSize()));
    return sized;
}

}  // namespace

QString PageHeader(const std::string& first, const std::string& second, int page, int pages) {
    return QCoreApplication::translate("tolvane::ResultPrinter",
                                       "TOLVANE: %1 vs %2   Page %3 of %4")
        .arg(Q(HeaderName(first)), Q(HeaderName(second)), QString::number(page),
             QString::number(pages));
}

PageGeometry ResultPrinter::GeometryFor(const QPrinter& printer, CTolvaneView& view,
                                        const CTolvaneDoc& doc) const {
    const bool columns = view.SideBySide();
    return PageGeometry::Compute(printer.heightMM(), printer.widthMM(), printer.height(),
                                 printer.width(), margins, view.LineHeight(),
                                 columns ? view.PaneRowCount() : doc.LineCount(),
                                 columns ? view.SideBySideWidthForAllText() : 0);
}

bool ResultPrinter::Print(QPrinter& printer, CTolvaneView& view, const CTolvaneDoc& doc,
                          const PageProgress& progress) const {
    const PageGeometry g = GeometryFor(printer, view, doc);
    // An empty result has a valid geometry but no pages, so the count is tested as well.
    if (!g.Valid() || g.pageCount == 0) return false;
    // QPrinter reports 0 for both ends when no range is set. Pages 5 to 9 of a 3-page result
    // become 5 to 3, and nothing is printed.
    int from = printer.fromPage() > 0 ? printer.fromPage() : 1;
    int to = printer.toPage() > 0 ? std::min(printer.toPage(), g.pageCount) : g.pageCount;
    if (from > to) return false;

    QPainter painter;
    if (!painter.begin(&printer)) return false;
    const int lh = view.LineHeight();
    // Isotropic: the smaller of the two scales serves both axes.
    const double scale = std::min(static_cast<double>(g.textWidthPixels) / g.textWidthPoints,
                                  static_cast<double>(g.textHeightPixels) / g.textHeightPoints);
    for (int page = from; page <= to; ++page) {
        // Asked before newPage, so that stopping does not leave a blank sheet at the end.
        if (progress && !progress(page - from, to - from + 1)) break;
        if (page != from) printer.newPage();
        // Translations and scales add up, so the last page's must go first. The header lies above
        // the text area and would be cut off by the last page's clip.
        painter.resetTransform();
        painter.setClipping(false);
        painter.translate(g.textLeft, g.textTop);
        painter.scale(scale, scale);

        painter.setFont(HeaderFont());
        painter.setPen(Qt::black);
        const QString header = PageHeader(doc.firstName, doc.secondName, page, g.pageCount);
        painter.drawText(0, -lh + QFontMetrics(HeaderFont(), &printer).ascent(), header);

        // Multiplies the scale already set: with 500 points of text width and rows 625 wide,
        // RowScale is 0.8 and the area's 625 units span the 500 points.
        painter.scale(g.RowScale(), g.RowScale());
        const QRect area(0, 0, g.rowsWidth, lh * g.linesPerPage);
        painter.setClipRect(area);
        // The offset is a whole number of rows, so no row is split between pages: with 50 rows of
        // height 12, page 3 starts at document y 1200.
        PaintRequest request = view.MakePaintRequest(area, (page - 1) * lh * g.linesPerPage, true);
        request.font = InLogicalUnits(request.font);
        // The colours made for a dark screen would put light text on white paper.
        if (request.colors == DefaultColors(false, true)) request.colors = DefaultColors(false);
        PaintResult(painter, request);
    }
    painter.end();
    return true;
}

}  // namespace tolvane
