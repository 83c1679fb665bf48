// CMyPropertySheet: the options sheet that "Properties..." shows, "Property Sheet" with the pages
// "Font and Colors" and "Diff/Merge Settings". OK and Apply read and apply every page shown so
// far; a page whose fields are wrong stays active and nothing is applied. Cancel puts back the
// values the sheet opened with, also after an earlier Apply.
#pragma once

#include <QDialog>
#include <vector>

#include "app/SettingsFile.h"
#include "document/CTolvaneDoc.h"

class QPushButton;
class QTabWidget;

namespace tolvane {

class CMyPropertyPage1;
class CTolvaneView;
class CMyPropertyPage2;
class OptionsPage;

class CMyPropertySheet : public QDialog {
    Q_OBJECT

public:
    // The view, when given, takes the view settings of the pages at once.
    CMyPropertySheet(CTolvaneDoc& doc, const SettingsFile& settings, QWidget* parent = nullptr,
                     CTolvaneView* view = nullptr);

    CMyPropertyPage1& Page1() { return *page1_; }
    CMyPropertyPage2& Page2() { return *page2_; }

public slots:
    void accept() override;
    void reject() override;

private:
    // Reads and applies every shown page; false when a page's fields are wrong.
    bool ApplyShownPages();
    void OnPageShown(int index);
    void OnPageChanged(int index);

    CTolvaneDoc& doc_;
    CMyPropertyPage1* page1_;
    CMyPropertyPage2* page2_;
    std::vector<OptionsPage*> pages_;  // in page order
    QTabWidget* tabs_;
    QPushButton* applyButton_;
    int currentPage_ = 0;
};

}  // namespace tolvane
