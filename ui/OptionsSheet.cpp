/*
 * Builds the options dialog: a sheet of two tabbed pages that edit copies of the document's
 * settings. Initialise copies the document's values into a page's members and keeps a second copy
 * for Cancel; ShowMembers fills the controls, ReadControls reads them back, and Apply hands the
 * members to the document, has the views laid out again and writes the settings file. The sheet
 * drives these steps from its buttons and tab changes, and applies or cancels a page only if it
 * has been shown.
 */
#include "ui/OptionsSheet.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFontDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QRegularExpression>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <array>

#include "app/SettingsStore.h"
#include "view/ResultPainter.h"

namespace tolvane {
namespace {

// Shown as the name, with size 0, when GetFont gives no font.
constexpr const char* kDefaultFont = "(default)";
constexpr int kMinWindowSide = 100;
constexpr int kMinLineWindow = 100;

// Names the two slots a sample is drawn from; the slot a click changes is not here but follows
// from the row's position.
struct ColorButtonSpec {
    const char* label;
    ColorSlot fill;  // the sample's fill colour
    ColorSlot text;  // the sample's text colour
};

// In slot order: each button sets the slot of its position.
constexpr std::array<ColorButtonSpec, kColorSlotCount> kColorButtons = {{
    {"background:", ColorSlot::Background, ColorSlot::Text},
    {"normal text:", ColorSlot::Background, ColorSlot::Text},
    {"excluded text:", ColorSlot::Deleted, ColorSlot::Excluded},
    {"first/deleted text:", ColorSlot::Deleted, ColorSlot::Excluded},
    {"second/added text:", ColorSlot::Added, ColorSlot::Text},
    {"both/changed text:", ColorSlot::ChangeFrom, ColorSlot::Excluded},
    {"changed-to text:", ColorSlot::ChangeTo, ColorSlot::Text},
    {"edited text:", ColorSlot::Edited, ColorSlot::Text},
    {"selected text:", ColorSlot::Selected, ColorSlot::Text},
}};

std::uint32_t Pack(const QColor& c) {
    return PackColor(c.red(), c.green(), c.blue());
}

// This and S convert between UTF-8 and UTF-16, so text outside ASCII survives the trip through the
// members.
QString Q(const std::string& text) {
    return QString::fromStdString(text);
}
std::string S(const QString& text) {
    return text.toStdString();
}

// The number a settings text stands for; text without digits gives 0.
int NumberIn(const std::string& text) {
    int value = 0;
    return ParseLeadingInt(text, value) ? value : 0;
}

// A whole number: optional blanks, an optional sign, digits, optional blanks.
bool WholeNumber(const QString& text, int& value) {
    static const QRegularExpression form(R"(^\s*[+-]?\d+\s*$)");
    // The pattern must match the whole text, so "12px", "1.5" and an empty field are refused
    // before a number is read, and value is left as it was.
    if (!form.match(text).hasMatch()) return false;
    return ParseLeadingInt(S(text), value);
}

// Shows text in an editable combo box: the first item that begins with it, else as typed.
void ShowInCombo(QComboBox* box, const std::string& text) {
    const QString wanted = Q(text);
    for (int i = 0; i < box->count(); ++i) {
        // With 1000 wanted, the item 100 is passed over, since it does not begin with 1000, and
        // the item 1000 is chosen; 300 matches no item and is put in as typed text. An empty text
        // would match the first item, hence the test.
        if (!wanted.isEmpty() && box->itemText(i).startsWith(wanted, Qt::CaseInsensitive)) {
            box->setCurrentIndex(i);
            return;
        }
    }
    box->setCurrentIndex(-1);
    box->setEditText(wanted);
}

QComboBox* EditableCombo(const QStringList& items, QWidget* parent) {
    auto* box = new QComboBox(parent);
    box->setEditable(true);
    box->addItems(items);
    box->setInsertPolicy(QComboBox::NoInsert);
    return box;
}

}  // namespace

ColorSampleButton::ColorSampleButton(int slot, QWidget* parent) : QPushButton(parent), slot_(slot) {
    setObjectName(QString("color%1").arg(1012 + slot));
    setMinimumSize(110, 20);
}

void ColorSampleButton::SetSample(std::uint32_t fill, std::uint32_t text) {
    fill_ = fill;
    text_ = text;
    update();
}

// Draws the whole button itself, without the base class, so no frame or pressed look appears. The
// text's baseline lies one ascent below the top edge, which puts the letters just under it.
void ColorSampleButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), ToQColor(fill_));
    painter.setBackgroundMode(Qt::TransparentMode);
    painter.setPen(ToQColor(text_));
    painter.drawText(4, painter.fontMetrics().ascent(), "Sample Text");
}

