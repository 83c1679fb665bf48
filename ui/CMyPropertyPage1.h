// CMyPropertyPage1: the "Font and Colors" page of the options sheet. It shows the display font's
// name and size with "Choose...", and the nine colour buttons whose faces are samples; apply
// hands the font and colours to the document, which redraws the views, and to the settings file.
#pragma once

#include <QColor>
#include <QFont>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/SettingsFile.h"
#include "document/CTolvaneDoc.h"
#include "ui/OptionsPage.h"

class QLineEdit;

namespace tolvane {

class ColorSampleButton;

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

private:
    void OnChoose();
    void OnColor(int slot);
    void RedrawSamples();

    const SettingsFile& settings_;
    CTolvaneDoc* doc_ = nullptr;
    QLineEdit* nameField_;
    QLineEdit* sizeField_;
    std::vector<ColorSampleButton*> colorButtons_;  // in slot order
    DisplayColors openingColors_;
    std::string openingFontName_;
    int openingFontSize_ = 0;
};

}  // namespace tolvane
