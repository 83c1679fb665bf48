/*
 * Builds the dialogs that pick the two files of a diff or the three of a merge, on a shared base
 * that holds the name fields, the comparison switches and the file picker. A derived constructor
 * calls AddField for each name and then FinishLayout, which arranges and fills what was added.
 * Names flow back into the bound strings on every edit, while the switches are read back on OK or
 * Browse.
 */
#include "ui/FileSelectionDialogs.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/CFileNameEdit.h"
#include "view/QtStrings.h"

namespace tolvane {
namespace {

// The macro only marks the text for translation; its context has to match the one tr() uses when
// the picker opens. Double semicolons separate the filters.
constexpr const char* kFilters =
    QT_TRANSLATE_NOOP("tolvane::FileSelectionDialog",
                      "Any (*);;C Source (*.c);;C++ Source (*.cpp);;C/C++ header (*.h)");

}  // namespace

FileSelectionDialog::FileSelectionDialog(const QString& title, const Bindings& bindings,
                                         QWidget* parent)
    : QDialog(parent), title_(title), state_(bindings) {
    setWindowTitle(title);
    // Has no parent until FinishLayout adds it to the left column.
    grid_ = new QGridLayout;
    chooseFile = [this](const QString& caption, const QString& start) {
        return QFileDialog::getOpenFileName(this, caption, start, tr(kFilters));
    };
}

// Keeps the address of name, not a copy, so the string has to outlive the dialog's use of it.
void FileSelectionDialog::AddField(int id, const QString& label, std::string& name) {
    auto* field = new CFileNameEdit(id, this);
    field->setMinimumWidth(320);
    // Clicking Browse can move the focus off the field, so its id is remembered for OnBrowse to
    // look up.
    connect(field, &CFileNameEdit::FocusTaken, this,
            [this](int taken) { state_.focusedField = taken; });
    // An empty QGridLayout already counts one row, so the first field lands in row 1 and the
    // second in row 2.
    const int row = grid_->rowCount();
    grid_->addWidget(new QLabel(label, this), row, 0);
    grid_->addWidget(field, row, 1);
    fields_.push_back({field, &name});
}

CFileNameEdit* FileSelectionDialog::Field(int id) const {
    for (const NameField& field : fields_) {
        if (field.edit->Id() == id) return field.edit;
    }
    return nullptr;
}

// Lays out the fields with the switches below them and the buttons in a column at the right.
// The focus starts in the first empty field, so typing goes there; with every field filled, on
// OK.
void FileSelectionDialog::FinishLayout() {
    outerBox = new QCheckBox(tr("Ignore Leading/Trailing Whitespace"), this);
    embeddedBox = new QCheckBox(tr("Ignore Embedded Whitespace"), this);
    caseBox = new QCheckBox(tr("Ignore Character Case Differences"), this);
    auto* ok = new QPushButton(tr("OK"), this);
    auto* cancel = new QPushButton(tr("Cancel"), this);
    browse_ = new QPushButton(tr("Browse..."), this);
    ok->setDefault(true);
    // Focused by its click, the picker's button would otherwise take Return from OK.
    browse_->setAutoDefault(false);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(browse_, &QPushButton::clicked, this, &FileSelectionDialog::OnBrowse);

    auto* left = new QVBoxLayout;
    left->addLayout(grid_);
    for (QCheckBox* box : {outerBox, embeddedBox, caseBox})
        left->addWidget(box);
    left->addStretch(1);
    auto* right = new QVBoxLayout;
    for (QPushButton* button : {ok, cancel, browse_})
        right->addWidget(button);
    right->addStretch(1);
    auto* all = new QHBoxLayout(this);
    all->addLayout(left, 1);
    all->addLayout(right);

    QWidget* previous = ok;
    std::vector<QWidget*> order = {cancel};
    for (const NameField& field : fields_)
        order.push_back(field.edit);
    order.insert(order.end(), {outerBox, caseBox, browse_, embeddedBox});
    // Each call places next directly after previous, so the links must be made in sequence. Two
    // fields give seven links, starting with OK to Cancel and Cancel to the first field.
    for (QWidget* next : order) {
        setTabOrder(previous, next);
        previous = next;
    }
    // Must run before the textChanged connections below: filling the first field would otherwise
    // trigger ReadNames, which would overwrite the later names with their still empty fields.
    WriteControls();
    // The names follow every change, so what was typed survives a Cancel.
    for (const NameField& field : fields_)
        connect(field.edit, &QLineEdit::textChanged, this, [this] { ReadNames(); });
    if (CFileNameEdit* empty = FirstEmptyField())
        empty->setFocus();
    else
        ok->setFocus();
}

// Searches in AddField order: with the predecessor filled and both other merge names empty, it
// returns the first file's field.
CFileNameEdit* FileSelectionDialog::FirstEmptyField() const {
    for (const NameField& field : fields_) {
        if (field.edit->text().isEmpty()) return field.edit;
    }
    return nullptr;
}

void FileSelectionDialog::ReadNames() {
    for (const NameField& field : fields_)
        *field.name = S(field.edit->text());
}

void FileSelectionDialog::ReadControls() {
    ReadNames();
    state_.switches.ignoreOuterWhiteSpace = outerBox->isChecked();
    state_.switches.ignoreEmbeddedWhiteSpace = embeddedBox->isChecked();
    state_.switches.ignoreCase = caseBox->isChecked();
}

void FileSelectionDialog::WriteControls() {
    for (const NameField& field : fields_)
        field.edit->setText(Q(*field.name));
    outerBox->setChecked(state_.switches.ignoreOuterWhiteSpace);
    embeddedBox->setChecked(state_.switches.ignoreEmbeddedWhiteSpace);
    caseBox->setChecked(state_.switches.ignoreCase);
}

void FileSelectionDialog::accept() {
    ReadControls();
    QDialog::accept();
}

// Before any field has had the focus, "Browse..." fills the first empty field, or the first.
void FileSelectionDialog::OnBrowse() {
    // Stores the switches as they stand now, since WriteControls at the end would otherwise set
    // the boxes back to older values.
    ReadControls();
    CFileNameEdit* target = Field(state_.focusedField);
    if (!target) target = FirstEmptyField();
    // Needs at least one field, which both derived dialogs add before FinishLayout.
    if (!target) target = fields_.front().edit;
    state_.focusedField = target->Id();
    const QString chosen = chooseFile(title_, Q(state_.lastChosenFile));
    if (chosen.isEmpty()) return;
    state_.lastChosenFile = S(chosen);
    // A changed text fires textChanged, so ReadNames stores the chosen name before WriteControls
    // copies the names back into the fields.
    target->setText(chosen);
    WriteControls();
}

CDiffFilesDlg::CDiffFilesDlg(DiffFilesState& state, QWidget* parent)
    : FileSelectionDialog(tr("Select Files for Diff"),
                          {state.focusedField, state.lastChosenFile, state.switches}, parent) {
    setObjectName("DiffFilesDialog");
    AddField(DiffFilesState::kFirstField, tr("First File: "), state.firstName);
    AddField(DiffFilesState::kSecondField, tr("Second File: "), state.secondName);
    FinishLayout();
}

// The order of the AddField calls sets the rows, the tab order and which empty field is found
// first.
CMergeFilesDlg::CMergeFilesDlg(MergeFilesState& state, QWidget* parent)
    : FileSelectionDialog(tr("Select Files for Merge"),
                          {state.focusedField, state.lastChosenFile, state.switches}, parent) {
    setObjectName("MergeFilesDialog");
    AddField(MergeFilesState::kPredecessorField, tr("Predecessor: "), state.predecessorName);
    AddField(MergeFilesState::kFirstField, tr("First File: "), state.firstName);
    AddField(MergeFilesState::kSecondField, tr("Second File: "), state.secondName);
    FinishLayout();
}

}  // namespace tolvane
