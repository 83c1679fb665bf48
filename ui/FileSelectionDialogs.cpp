#include "ui/FileSelectionDialogs.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include "ui/CFileNameEdit.h"

namespace tolvane {
namespace {

constexpr const char* kFilters = "Any (*);;C Source (*.c);;C++ Source (*.cpp);;C/C++ header (*.h)";

QString Q(const std::string& text) {
    return QString::fromLocal8Bit(text.data(), static_cast<qsizetype>(text.size()));
}

std::string S(const QString& text) {
    const QByteArray bytes = text.toLocal8Bit();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

}  // namespace

FileSelectionDialog::FileSelectionDialog(const QString& title, int& focusedField,
                                         std::string& lastChosenFile, QWidget* parent)
    : QDialog(parent), title_(title), focusedField_(focusedField), lastChosenFile_(lastChosenFile) {
    setWindowTitle(title);
    grid_ = new QGridLayout;
    chooseFile = [this](const QString& caption, const QString& start) {
        return QFileDialog::getOpenFileName(this, caption, start, kFilters);
    };
}

CFileNameEdit* FileSelectionDialog::AddField(int id, const QString& label) {
    auto* field = new CFileNameEdit(id, this);
    field->setMinimumWidth(320);
    connect(field, &CFileNameEdit::FocusTaken, this, [this](int taken) { focusedField_ = taken; });
    const int row = grid_->rowCount();
    grid_->addWidget(new QLabel(label, this), row, 0);
    grid_->addWidget(field, row, 1);
    fields_.push_back(field);
    return field;
}

CFileNameEdit* FileSelectionDialog::Field(int id) const {
    for (CFileNameEdit* field : fields_) {
        if (field->Id() == id) return field;
    }
    return nullptr;
}

// Lays out the fields with the switches below them and the buttons in a column at the right;
// the tab order starts at OK, which therefore has the focus first.
void FileSelectionDialog::FinishLayout() {
    outerBox = new QCheckBox("Ignore Leading/Trailing Whitespace", this);
    embeddedBox = new QCheckBox("Ignore Embedded Whitespace", this);
    caseBox = new QCheckBox("Ignore Character Case Differences", this);
    auto* ok = new QPushButton("OK", this);
    auto* cancel = new QPushButton("Cancel", this);
    browse_ = new QPushButton("Browse...", this);
    ok->setDefault(true);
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
    order.insert(order.end(), fields_.begin(), fields_.end());
    order.insert(order.end(), {outerBox, caseBox, browse_, embeddedBox});
    for (QWidget* next : order) {
        setTabOrder(previous, next);
        previous = next;
    }
    WriteControls();
    // The names follow every change, so what was typed survives a Cancel.
    for (CFileNameEdit* field : fields_)
        connect(field, &QLineEdit::textChanged, this, [this] { ReadFieldsOnly(); });
    ok->setFocus();
}

void FileSelectionDialog::accept() {
    ReadControls();
    QDialog::accept();
}

void FileSelectionDialog::OnBrowse() {
    ReadControls();
    CFileNameEdit* target = Field(focusedField_);
    if (!target) return;
    const QString chosen = chooseFile(title_, Q(lastChosenFile_));
    if (chosen.isEmpty()) return;
    lastChosenFile_ = S(chosen);
    target->setText(chosen);
    WriteControls();
}

CDiffFilesDlg::CDiffFilesDlg(DiffFilesState& state, QWidget* parent)
    : FileSelectionDialog("Select Files for Diff", state.focusedField, state.lastChosenFile,
                          parent),
      state_(state) {
    setObjectName("DiffFilesDialog");
    AddField(DiffFilesState::kFirstField, "First File: ");
    AddField(DiffFilesState::kSecondField, "Second File: ");
    FinishLayout();
}

void CDiffFilesDlg::ReadFieldsOnly() {
    state_.firstName = S(Field(DiffFilesState::kFirstField)->text());
    state_.secondName = S(Field(DiffFilesState::kSecondField)->text());
}

void CDiffFilesDlg::ReadControls() {
    ReadFieldsOnly();
    state_.ignoreOuterWhiteSpace = outerBox->isChecked();
    state_.ignoreEmbeddedWhiteSpace = embeddedBox->isChecked();
    state_.ignoreCase = caseBox->isChecked();
}

void CDiffFilesDlg::WriteControls() {
    Field(DiffFilesState::kFirstField)->setText(Q(state_.firstName));
    Field(DiffFilesState::kSecondField)->setText(Q(state_.secondName));
    outerBox->setChecked(state_.ignoreOuterWhiteSpace);
    embeddedBox->setChecked(state_.ignoreEmbeddedWhiteSpace);
    caseBox->setChecked(state_.ignoreCase);
}

CMergeFilesDlg::CMergeFilesDlg(MergeFilesState& state, QWidget* parent)
    : FileSelectionDialog("Select Files for Merge", state.focusedField, state.lastChosenFile,
                          parent),
      state_(state) {
    setObjectName("MergeFilesDialog");
    AddField(MergeFilesState::kPredecessorField, "Predecessor: ");
    AddField(MergeFilesState::kFirstField, "First File: ");
    AddField(MergeFilesState::kSecondField, "Second File: ");
    FinishLayout();
}

void CMergeFilesDlg::ReadFieldsOnly() {
    state_.predecessorName = S(Field(MergeFilesState::kPredecessorField)->text());
    state_.firstName = S(Field(MergeFilesState::kFirstField)->text());
    state_.secondName = S(Field(MergeFilesState::kSecondField)->text());
}

void CMergeFilesDlg::ReadControls() {
    ReadFieldsOnly();
    state_.ignoreOuterWhiteSpace = outerBox->isChecked();
    state_.ignoreEmbeddedWhiteSpace = embeddedBox->isChecked();
    state_.ignoreCase = caseBox->isChecked();
}

void CMergeFilesDlg::WriteControls() {
    Field(MergeFilesState::kPredecessorField)->setText(Q(state_.predecessorName));
    Field(MergeFilesState::kFirstField)->setText(Q(state_.firstName));
    Field(MergeFilesState::kSecondField)->setText(Q(state_.secondName));
    outerBox->setChecked(state_.ignoreOuterWhiteSpace);
    embeddedBox->setChecked(state_.ignoreEmbeddedWhiteSpace);
    caseBox->setChecked(state_.ignoreCase);
}

}  // namespace tolvane
