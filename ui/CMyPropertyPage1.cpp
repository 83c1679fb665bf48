/*
 * Edits a document's font and colours on working copies, fontName, fontSize and colors. Initialise
 * must come first: it sets doc_ and fills the copies together with a second set that keeps the
 * opening values. OnChoose and OnColor change the working copies and redraw the controls; the
 * document sees nothing until Apply, which writes to the document, its views and the stored
 * settings. Cancel puts the opening values back by the same route.
 */
#include "ui/CMyPropertyPage1.h"

#include <QColorDialog>
#include <QFontDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <array>

#include "app/SettingsStore.h"
#include "document/SettingsLimits.h"
#include "ui/ColorSampleButton.h"
#include "ui/FontChooser.h"
#include "view/QtDisplayFont.h"
#include "view/QtStrings.h"

namespace tolvane {
namespace {

// A sample previews text on its ground, so its two colours need not include the slot the button
// edits: "excluded text:" sets slot 2, yet its fill comes from the Deleted slot. The label is only
// marked for translation here and goes through tr when the form is built.
struct ColorButtonEntry {
    const char* label;
    ColorSlot fill;  // the sample's fill colour
    ColorSlot text;  // the sample's text colour
};

// In slot order: each button sets the slot of its position.
constexpr std::array<ColorButtonEntry, kColorSlotCount> kColorButtons = {{
    {QT_TRANSLATE_NOOP("tolvane::CMyPropertyPage1", "background:"), ColorSlot::Background,
     ColorSlot::Text},
    {QT_TRANSLATE_NOOP("tolvane::CMyPropertyPage1", "normal text:"), ColorSlot::Background,
     ColorSlot::Text},
    {QT_TRANSLATE_NOOP("tolvane::CMyPropertyPage1", "excluded text:"), ColorSlot::Deleted,
     ColorSlot::Excluded},
    {QT_TRANSLATE_NOOP("tolvane::CMyPropertyPage1", "first/deleted text:"), ColorSlot::Deleted,
     ColorSlot::Excluded},
    {QT_TRANSLATE_NOOP("tolvane::CMyPropertyPage1", "second/added text:"), ColorSlot::Added,
     ColorSlot::Text},
    {QT_TRANSLATE_NOOP("tolvane::CMyPropertyPage1", "both/changed text:"), ColorSlot::ChangeFrom,
     ColorSlot::Excluded},
    {QT_TRANSLATE_NOOP("tolvane::CMyPropertyPage1", "changed-to text:"), ColorSlot::ChangeTo,
     ColorSlot::Text},
    {QT_TRANSLATE_NOOP("tolvane::CMyPropertyPage1", "edited text:"), ColorSlot::Edited,
     ColorSlot::Text},
    {QT_TRANSLATE_NOOP("tolvane::CMyPropertyPage1", "selected text:"), ColorSlot::Selected,
     ColorSlot::Text},
}};

std::uint32_t Pack(const QColor& c) {
    return PackColor(c.red(), c.green(), c.blue());
}

QLineEdit* ReadOnlyField(const char* name, QWidget* parent) {
    auto* field = new QLineEdit(parent);
    field->setObjectName(name);
    field->setReadOnly(true);
    return field;
}

}  // namespace

CMyPropertyPage1::CMyPropertyPage1(const SettingsFile& settings, QWidget* parent)
    : OptionsPage(parent), settings_(settings) {
    setObjectName("Font and Colors");
    nameField_ = ReadOnlyField("fontNameField", this);
    sizeField_ = ReadOnlyField("fontSizeField", this);
    auto* chooseButton = new QPushButton(tr("Choose..."), this);
    chooseButton->setObjectName("chooseFontButton");
    chooseButton->setAutoDefault(false);  // Return stays the sheet's OK after a click here
    auto* font = new QGroupBox(tr("Font"), this);
    auto* fontRow = new QHBoxLayout(font);
    fontRow->addWidget(new QLabel(tr("Name: "), font));
    fontRow->addWidget(nameField_, 1);
    fontRow->addWidget(new QLabel(tr("Size: "), font));
    fontRow->addWidget(sizeField_);
    fontRow->addWidget(chooseButton);

    auto* colorsBox = new QGroupBox(tr("Colors"), this);
    auto* background = new QGroupBox(tr("Background"), colorsBox);
    auto* text = new QGroupBox(tr("Text"), colorsBox);
    auto* other = new QGroupBox(tr("Other"), colorsBox);
    auto* backgroundForm = new QFormLayout(background);
    auto* textForm = new QFormLayout(text);
    auto* otherForm = new QFormLayout(other);
    for (int slot = 0; slot < kColorSlotCount; ++slot) {
        auto* button = new ColorSampleButton(slot, colorsBox);
        connect(button, &QPushButton::clicked, this, [this, slot] { OnColor(slot); });
        colorButtons_.push_back(button);
        // Slots 1 and 2 go under Text, 7 and up under Other, and 0 and 3 to 6 under Background.
        QFormLayout* form = slot == 1 || slot == 2 ? textForm
                            : slot >= 7            ? otherForm
                                                   : backgroundForm;
        form->addRow(tr(kColorButtons[slot].label), button);
    }
    auto* colorGrid = new QGridLayout(colorsBox);
    // Background takes both rows on the left, with Text above Other on the right and the hint
    // across both columns below.
    colorGrid->addWidget(background, 0, 0, 2, 1);
    colorGrid->addWidget(text, 0, 1);
    colorGrid->addWidget(other, 1, 1);
    auto* hint = new QLabel(tr("(click on color to change)"), colorsBox);
    hint->setAlignment(Qt::AlignCenter);
    colorGrid->addWidget(hint, 2, 0, 1, 2);

    auto* all = new QVBoxLayout(this);
    all->addWidget(font);
    all->addWidget(colorsBox);
    connect(chooseButton, &QPushButton::clicked, this, &CMyPropertyPage1::OnChoose);

    // Both choosers are held as function members, so they can be replaced; an empty result means
    // the user cancelled. This one reads doc_ and so needs Initialise to have run.
    chooseFont = [this]() -> std::optional<QFont> {
        const std::unique_ptr<QFontDialog> chooser = MakeFontChooser(ResultFont(*doc_), this);
        if (chooser->exec() != QDialog::Accepted) return std::nullopt;
        return chooser->selectedFont();
    };
    chooseColor = [this]() -> std::optional<QColor> {
        const QColor color = QColorDialog::getColor(Qt::white, this);
        // getColor returns an invalid colour when its dialog is cancelled.
        if (!color.isValid()) return std::nullopt;
        return color;
    };
}

void CMyPropertyPage1::Initialise(CTolvaneDoc& doc) {
    doc_ = &doc;
    // A document without a font of its own shows the default name and size 0.
    if (!doc.GetFont(fontName, fontSize)) {
        fontName = kDefaultFontName;
        fontSize = 0;
    }
    openingFontName_ = fontName;
    openingFontSize_ = fontSize;
    colors = openingColors_ = doc.colors;
}

void CMyPropertyPage1::ShowMembers() {
    nameField_->setText(Q(fontName));
    sizeField_->setText(QString::number(fontSize));
    RedrawSamples();
}

// Redraws every sample, not just the changed one, as samples share slots: Background is the fill
// of the first two buttons.
void CMyPropertyPage1::RedrawSamples() {
    for (ColorSampleButton* button : colorButtons_) {
        const ColorButtonEntry& entry = kColorButtons[static_cast<std::size_t>(button->Slot())];
        button->SetSample(colors[entry.fill], colors[entry.text]);
        button->repaint();
    }
}

void CMyPropertyPage1::OnChoose() {
    const std::optional<QFont> chosen = chooseFont();
    if (!chosen) return;
    MarkChanged();
    fontName = S(chosen->family());
    // Qt gives a point size of -1 for a font set in pixels; a 14 pixel font is then stored as 14.
    fontSize = chosen->pointSize() > 0 ? chosen->pointSize() : chosen->pixelSize();
    ShowMembers();
}

void CMyPropertyPage1::OnColor(int slot) {
    const std::optional<QColor> chosen = chooseColor();
    if (!chosen) return;
    MarkChanged();
    // Changes the page's copy only; the button's position in the table is the slot number.
    colors.values[static_cast<std::size_t>(slot)] = Pack(*chosen);
    RedrawSamples();
}

// The text fields are read-only and the choosers store their results directly, so there is nothing
// to check.
bool CMyPropertyPage1::ReadControls(DocumentHost&) {
    return true;
}

void CMyPropertyPage1::Apply() {
    doc_->colors = colors;
    doc_->SetFont(fontName, fontSize);
    // The views are told after both colours and font are in the document, so that one relayout
    // takes in both.
    doc_->Host().UpdateAllViews(HINT_RELAYOUT);
    WriteFontAndColors(settings_, fontName, fontSize, colors);
    changed = false;
}

void CMyPropertyPage1::Cancel() {
    colors = openingColors_;
    fontName = openingFontName_;
    fontSize = openingFontSize_;
    // An earlier Apply may already have changed the document and the stored settings, so resetting
    // the page's copies alone would not undo it.
    Apply();
}

}  // namespace tolvane
