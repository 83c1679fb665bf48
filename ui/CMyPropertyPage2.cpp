/*
 * Moves one set of comparison and window settings between the document, the page's controls and
 * the settings file. Initialise copies the current settings into values and opening_, ShowMembers
 * fills the controls from values, ReadControls checks and copies the entries back, and Apply sends
 * values to the document, the view and the file. Apply and Cancel use the document pointer that
 * Initialise sets, so Initialise has to come first. The two combo boxes' entries stay text until
 * Apply turns them into numbers.
 */
#include "ui/CMyPropertyPage2.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>

#include <algorithm>

#include "app/SettingsStore.h"
#include "document/SettingsLimits.h"
#include "ui/ViewSettings.h"
#include "view/CTolvaneView.h"
#include "view/QtStrings.h"

namespace tolvane {
namespace {

// Lower bound that Apply puts on both height and width: a typed 40 or -5 becomes 100, while 640
// stays as it is.
constexpr int kMinWindowSide = 100;

// The number a settings text stands for; text without digits gives 0.
int NumberIn(const std::string& text) {
    int value = 0;
    return ParseLeadingInt(text, value) ? value : 0;
}

// A whole number: optional blanks, an optional sign, digits, optional blanks.
bool WholeNumber(const QString& text, int& value) {
    // The anchors make the whole text count: " +250 " passes, while "250px", "12.5" and an empty
    // field fail. Being static, the pattern is built once and reused.
    static const QRegularExpression form(R"(^\s*[+-]?\d+\s*$)");
    if (!form.match(text).hasMatch()) return false;
    return ParseLeadingInt(S(text), value);
}

// Shows text in an editable combo box: the first item that begins with it, else as typed.
void ShowInCombo(QComboBox* box, const std::string& text) {
    const QString wanted = Q(text);
    for (int i = 0; i < box->count(); ++i) {
        // Every string starts with the empty string, so without the isEmpty test an empty setting
        // would select the first item instead of leaving the box blank.
        if (!wanted.isEmpty() && box->itemText(i).startsWith(wanted, Qt::CaseInsensitive)) {
            box->setCurrentIndex(i);
            return;
        }
    }
    // Dropping the selection also clears the edit text of an editable box, so the wanted text has
    // to be set after it.
    box->setCurrentIndex(-1);
    box->setEditText(wanted);
}

QComboBox* EditableCombo(const char* name, const QStringList& items, QWidget* parent) {
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    box->setEditable(true);
    box->addItems(items);
    box->setInsertPolicy(QComboBox::NoInsert);
    return box;
}

QLineEdit* Field(const char* name, QWidget* parent) {
    auto* field = new QLineEdit(parent);
    field->setObjectName(name);
    return field;
}

// These boxes carry their text left of the box.
QCheckBox* Switch(const char* name, const QString& text, QWidget* parent) {
    auto* box = new QCheckBox(text, parent);
    box->setObjectName(name);
    box->setLayoutDirection(Qt::RightToLeft);
    return box;
}

}  // namespace

CMyPropertyPage2::CMyPropertyPage2(const SettingsFile& settings, CTolvaneView* view,
                                   QWidget* parent)
    : OptionsPage(parent), settings_(settings), view_(view) {
    setObjectName("Diff/Merge Settings");
    tabSpacingBox_ = EditableCombo("tabSpacingBox", {"1", "2", "3", "4", "5", "6", "7", "8"}, this);
    lineWindowBox_ =
        EditableCombo("lineWindowBox", {"100", "250", "500", "1000", "2500", "10000"}, this);
    heightField_ = Field("heightField", this);
    widthField_ = Field("widthField", this);
    tempDirField_ = Field("tempDirField", this);
    highlightBox_ = Switch("highlightBox", tr("Highlight changes within lines:"), this);
    newTabBox_ = Switch("newTabBox", tr("Open new comparisons in a tab of their own:"), this);
    workHarderBox_ = Switch("workHarderBox", tr("Work harder (but slower):"), this);
    outerBox_ = Switch("outerBox", tr("Ignore leading/trailing whitespace:"), this);
    embeddedBox_ = Switch("embeddedBox", tr("Ignore embedded whitespace:"), this);
    caseBox_ = Switch("caseBox", tr("Ignore character case differences:"), this);

    auto* misc = new QGroupBox(tr("Misc"), this);
    auto* miscForm = new QFormLayout(misc);
    miscForm->addRow(tr("Tab Spacing: "), tabSpacingBox_);
    auto* size = new QHBoxLayout;
    size->addWidget(new QLabel(tr("Height:"), misc));
    size->addWidget(heightField_);
    size->addWidget(new QLabel(tr(" Width:"), misc));
    size->addWidget(widthField_);
    miscForm->addRow(tr("Window Size: "), size);
    miscForm->addRow(tr("Temp Directory: "), tempDirField_);
    miscForm->addRow(highlightBox_);
    miscForm->addRow(newTabBox_);
    auto* engine = new QGroupBox(tr("Diff Engine"), this);
    auto* engineForm = new QFormLayout(engine);
    engineForm->addRow(tr("Line Window: "), lineWindowBox_);
    for (QCheckBox* box : {workHarderBox_, outerBox_, embeddedBox_, caseBox_})
        engineForm->addRow(box);
    auto* all = new QHBoxLayout(this);
    all->addWidget(misc);
    all->addWidget(engine);

    // clicked is not emitted by setChecked, nor activated by setCurrentIndex, so ShowMembers can
    // fill the check boxes and combo boxes without marking the page as changed.
    for (QCheckBox* box :
         {workHarderBox_, outerBox_, embeddedBox_, caseBox_, highlightBox_, newTabBox_})
        connect(box, &QCheckBox::clicked, this, [this] { MarkChanged(); });
    for (QComboBox* box : {tabSpacingBox_, lineWindowBox_})
        connect(box, &QComboBox::activated, this, [this] { MarkChanged(); });
    // Filling these fields counts as an edit too, so Apply is offered once the page is shown.
    for (QLineEdit* field : {heightField_, widthField_, tempDirField_})
        connect(field, &QLineEdit::textChanged, this, [this] { MarkChanged(); });
}

void CMyPropertyPage2::Initialise(CTolvaneDoc& doc) {
    doc_ = &doc;
    values.tabSpacing = std::to_string(doc.tabSpacing);
    doc.GetMainWindowSize(values.height, values.width);
    values.tempDir = doc.tempDir;
    values.lineWindow = std::to_string(doc.options.lineWindow);
    values.workHarder = doc.options.workHarder;
    values.switches = doc.options.switches;
    // The view's present state wins over the stored one; the file is asked when the page was made
    // without a view.
    values.inlineHighlight = view_ ? view_->InlineHighlight() : ReadInlineHighlight(settings_);
    values.openInNewTab = ReadOpenInNewTab(settings_);
    // Taken last, when values is complete: this copy is what Cancel goes back to, and Apply does
    // not alter it.
    opening_ = values;
}

void CMyPropertyPage2::ShowMembers() {
    ShowInCombo(tabSpacingBox_, values.tabSpacing);
    ShowInCombo(lineWindowBox_, values.lineWindow);
    heightField_->setText(QString::number(values.height));
    widthField_->setText(QString::number(values.width));
    tempDirField_->setText(Q(values.tempDir));
    workHarderBox_->setChecked(values.workHarder);
    caseBox_->setChecked(values.switches.ignoreCase);
    embeddedBox_->setChecked(values.switches.ignoreEmbeddedWhiteSpace);
    outerBox_->setChecked(values.switches.ignoreOuterWhiteSpace);
    highlightBox_->setChecked(values.inlineHighlight);
    newTabBox_->setChecked(values.openInNewTab);
}

bool CMyPropertyPage2::ReadControls(DocumentHost& host) {
    // Both numbers are checked before anything is stored, so a bad width does not leave a new
    // height behind in values. False tells the sheet to stay on this page.
    for (QLineEdit* field : {heightField_, widthField_}) {
        int number = 0;
        if (!WholeNumber(field->text(), number)) {
            host.ShowMessage(S(tr("Please enter an integer.")));
            field->setFocus();
            return false;
        }
    }
    values.tabSpacing = S(tabSpacingBox_->currentText());
    values.lineWindow = S(lineWindowBox_->currentText());
    // The loop above has already accepted these texts, so the results are not tested again. Sign
    // and size are not judged here; Apply raises numbers that are too small.
    WholeNumber(heightField_->text(), values.height);
    WholeNumber(widthField_->text(), values.width);
    values.tempDir = S(tempDirField_->text());
    values.workHarder = workHarderBox_->isChecked();
    values.switches.ignoreCase = caseBox_->isChecked();
    values.switches.ignoreEmbeddedWhiteSpace = embeddedBox_->isChecked();
    values.switches.ignoreOuterWhiteSpace = outerBox_->isChecked();
    values.inlineHighlight = highlightBox_->isChecked();
    values.openInNewTab = newTabBox_->isChecked();
    return true;
}

void CMyPropertyPage2::Apply() {
    // The typed numbers are kept apart from the limited ones: the document gets the limited
    // values, the settings writer the typed ones. A tab spacing of "abc" counts as 0, which is
    // brought into the allowed range for the document but passed on as 0 for the file.
    const int tabTyped = NumberIn(values.tabSpacing);
    const int lineWindowTyped = NumberIn(values.lineWindow);
    doc_->SetTabSpacing(std::clamp(tabTyped, kMinTabSpacing, kMaxTabSpacing));
    doc_->options.lineWindow = std::max(kMinLineWindow, lineWindowTyped);
    doc_->options.workHarder = values.workHarder;
    doc_->options.switches = values.switches;
    // Unlike the two numbers above, the window sides are limited in values itself, so the document
    // and the settings writer get the same figures.
    values.height = std::max(kMinWindowSide, values.height);
    values.width = std::max(kMinWindowSide, values.width);
    doc_->SetMainWindowSize(values.height, values.width);
    doc_->SetTempDir(values.tempDir);
    if (view_) view_->SetInlineHighlight(values.inlineHighlight);
    // Sent once, after the document and the view have their new settings, so that the views are
    // laid out from the full set.
    doc_->Host().UpdateAllViews(HINT_RELAYOUT);

    SettingsPageValues stored;
    stored.tabSpacingTyped = tabTyped;
    stored.tempDir = values.tempDir;
    stored.windowHeight = values.height;
    stored.windowWidth = values.width;
    stored.lineWindowTyped = lineWindowTyped;
    stored.workHarder = values.workHarder;
    stored.switches = values.switches;
    WriteSettingsPage(settings_, stored);
    // These two are not part of stored, so each has its own call; openInNewTab is handed to
    // neither the document nor the view.
    WriteInlineHighlight(settings_, values.inlineHighlight);
    WriteOpenInNewTab(settings_, values.openInNewTab);
    changed = false;
}

// Runs the full Apply with the opening values, which sets the document, the view and the settings
// file again and so undoes an earlier Apply as well.
void CMyPropertyPage2::Cancel() {
    values = opening_;
    Apply();
}

}  // namespace tolvane
