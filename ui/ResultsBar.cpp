#include "ui/ResultsBar.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>

namespace tolvane {
namespace {

// Widths in average character widths, after the fields' widths in the original layout.
constexpr int kNameChars = 35;
constexpr int kCountChars = 6;
constexpr int kLinesChars = 8;

QLineEdit* Field(QWidget* parent, int chars) {
    auto* field = new QLineEdit(parent);
    field->setReadOnly(true);
    field->setMinimumWidth(QFontMetrics(field->font()).averageCharWidth() * chars);
    field->setFocusPolicy(Qt::ClickFocus);
    return field;
}

}  // namespace

ResultsBar::ResultsBar(QWidget* parent) : QWidget(parent) {
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(4, 2, 4, 2);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(2);
    firstFile = Field(this, kNameChars);
    predecessor = Field(this, kNameChars);
    secondFile = Field(this, kNameChars);
    differences = Field(this, kCountChars);
    conflicts = Field(this, kCountChars);
    lines = Field(this, kLinesChars);
    unresolved = Field(this, kCountChars);
    firstFile->setObjectName("First File");
    predecessor->setObjectName("Predecessor");
    secondFile->setObjectName("Second File");
    differences->setObjectName("Differences");
    conflicts->setObjectName("Conflicts");
    lines->setObjectName("Lines");
    unresolved->setObjectName("Unresolved");

    grid->addWidget(new QLabel("First File:", this), 0, 0);
    grid->addWidget(firstFile, 0, 1);
    grid->addWidget(new QLabel("Predecessor:", this), 0, 2);
    grid->addWidget(predecessor, 0, 3, 1, 7);
    grid->addWidget(new QLabel("Second File:", this), 1, 0);
    grid->addWidget(secondFile, 1, 1);
    grid->addWidget(new QLabel("Differences:", this), 1, 2);
    grid->addWidget(differences, 1, 3);
    grid->addWidget(new QLabel("Conflicts:", this), 1, 4);
    grid->addWidget(conflicts, 1, 5);
    grid->addWidget(new QLabel("Lines:", this), 1, 6);
    grid->addWidget(lines, 1, 7);
    grid->addWidget(new QLabel("Unresolved:", this), 1, 8);
    grid->addWidget(unresolved, 1, 9);
    grid->addWidget(new QLabel(kLegend, this), 2, 0, 1, 10);
    grid->setColumnStretch(1, 3);
    grid->setColumnStretch(3, 1);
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
}

void ResultsBar::SetUnresolved(const std::string& count) {
    unresolved->setText(QString::fromStdString(count));
}

}  // namespace tolvane
