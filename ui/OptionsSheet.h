// The options property sheet ("Properties..."): page 1 "Font and Colors" (the display font and
// the nine colours), page 2 "Diff/Merge Settings" (tab spacing, window size, temporary folder,
// line window, work harder and the three switches). OK and Apply hand each shown page's values
// to the document, which redraws the views, and to the settings file; Cancel puts back the
// values the sheet opened with, also after an earlier Apply.
#pragma once

#include <QDialog>
#include <QPushButton>
#include <functional>
#include <optional>
#include <string>

#include "app/SettingsFile.h"
#include "document/CTolvaneDoc.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QTabWidget;

namespace tolvane {

// A colour button whose face is a sample of the colours it stands for.
class ColorSampleButton : public QPushButton {
    Q_OBJECT

public:
    ColorSampleButton(int slot, QWidget* parent);
    void SetSample(std::uint32_t fill, std::uint32_t text);
    int Slot() const { return slot_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int slot_;
    std::uint32_t fill_ = 0;
    std::uint32_t text_ = 0;
};

// Common to both pages: the changed mark, and whether the page has been shown.
class OptionsPage : public QWidget {
    Q_OBJECT

public:
    using QWidget::QWidget;
    bool changed = false;
    bool shown = false;

    // Reads the controls into the members; false (after telling the user) when a field is wrong.
    virtual bool ReadControls(DocumentHost& host) = 0;
    // Hands the members to the document and the settings file.
    virtual void Apply() = 0;
    // Puts back the opening values and applies them.
    virtual void Cancel() = 0;
    // Fills the controls from the members, when the page becomes active.
    virtual void ShowMembers() = 0;

signals:
    void Changed();

protected:
    void MarkChanged() {
        changed = true;
        emit Changed();
    }
};

class CMyPropertyPage1 : public OptionsPage {
    Q_OBJECT

public:
    CMyPropertyPage1(const SettingsFile& settings, QWidget* parent = nullptr);
    void Initialise(CTolvaneDoc& doc);
    bool ReadControls(DocumentHost& host) override;
    void Apply() override;
    void Cancel() override;
    void ShowMembers() override;

    // The choosers; tests replace them. Empty results mean the user cancelled.
    std::function<std::optional<QFont>()> chooseFont;
    std::function<std::optional<QColor>()> chooseColor;

    std::string fontName;
    int fontSize = 0;
    DisplayColors colors;
    QLineEdit* nameField;
    QLineEdit* sizeField;
    QPushButton* chooseButton;
    std::vector<ColorSampleButton*> colorButtons;  // in slot order

private:
    void OnChoose();
    void OnColor(int slot);
    void RedrawSamples();

    const SettingsFile& settings_;
    CTolvaneDoc* doc_ = nullptr;
    DisplayColors openingColors_;
    std::string openingFontName_;
    int openingFontSize_ = 0;
};

class CMyPropertyPage2 : public OptionsPage {
    Q_OBJECT

public:
    CMyPropertyPage2(const SettingsFile& settings, QWidget* parent = nullptr);
    void Initialise(CTolvaneDoc& doc);
    bool ReadControls(DocumentHost& host) override;
    void Apply() override;
    void Cancel() override;
    void ShowMembers() override;

    struct Values {
        std::string lineWindow;
        std::string tabSpacing;
        std::string tempDir;
        int height = 0;
        int width = 0;
        bool workHarder = false;
        bool ignoreCase = false;
        bool ignoreEmbedded = false;
        bool ignoreOuter = false;
    };
    Values values;
    QComboBox* tabSpacingBox;
    QComboBox* lineWindowBox;
    QLineEdit* heightField;
    QLineEdit* widthField;
    QLineEdit* tempDirField;
    QCheckBox* workHarderBox;
    QCheckBox* outerBox;
    QCheckBox* embeddedBox;
    QCheckBox* caseBox;

private:
    const SettingsFile& settings_;
    CTolvaneDoc* doc_ = nullptr;
    Values opening_;
};

class CMyPropertySheet : public QDialog {
    Q_OBJECT

public:
    CMyPropertySheet(CTolvaneDoc& doc, const SettingsFile& settings, QWidget* parent = nullptr);

    CMyPropertyPage1* page1;
    CMyPropertyPage2* page2;
    QTabWidget* tabs;
    QPushButton* okButton;
    QPushButton* cancelButton;
    QPushButton* applyButton;

public slots:
    void accept() override;
    void reject() override;

private:
    // Reads and applies every shown page; false when a page's fields are wrong.
    bool ApplyShownPages();
    void OnPageShown(int index);
    void OnPageChanged(int index);

    CTolvaneDoc& doc_;
    int currentPage_ = 0;
};

}  // namespace tolvane
