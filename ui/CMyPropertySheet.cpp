/*
 * Hosts the option pages in tabs and decides when each one is filled, read, applied or undone. The
 * constructor initialises both pages from the document, but a page's controls are filled when its
 * tab comes up, which also sets its shown flag. Leaving a tab reads its controls into the page,
 * and OK, Apply and Cancel act on the pages with that flag.
 */
#include "ui/CMyPropertySheet.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "ui/CMyPropertyPage1.h"
#include "ui/CMyPropertyPage2.h"

namespace tolvane {
namespace {

QPushButton* Button(const char* name, const QString& text, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    return button;
}

}  // namespace

CMyPropertySheet::CMyPropertySheet(CTolvaneDoc& doc, const SettingsFile& settings, QWidget* parent,
                                   CTolvaneView* view)
    : QDialog(parent), doc_(doc) {
    setObjectName("PropertySheet");
    setWindowTitle(tr("Property Sheet"));
    page1_ = new CMyPropertyPage1(settings, this);
    page2_ = new CMyPropertyPage2(settings, view, this);
    page1_->Initialise(doc);
    page2_->Initialise(doc);
    pages_ = {page1_, page2_};
    tabs_ = new QTabWidget(this);
    tabs_->setObjectName("tabs");
    tabs_->addTab(page1_, tr("Font and Colors"));
    tabs_->addTab(page2_, tr("Diff/Merge Settings"));
    auto* ok = Button("okButton", tr("OK"), this);
    auto* cancel = Button("cancelButton", tr("Cancel"), this);
    applyButton_ = Button("applyButton", tr("Apply"), this);
    ok->setDefault(true);
    applyButton_->setEnabled(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton* button : {ok, cancel, applyButton_})
        buttons->addWidget(button);
    auto* all = new QVBoxLayout(this);
    all->addWidget(tabs_);
    all->addLayout(buttons);

    connect(ok, &QPushButton::clicked, this, &CMyPropertySheet::accept);
    connect(cancel, &QPushButton::clicked, this, &CMyPropertySheet::reject);
    connect(applyButton_, &QPushButton::clicked, this, [this] {
        if (ApplyShownPages()) applyButton_->setEnabled(false);
    });
    for (OptionsPage* page : pages_)
        connect(page, &OptionsPage::Changed, this, [this] { applyButton_->setEnabled(true); });
    connect(tabs_, &QTabWidget::currentChanged, this, &CMyPropertySheet::OnPageChanged);
    // Adding the first tab made it current before currentChanged was connected, so its page has to
    // be shown by hand here.
    OnPageShown(0);
}

void CMyPropertySheet::OnPageShown(int index) {
    auto* page = static_cast<OptionsPage*>(tabs_->widget(index));
    page->shown = true;
    page->ShowMembers();
    currentPage_ = index;
}

// Leaving a page reads its controls; a field that is wrong keeps that page active.
void CMyPropertySheet::OnPageChanged(int index) {
    // Putting the old tab back below emits currentChanged again; this test ends that nested call,
    // which would otherwise read the same page twice and repeat its message.
    if (index == currentPage_) return;
    auto* leaving = static_cast<OptionsPage*>(tabs_->widget(currentPage_));
    if (!leaving->ReadControls(doc_.Host())) {
        tabs_->setCurrentIndex(currentPage_);
        return;
    }
    OnPageShown(index);
}

bool CMyPropertySheet::ApplyShownPages() {
    // Reading and applying are separate passes, so an error on one page keeps both from being
    // applied. A page not yet shown is skipped because its controls were not filled.
    for (OptionsPage* page : pages_) {
        if (page->shown && !page->ReadControls(doc_.Host())) {
            tabs_->setCurrentWidget(page);
            return false;
        }
    }
    for (OptionsPage* page : pages_) {
        if (page->shown) page->Apply();
    }
    return true;
}

void CMyPropertySheet::accept() {
    if (ApplyShownPages()) QDialog::accept();
}

void CMyPropertySheet::reject() {
    // Escape and the window's close button also end up here. A page that was not shown has applied
    // nothing, so it has nothing to put back.
    for (OptionsPage* page : pages_) {
        if (page->shown) page->Cancel();
    }
    QDialog::reject();
}

}  // namespace tolvane
