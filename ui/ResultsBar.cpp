#include "ui/ResultsBar.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>

namespace tolvane {
namespace {

// The least room a file name field keeps, in average character widths; the fields share what
// the window has beyond that.
constexpr int kNameChars = 8;
// Room for this many digits in the count fields before they grow.
constexpr int kCountDigits = 6;
constexpr int kLinesDigits = 7;
// Where the legend breaks while the strip is narrow.
constexpr int kLegendBreak = 56;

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
    field->setMinimumWidth(FieldWidth(field, QString(digits, QLatin1Char('0'))));
    return field;
}

}  // namespace

ResultsBar::ResultsBar(QWidget* parent) : QWidget(parent) {
    grid_ = new QGridLayout(this);
    grid_->setContentsMargins(4, 2, 4, 2);
    grid_->setHorizontalSpacing(6);
    grid_->setVerticalSpacing(2);
    const int nameWidth = QFontMetrics(font()).averageCharWidth() * kNameChars;
    firstFile = Field(this, "First File", nameWidth);
    predecessor = Field(this, "Predecessor", nameWidth);
    secondFile = Field(this, "Second File", nameWidth);
    differences = CountField(this, "Differences", kCountDigits);
    conflicts = CountField(this, "Conflicts", kCountDigits);
    lines = CountField(this, "Lines", kLinesDigits);
    unresolved = CountField(this, "Unresolved", kCountDigits);
    for (const char* text : {"First File:", "Predecessor:", "Second File:", "Differences:",
                             "Conflicts:", "Lines:", "Unresolved:"})
        labels_.push_back(new QLabel(text, this));
    legend_ = new QLabel(kLegend, this);
    legendRest_ = new QLabel(this);
    Measure();
}

void ResultsBar::Place(bool narrow) {
    narrow_ = narrow;
    while (QLayoutItem* item = grid_->takeAt(0))
        delete item;
    for (int column = 0; column < grid_->columnCount(); ++column)
        grid_->setColumnStretch(column, 0);
    QLabel* const* l = labels_.data();
    const QString legend = kLegend;
    if (!narrow) {
        // As the original template has it: names in the first two rows, the counts beside the
        // second file, the legend below.
        grid_->addWidget(l[0], 0, 0);
        grid_->addWidget(firstFile, 0, 1);
        grid_->addWidget(l[1], 0, 2);
        grid_->addWidget(predecessor, 0, 3, 1, 7);
        grid_->addWidget(l[2], 1, 0);
        grid_->addWidget(secondFile, 1, 1);
        QWidget* counts[] = {l[3], differences, l[4], conflicts, l[5], lines, l[6], unresolved};
        for (int k = 0; k < 8; ++k)
            grid_->addWidget(counts[k], 1, 2 + k);
        legend_->setText(legend);
        grid_->addWidget(legend_, 2, 0, 1, 10);
        legendRest_->hide();
        grid_->setColumnStretch(1, 3);
        grid_->setColumnStretch(3, 1);
        return;
    }
    // One name to a row, the counts two to a row, the legend in two halves.
    QWidget* names[] = {l[0], firstFile, l[2], secondFile, l[1], predecessor};
    for (int k = 0; k < 3; ++k) {
        grid_->addWidget(names[2 * k], k, 0);
        grid_->addWidget(names[2 * k + 1], k, 1, 1, 3);
    }
    QWidget* counts[] = {l[3], differences, l[4], conflicts, l[5], lines, l[6], unresolved};
    for (int k = 0; k < 8; ++k)
        grid_->addWidget(counts[k], 3 + k / 4, k % 4);
    const int cut = static_cast<int>(legend.lastIndexOf(QLatin1Char(' '), kLegendBreak));
    legend_->setText(legend.left(cut).trimmed());
    legendRest_->setText("         " + legend.mid(cut).trimmed());
    grid_->addWidget(legend_, 5, 0, 1, 4);
    grid_->addWidget(legendRest_, 6, 0, 1, 4);
    legendRest_->show();
    grid_->setColumnStretch(1, 1);
    grid_->setColumnStretch(3, 1);
}

// Both arrangements measured as the fields are now.
void ResultsBar::Measure() {
    const bool was = narrow_;
    Place(true);
    narrowSize_ = grid_->minimumSize();
    Place(false);
    wideWidth_ = grid_->minimumSize().width();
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
    field->setMinimumWidth(needed);
    Measure();
    Arrange(width());
    updateGeometry();
}

void ResultsBar::SetTexts(const std::string& predecessorText, const std::string& first,
                          const std::string& second, const std::string& differenceText,
                          const std::string& conflictText, const std::string& lineText) {
    predecessor->setText(QString::fromStdString(predecessorText));
    firstFile->setText(QString::fromStdString(first));
    secondFile->setText(QString::fromStdString(second));
    differences->setText(QString::fromStdString(differenceText));
    conflicts->setText(QString::fromStdString(conflictText));
    lines->setText(QString::fromStdString(lineText));
    for (QLineEdit* count : {differences, conflicts, lines})
        Fit(count);
}

void ResultsBar::SetUnresolved(const std::string& count) {
    unresolved->setText(QString::fromStdString(count));
    Fit(unresolved);
}

}  // namespace tolvane