// Lays out the page and wires its buttons, but shows no values: those come from Initialise and
// then ShowMembers. The name and size fields are read-only, so the user changes the font through
// OnChoose.
CMyPropertyPage1::CMyPropertyPage1(const SettingsFile& settings, QWidget* parent)
    : OptionsPage(parent), settings_(settings) {
    setObjectName("Font and Colors");
    nameField = new QLineEdit(this);
    nameField->setReadOnly(true);
    sizeField = new QLineEdit(this);
    sizeField->setReadOnly(true);
    chooseButton = new QPushButton("Choose...", this);
    auto* font = new QGroupBox("Font", this);
    auto* fontRow = new QHBoxLayout(font);
    fontRow->addWidget(new QLabel("Name: ", font));
    fontRow->addWidget(nameField, 1);
    fontRow->addWidget(new QLabel("Size: ", font));
    fontRow->addWidget(sizeField);
    fontRow->addWidget(chooseButton);

    auto* colorsBox = new QGroupBox("Colors", this);
    auto* background = new QGroupBox("Background", colorsBox);
    auto* text = new QGroupBox("Text", colorsBox);
    auto* other = new QGroupBox("Other", colorsBox);
    auto* backgroundForm = new QFormLayout(background);
    auto* textForm = new QFormLayout(text);
    auto* otherForm = new QFormLayout(other);
    for (int slot = 0; slot < kColorSlotCount; ++slot) {
        auto* button = new ColorSampleButton(slot, colorsBox);
        connect(button, &QPushButton::clicked, this, [this, slot] { OnColor(slot); });
        colorButtons.push_back(button);
        // Slots 1 and 2 go to the Text box, 7 and up to Other, and 0 and 3 to 6 to Background.
        QFormLayout* form = slot == 1 || slot == 2 ? textForm
                            : slot >= 7            ? otherForm
                                                   : backgroundForm;
        form->addRow(kColorButtons[slot].label, button);
    }
    auto* colorGrid = new QGridLayout(colorsBox);
    colorGrid->addWidget(background, 0, 0, 2, 1);
    colorGrid->addWidget(text, 0, 1);
    colorGrid->addWidget(other, 1, 1);
    auto* hint = new QLabel("(click on color to change)", colorsBox);
    hint->setAlignment(Qt::AlignCenter);
    colorGrid->addWidget(hint, 2, 0, 1, 2);

    auto* all = new QVBoxLayout(this);
    all->addWidget(font);
    all->addWidget(colorsBox);
    connect(chooseButton, &QPushButton::clicked, this, &CMyPropertyPage1::OnChoose);

    // The choosers are members that OnChoose and OnColor call; an empty result means the user
    // cancelled, and nothing is then changed or marked.
    chooseFont = [this]() -> std::optional<QFont> {
        bool ok = false;
        const QFont font =
            QFontDialog::getFont(&ok, QFont(), this, "Font", QFontDialog::MonospacedFonts);
        // getFont returns a font even when cancelled, so only ok tells the two cases apart.
        if (!ok) return std::nullopt;
        return font;
    };
    chooseColor = [this]() -> std::optional<QColor> {
        const QColor color = QColorDialog::getColor(Qt::white, this);
        if (!color.isValid()) return std::nullopt;
        return color;
    };
}

// Must run before ShowMembers and Apply, which use the members and doc_ set here. The opening
// copies are taken here alone, so a later Apply does not move the point Cancel returns to.
void CMyPropertyPage1::Initialise(CTolvaneDoc& doc) {
    doc_ = &doc;
    if (!doc.GetFont(fontName, fontSize)) {
        fontName = kDefaultFont;
        fontSize = 0;
    }
    openingFontName_ = fontName;
    openingFontSize_ = fontSize;
    colors = openingColors_ = doc.colors;
}

void CMyPropertyPage1::ShowMembers() {
    nameField->setText(Q(fontName));
    sizeField->setText(QString::number(fontSize));
    RedrawSamples();
}

