/*
 * Edits the caller's SaveResultState in place through a form. The mode boxes are not read back
 * from the widgets: a click goes to the state's ClickModeBox, and ShowState then redraws the whole
 * form from the result. Typed text travels the other way through ReadTyped, which runs before the
 * redraw that follows a click or a picked file. Since these steps write to the state at once,
 * Cancel does not take them back.
 */
#include "ui/CSaveResultDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "view/QtStrings.h"

namespace tolvane {

CSaveResultDialog::CSaveResultDialog(SaveResultState& state, QWidget* parent)
    : QDialog(parent), state_(state) {
    setObjectName("SaveResultDialog");
    setWindowTitle(tr("Save Diff/Merge Result"));
    fileName = new QLineEdit(this);
    fileName->setObjectName("File name");
    fileName->setMinimumWidth(320);
    symbol = new QLineEdit(this);
    symbol->setObjectName("ifdef symbol");
    plainBox = new QCheckBox(tr("Plain text (normal)"), this);
    conditionalBox = new QCheckBox(tr("C Preprocessor (CPP) IFDEF format:"), this);
    annotatedBox = new QCheckBox(tr("Annotated text (with diff/merge margin symbols)"), this);
    unifiedBox = new QCheckBox(tr("Unified diff"), this);
    markersBox = new QCheckBox(tr("Conflict markers, as git writes them:"), this);
    conflictStyle = new QComboBox(this);
    conflictStyle->setObjectName("conflict style");
    // The items are spelled by ConflictStyleName, so that ReadTyped can turn the chosen text back
    // into a style and ShowState can find the item by its text.
    for (const ConflictStyle style :
         {ConflictStyle::Merge, ConflictStyle::Diff3, ConflictStyle::ZDiff3})
        conflictStyle->addItem(Q(std::string(ConflictStyleName(style))));
    selectButton = new QPushButton(tr("Select..."), this);
    auto* ok = new QPushButton(tr("OK"), this);
    auto* cancel = new QPushButton(tr("Cancel"), this);
    ok->setDefault(true);
    // Focused by its click, the picker's button would otherwise take Return from OK.
    selectButton->setAutoDefault(false);

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(tr("File name:"), this), 0, 0);
    grid->addWidget(fileName, 0, 1);
    grid->addWidget(selectButton, 0, 2);
    grid->addWidget(new QLabel(tr("Output mode:"), this), 1, 0);
    grid->addWidget(plainBox, 1, 1, 1, 2);
    grid->addWidget(conditionalBox, 2, 1);
    auto* symbolRow = new QHBoxLayout;
    symbolRow->addWidget(new QLabel(tr("ifdef symbol:"), this));
    symbolRow->addWidget(symbol);
    grid->addLayout(symbolRow, 2, 2);
    grid->addWidget(annotatedBox, 3, 1, 1, 2);
    grid->addWidget(unifiedBox, 4, 1, 1, 2);
    grid->addWidget(markersBox, 5, 1);
    grid->addWidget(conflictStyle, 5, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* all = new QVBoxLayout(this);
    all->addLayout(grid);
    all->addLayout(buttons);

    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(selectButton, &QPushButton::clicked, this, &CSaveResultDialog::OnSelect);
    const std::pair<QCheckBox*, int> boxes[] = {{plainBox, SaveResultState::kPlainBox},
                                                {conditionalBox, SaveResultState::kConditionalBox},
                                                {annotatedBox, SaveResultState::kAnnotatedBox},
                                                {unifiedBox, SaveResultState::kUnifiedBox},
                                                {markersBox, SaveResultState::kMarkersBox}};
    // clicked, unlike toggled, is not emitted by setChecked, so ShowState can set the boxes
    // without starting OnModeBox again. The id is copied into each handler, as the loop variable
    // is gone by the time a click comes.
    for (const auto& [box, id] : boxes) {
        connect(box, &QCheckBox::clicked, this, [this, controlId = id] { OnModeBox(controlId); });
    }
    // This chooser asks about replacing an existing file itself, which is why MayReplace lets the
    // picked name through.
    chooseFile = [this](const QString& start) {
        return QFileDialog::getSaveFileName(this, QString(), start);
    };
    ShowState();
}

void CSaveResultDialog::ReadTyped() {
    state_.fileName = S(fileName->text());
    state_.symbol = S(symbol->text());
    // Text that names no style falls back to Merge.
    state_.conflictStyle =
        ConflictStyleNamed(S(conflictStyle->currentText())).value_or(ConflictStyle::Merge);
}

void CSaveResultDialog::ShowState() {
    fileName->setText(Q(state_.fileName));
    symbol->setText(Q(state_.symbol));
    plainBox->setChecked(state_.plainBox);
    conditionalBox->setChecked(state_.conditionalBox);
    annotatedBox->setChecked(state_.annotatedBox);
    unifiedBox->setChecked(state_.unifiedBox);
    unifiedBox->setEnabled(state_.unifiedOffered);
    markersBox->setChecked(state_.markersBox);
    markersBox->setEnabled(state_.markersOffered);
    conflictStyle->setCurrentText(Q(std::string(ConflictStyleName(state_.conflictStyle))));
    conflictStyle->setEnabled(state_.markersOffered);
}

void CSaveResultDialog::OnModeBox(int controlId) {
    // ShowState overwrites the text fields from the state, so what was typed has to be stored
    // first or the click would lose it.
    ReadTyped();
    state_.ClickModeBox(controlId);
    ShowState();
}

void CSaveResultDialog::OnSelect() {
    ReadTyped();
    const QString chosen = chooseFile(Q(state_.fileName));
    if (chosen.isEmpty()) return;
    // Remembered and compared as text: pick out.txt and OK goes straight on; change it to old.txt
    // and an existing old.txt brings up the question.
    picked_ = chosen;
    state_.fileName = S(chosen);
    ShowState();
}

// A name with no file behind it yet also passes without a question, as isFile is false for it.
bool CSaveResultDialog::MayReplace(const QString& name) {
    // A FIFO or a device is written to, not replaced; a folder cannot be written at all.
    if (name.isEmpty() || name == picked_ || !QFileInfo(name).isFile()) return true;
    QMessageBox box(QMessageBox::Warning, "Tolvane", tr("%1 already exists. Replace it?").arg(name),
                    QMessageBox::Yes | QMessageBox::No, this);
    // Return and Escape both mean No, so replacing a file takes a deliberate Yes.
    box.setDefaultButton(QMessageBox::No);
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

void CSaveResultDialog::accept() {
    // No keeps the dialog open with the name, so another can be typed.
    if (!MayReplace(fileName->text())) return;
    // Stored after the question, so a No leaves the state as it was.
    ReadTyped();
    QDialog::accept();
}

}  // namespace tolvane
