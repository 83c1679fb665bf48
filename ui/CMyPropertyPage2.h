// CMyPropertyPage2: the "Diff/Merge Settings" page of the options sheet: tab spacing, the main
// window's size, the temporary folder, whether changes within lines are highlighted, the line
// window, work harder and the three comparison switches. Apply hands the values, within their
// limits, to the document, the main window and the view, and writes them to the settings file
// as they were typed.
#pragma once

#include <string>

#include "app/SettingsFile.h"
#include "document/CTolvaneDoc.h"
#include "ui/OptionsPage.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace tolvane {

class CTolvaneView;

class CMyPropertyPage2 : public OptionsPage {
    Q_OBJECT

public:
    // The view, when there is one, takes the in-line highlight setting at once.
    CMyPropertyPage2(const SettingsFile& settings, CTolvaneView* view, QWidget* parent = nullptr);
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
        KeySwitches switches;
        bool inlineHighlight = true;
        bool openInNewTab = true;
    };
    Values values;

private:
    const SettingsFile& settings_;
    CTolvaneView* view_;
    CTolvaneDoc* doc_ = nullptr;
    Values opening_;
    QComboBox* tabSpacingBox_;
    QComboBox* lineWindowBox_;
    QLineEdit* heightField_;
    QLineEdit* widthField_;
    QLineEdit* tempDirField_;
    QCheckBox* highlightBox_;
    QCheckBox* newTabBox_;
    QCheckBox* workHarderBox_;
    QCheckBox* outerBox_;
    QCheckBox* embeddedBox_;
    QCheckBox* caseBox_;
};

}  // namespace tolvane