// Redraws each sample, not just the one clicked, because samples share slots: a new Deleted colour
// shows on both the excluded and the first/deleted button.
void CMyPropertyPage1::RedrawSamples() {
    for (ColorSampleButton* button : colorButtons) {
        const ColorButtonSpec& spec = kColorButtons[static_cast<std::size_t>(button->Slot())];
        button->SetSample(colors[spec.fill], colors[spec.text]);
        button->repaint();
    }
}

void CMyPropertyPage1::OnChoose() {
    const std::optional<QFont> chosen = chooseFont();
    if (!chosen) return;
    MarkChanged();
    fontName = S(chosen->family());
    // A font set in pixels reports a point size of -1, so its pixel size is used instead.
    fontSize = chosen->pointSize() > 0 ? chosen->pointSize() : chosen->pixelSize();
    ShowMembers();
}

void CMyPropertyPage1::OnColor(int slot) {
    const std::optional<QColor> chosen = chooseColor();
    if (!chosen) return;
    MarkChanged();
    colors.values[static_cast<std::size_t>(slot)] = Pack(*chosen);
    RedrawSamples();
}

// Nothing to read or refuse: OnChoose and OnColor write the members at once.
bool CMyPropertyPage1::ReadControls(DocumentHost&) {
    return true;
}

void CMyPropertyPage1::Apply() {
    doc_->colors = colors;
    doc_->SetFont(fontName, fontSize);
    // The document must hold the new values before this call, or the views would be laid out from
    // the old ones.
    doc_->Host().UpdateAllViews(HINT_RELAYOUT);
    WriteFontAndColors(settings_, fontName, fontSize, colors);
    changed = false;
}

// Goes through Apply so that values applied earlier, while the sheet was open, are undone in the
// document, the views and the settings file alike.
void CMyPropertyPage1::Cancel() {
    colors = openingColors_;
    fontName = openingFontName_;
    fontSize = openingFontSize_;
    Apply();
}

CMyPropertyPage2::CMyPropertyPage2(const SettingsFile& settings, QWidget* parent)
    : OptionsPage(parent), settings_(settings) {
    setObjectName("Diff/Merge Settings");
    tabSpacingBox = EditableCombo({"1", "2", "3", "4", "5", "6", "7", "8"}, this);
    lineWindowBox = EditableCombo({"100", "250", "500", "1000", "2500", "10000"}, this);
    heightField = new QLineEdit(this);
    widthField = new QLineEdit(this);
    tempDirField = new QLineEdit(this);
    // These boxes carry their text left of the box.
    workHarderBox = new QCheckBox("Work harder (but slower):", this);
    outerBox = new QCheckBox("Ignore leading/trailing whitespace:", this);
    embeddedBox = new QCheckBox("Ignore embedded whitespace:", this);
    caseBox = new QCheckBox("Ignore character case differences:", this);
    for (QCheckBox* box : {workHarderBox, outerBox, embeddedBox, caseBox})
        box->setLayoutDirection(Qt::RightToLeft);

    auto* misc = new QGroupBox("Misc", this);
    auto* miscForm = new QFormLayout(misc);
    miscForm->addRow("Tab Spacing: ", tabSpacingBox);
    auto* size = new QHBoxLayout;
    size->addWidget(new QLabel("Height:", misc));
    size->addWidget(heightField);
    size->addWidget(new QLabel(" Width:", misc));
    size->addWidget(widthField);
    miscForm->addRow("Window Size: ", size);
    miscForm->addRow("Temp Directory: ", tempDirField);
    auto* engine = new QGroupBox("Diff Engine", this);
    auto* engineForm = new QFormLayout(engine);
    engineForm->addRow("Line Window: ", lineWindowBox);
    for (QCheckBox* box : {workHarderBox, outerBox, embeddedBox, caseBox})
        engineForm->addRow(box);
    auto* all = new QHBoxLayout(this);
    all->addWidget(misc);
    all->addWidget(engine);

    // clicked and activated come from the user's actions only, so filling these controls in
    // ShowMembers marks nothing.
    for (QCheckBox* box : {workHarderBox, outerBox, embeddedBox, caseBox})
        connect(box, &QCheckBox::clicked, this, [this] { MarkChanged(); });
    for (QComboBox* box : {tabSpacingBox, lineWindowBox})
        connect(box, &QComboBox::activated, this, [this] { MarkChanged(); });
    // Filling these fields counts as an edit too, so Apply is offered once the page is shown.
    for (QLineEdit* field : {heightField, widthField, tempDirField})
        connect(field, &QLineEdit::textChanged, this, [this] { MarkChanged(); });
}

