// OptionsPage: what the two pages of the options sheet have in common: the changed mark that
// offers Apply, whether the page has been shown (only shown pages are applied or cancelled), and
// the steps the sheet drives: fill the controls, read them back, apply, cancel.
#pragma once

#include <QWidget>

namespace tolvane {

class DocumentHost;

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
    void MarkChanged();
};

}  // namespace tolvane
