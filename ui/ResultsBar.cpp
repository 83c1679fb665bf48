#include "ui/ResultsBar.h"

#include <QBoxLayout>
#include <QFontMetrics>
#include <QLabel>
#include <algorithm>
#include <cstdlib>

#include "view/QtStrings.h"

namespace tolvane {
namespace {

// The least room a file name field keeps, in average character widths; the fields share what
// the window has beyond that.
constexpr int kNameChars = 12;
// Room for this many digits in the count fields before they grow.
constexpr int kCountDigits = 6;
constexpr int kLinesDigits = 7;
// What stands between two entries of the legend.
constexpr QLatin1StringView kLegendGap("   ");

// The width a field needs to show sample whole: the line edit's own frame and margins, measured
// off its size hint (which is for 17 "x"), and the sample.
int FieldWidth(const QLineEdit* field, const QString& sample) {
    const QFontMetrics metrics(field->font());
    const int frame = field->sizeHint().width() - metrics.horizontalAdvance(QLatin1Char('x')) * 17;
    // One more digit's room for the cursor and rounding.
    return frame + metrics.horizontalAdvance(sample + QLatin1Char('0'));
}

QLineEdit* Field(QWidget* parent, const char* name, int width) {
    auto* field = new QLineEdit(parent);
    field->setObjectName(name);
    field->setReadOnly(true);
    field->setFocusPolicy(Qt::ClickFocus);
    field->setMinimumWidth(width);
    return field;
}

QLineEdit* CountField(QWidget* parent, const char* name, int digits) {
    QLineEdit* field = Field(parent, name, 0);
    // As wide as its number: the room beyond goes to the names.
    field->setFixedWidth(FieldWidth(field, QString(digits, QLatin1Char('0'))));
    return field;
}

// Where the legend breaks while the strip is narrow, in whatever language: between the two of
// its entries nearest its middle.
qsizetype LegendCut(const QString& legend) {
    const qsizetype middle = legend.size() / 2;
    qsizetype best = legend.size();
    for (qsizetype at = legend.indexOf(kLegendGap); at >= 0;
         at = legend.indexOf(kLegendGap, at + kLegendGap.size())) {
        if (std::abs(at - middle) < std::abs(best - middle)) best = at;
    }
    return best;
}

// What the document shows for a count there is none of.
constexpr const char* kNotApplicable = "N/A";

}  // namespace

QString ResultsBar::CountText(const std::string& count) {
    return count == kNotApplicable ? tr("N/A") : Q(count);
}

ResultsBar::ResultsBar(QWidget* parent) : QWidget(parent) {
    const int nameWidth = QFontMetrics(font()).averageCharWidth() * kNameChars;
    firstFile = Field(this, "First File", nameWidth);
    predecessor = Field(this, "Predecessor", nameWidth);
    secondFile = Field(this, "Second File", nameWidth);
    differences = CountField(this, "Differences", kCountDigits);
    conflicts = CountField(this, "Conflicts", kCountDigits);
    lines = CountField(this, "Lines", kLinesDigits);
    unresolved = CountField(this, "Unresolved", kCountDigits);
    for (const QString& text :
         {tr("First File:"), tr("Predecessor:"), tr("Second File:"), tr("Differences:"),
          tr("Conflicts:"), tr("Lines:"), tr("Unresolved:")})
        labels_.push_back(new QLabel(text, this));
    legend_ = new QLabel(tr(kLegend), this);
    legendRest_ = new QLabel(this);
    Measure();
}

// Each row is a line of labels and fields of its own; the name fields take the room left.
void ResultsBar::Place(bool narrow) {
    narrow_ = narrow;
    delete layout();
    auto* rows = new QVBoxLayout(this);
    rows->setContentsMargins(4, 2, 4, 2);
    rows->setSpacing(2);
    auto row = [&](std::initializer_list<QWidget*> widgets) {
        auto* line = new QHBoxLayout;
        line->setSpacing(6);
        for (QWidget* widget : widgets) {
            const bool name = widget == firstFile || widget == secondFile || widget == predecessor;
            line->addWidget(widget, name ? 1 : 0);
        }
        rows->addLayout(line);
    };
    QLabel* const* l = labels_.data();
    // The labels before the names line up their fields.
    for (QLabel* label : labels_)
        label->setMinimumWidth(0);
    int labelWidth = 0;
    for (QLabel* label : {l[0], l[1], l[2]})
        labelWidth = std::max(labelWidth, label->sizeHint().width());
    for (QLabel* label : {l[0], l[2]})
        label->setMinimumWidth(labelWidth);
    const QString legend = tr(kLegend);
    if (!narrow) {
        // As the original template has it: the first file beside the predecessor, the second
        // file beside the counts, the legend below; the count of unresolved conflicts ends the
        // first row.
        row({l[0], firstFile, l[1], predecessor, l[6], unresolved});
        row({l[2], secondFile, l[3], differences, l[4], conflicts, l[5], lines});
        legend_->setText(legend);
        row({legend_});
        legendRest_->hide();
        return;
    }
    // One name to a row, the counts two to a row, the legend in two halves.
    l[1]->setMinimumWidth(labelWidth);
    l[3]->setMinimumWidth(labelWidth);
    l[5]->setMinimumWidth(labelWidth);
    row({l[0], firstFile});
    row({l[2], secondFile});
    row({l[1], predecessor});
    row({l[3], differences, l[4], conflicts});
    row({l[5], lines, l[6], unresolved});
    const QString trimmed = legend.trimmed();
    const qsizetype cut = LegendCut(trimmed);
    legend_->setText(trimmed.left(cut));
    // The second half stands under the first entry.
    const qsizetype indent = trimmed.indexOf(QLatin1String("  ")) + 2;
    legendRest_->setText(QString(indent, QLatin1Char(' ')) + trimmed.mid(cut).trimmed());
    row({legend_});
    row({legendRest_});
    legendRest_->show();
}

// Both arrangements measured as the fields are now.
void ResultsBar::Measure() {
    const bool was = narrow_;
    Place(true);
    narrowSize_ = layout()->minimumSize();
    Place(false);
    wideWidth_ = layout()->minimumSize().width();
    if (was) Place(true);
}

QSize ResultsBar::NarrowSize() {
    if (narrowSize_.isEmpty()) Measure();
    return narrowSize_;
}

// The strip can be as narrow as its narrow rows.
QSize ResultsBar::minimumSizeHint() const {
    const QSize current = QWidget::minimumSizeHint();
    return narrowSize_.isEmpty() ? current : QSize(narrowSize_.width(), current.height());
}

void ResultsBar::Arrange(int width) {
    if (narrowSize_.isEmpty()) Measure();
    const bool narrow = width < wideWidth_;
    if (narrow != narrow_) Place(narrow);
}

void ResultsBar::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Arrange(width());
}

void ResultsBar::Fit(QLineEdit* field) {
    const int needed = FieldWidth(field, field->text());
    if (needed <= field->minimumWidth()) return;
    field->setFixedWidth(needed);
    Measure();
    Arrange(width());
    updateGeometry();
}

void ResultsBar::SetTexts(const std::string& predecessorText, const std::string& first,
                          const std::string& second, const std::string& differenceText,
                          const std::string& conflictText, const std::string& lineText) {
    // A comparison has no predecessor and no conflicts: "N/A" in both fields. A merge's
    // predecessor is a file name, whatever it says.
    const bool comparison = conflictText == kNotApplicable;
    predecessor->setText(comparison ? CountText(predecessorText) : Q(predecessorText));
    firstFile->setText(Q(first));
    secondFile->setText(Q(second));
    differences->setText(CountText(differenceText));
    conflicts->setText(CountText(conflictText));
    lines->setText(CountText(lineText));
    for (QLineEdit* count : {differences, conflicts, lines})
        Fit(count);
}

void ResultsBar::SetUnresolved(const std::string& count) {
    unresolved->setText(CountText(count));
    Fit(unresolved);
}

}  // namespace tolvane