void CMyPropertyPage2::Initialise(CTolvaneDoc& doc) {
    doc_ = &doc;
    values.tabSpacing = std::to_string(doc.tabSpacing);
    doc.GetMainWindowSize(values.height, values.width);
    values.tempDir = doc.tempDir;
    values.lineWindow = std::to_string(doc.options.lineWindow);
    values.workHarder = doc.options.workHarder;
    values.ignoreCase = doc.options.ignoreCase;
    values.ignoreEmbedded = doc.options.ignoreEmbeddedWhiteSpace;
    values.ignoreOuter = doc.options.ignoreOuterWhiteSpace;
    opening_ = values;
}

void CMyPropertyPage2::ShowMembers() {
    ShowInCombo(tabSpacingBox, values.tabSpacing);
    ShowInCombo(lineWindowBox, values.lineWindow);
    heightField->setText(QString::number(values.height));
    widthField->setText(QString::number(values.width));
    tempDirField->setText(Q(values.tempDir));
    workHarderBox->setChecked(values.workHarder);
    caseBox->setChecked(values.ignoreCase);
    embeddedBox->setChecked(values.ignoreEmbedded);
    outerBox->setChecked(values.ignoreOuter);
}

bool CMyPropertyPage2::ReadControls(DocumentHost& host) {
    // Both numbers are checked before a member is written, so a refused page leaves values as they
    // were.
    for (QLineEdit* field : {heightField, widthField}) {
        int number = 0;
        if (!WholeNumber(field->text(), number)) {
            host.ShowMessage("Please enter an integer.");
            field->setFocus();
            return false;
        }
    }
    // The two combo texts are taken as they stand, without a check: Apply makes a number of them,
    // 0 for text without digits, and brings it into range for the document.
    values.tabSpacing = S(tabSpacingBox->currentText());
    values.lineWindow = S(lineWindowBox->currentText());
    WholeNumber(heightField->text(), values.height);
    WholeNumber(widthField->text(), values.width);
    values.tempDir = S(tempDirField->text());
    values.workHarder = workHarderBox->isChecked();
    values.ignoreCase = caseBox->isChecked();
    values.ignoreEmbedded = embeddedBox->isChecked();
    values.ignoreOuter = outerBox->isChecked();
    return true;
}

void CMyPropertyPage2::Apply() {
    // These are the numbers as typed; the document gets them limited, while WriteSettingsPage is
    // handed them unlimited. With 12 typed as tab spacing the document gets 8 and stored holds 12;
    // with no digits the document gets 1 and stored holds 0.
    const int tabTyped = NumberIn(values.tabSpacing);
    const int lineWindowTyped = NumberIn(values.lineWindow);
    doc_->SetTabSpacing(std::clamp(tabTyped, 1, 8));
    doc_->options.lineWindow = std::max(kMinLineWindow, lineWindowTyped);
    doc_->options.workHarder = values.workHarder;
    doc_->options.ignoreCase = values.ignoreCase;
    doc_->options.ignoreEmbeddedWhiteSpace = values.ignoreEmbedded;
    doc_->options.ignoreOuterWhiteSpace = values.ignoreOuter;
    // Unlike the two typed numbers, the raised size goes back into the members, so the document
    // and the settings get the same: a height of 40 becomes 100 for both.
    values.height = std::max(kMinWindowSide, values.height);
    values.width = std::max(kMinWindowSide, values.width);
    doc_->SetMainWindowSize(values.height, values.width);
    doc_->SetTempDir(values.tempDir);
    doc_->Host().UpdateAllViews(HINT_RELAYOUT);

    SettingsPageValues stored;
    stored.tabSpacingTyped = tabTyped;
    stored.tempDir = values.tempDir;
    stored.windowHeight = values.height;
    stored.windowWidth = values.width;
    stored.lineWindowTyped = lineWindowTyped;
    stored.workHarder = values.workHarder;
    stored.ignoreCase = values.ignoreCase;
    stored.ignoreEmbeddedWhiteSpace = values.ignoreEmbedded;
    stored.ignoreOuterWhiteSpace = values.ignoreOuter;
    WriteSettingsPage(settings_, stored);
    changed = false;
}

// The opening values pass through the same limits and are written to the settings file again.
void CMyPropertyPage2::Cancel() {
    values = opening_;
    Apply();
}

CMyPropertySheet::CMyPropertySheet(CTolvaneDoc& doc, const SettingsFile& settings, QWidget* parent)
    : QDialog(parent), doc_(doc) {
    setObjectName("PropertySheet");
    setWindowTitle("Property Sheet");
    page1 = new CMyPropertyPage1(settings, this);
    page2 = new CMyPropertyPage2(settings, this);
    page1->Initialise(doc);
    page2->Initialise(doc);
    tabs = new QTabWidget(this);
    tabs->addTab(page1, "Font and Colors");
    tabs->addTab(page2, "Diff/Merge Settings");
    okButton = new QPushButton("OK", this);
    cancelButton = new QPushButton("Cancel", this);
    applyButton = new QPushButton("Apply", this);
    okButton->setDefault(true);
    applyButton->setEnabled(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton* button : {okButton, cancelButton, applyButton})
        buttons->addWidget(button);
    auto* all = new QVBoxLayout(this);
    all->addWidget(tabs);
    all->addLayout(buttons);

    connect(okButton, &QPushButton::clicked, this, &CMyPropertySheet::accept);
    connect(cancelButton, &QPushButton::clicked, this, &CMyPropertySheet::reject);
    // A refused page leaves Apply enabled, so it can be tried again once the field is put right.
    connect(applyButton, &QPushButton::clicked, this, [this] {
        if (ApplyShownPages()) applyButton->setEnabled(false);
    });
    for (OptionsPage* page : {static_cast<OptionsPage*>(page1), static_cast<OptionsPage*>(page2)})
        connect(page, &OptionsPage::Changed, this, [this] { applyButton->setEnabled(true); });
    // Connected after the tabs are added, since adding the first one makes it current and would
    // call OnPageChanged; the first page is shown by hand instead.
    connect(tabs, &QTabWidget::currentChanged, this, &CMyPropertySheet::OnPageChanged);
    OnPageShown(0);
}

void CMyPropertySheet::OnPageShown(int index) {
    auto* page = static_cast<OptionsPage*>(tabs->widget(index));
    // Nothing here clears this mark again: from now on the page takes part in Apply, OK and
    // Cancel, even when the other tab is in front.
    page->shown = true;
    page->ShowMembers();
    currentPage_ = index;
}

// Leaving a page reads its controls; a field that is wrong keeps that page active.
void CMyPropertySheet::OnPageChanged(int index) {
    // Setting the index back below emits currentChanged again; this test ends that second call,
    // which would otherwise show the message for the wrong field twice.
    if (index == currentPage_) return;
    auto* leaving = static_cast<OptionsPage*>(tabs->widget(currentPage_));
    if (!leaving->ReadControls(doc_.Host())) {
        tabs->setCurrentIndex(currentPage_);
        return;
    }
    OnPageShown(index);
}

bool CMyPropertySheet::ApplyShownPages() {
    // Two passes: a wrong field on one page keeps the other from being applied too, and brings its
    // own page to the front.
    for (OptionsPage* page : {static_cast<OptionsPage*>(page1), static_cast<OptionsPage*>(page2)}) {
        if (page->shown && !page->ReadControls(doc_.Host())) {
            tabs->setCurrentWidget(page);
            return false;
        }
    }
    for (OptionsPage* page : {static_cast<OptionsPage*>(page1), static_cast<OptionsPage*>(page2)}) {
        if (page->shown) page->Apply();
    }
    return true;
}

void CMyPropertySheet::accept() {
    if (ApplyShownPages()) QDialog::accept();
}

// Reads no controls, so a wrong field does not hold the dialog open. Esc and the window's close
// button come here too, as QDialog routes them to reject.
void CMyPropertySheet::reject() {
    for (OptionsPage* page : {static_cast<OptionsPage*>(page1), static_cast<OptionsPage*>(page2)}) {
        if (page->shown) page->Cancel();
    }
    QDialog::reject();
}

}  // namespace tolvane
