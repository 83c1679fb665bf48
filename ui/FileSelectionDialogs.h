// The file-selection dialogs: "Select Files for Diff" (two files) and "Select Files for Merge"
// (a predecessor and two edited versions), each with the three comparison switches. They edit
// the state the document keeps, so names, switches and the field that last had the focus
// persist between openings; "Browse..." fills the field that last had the focus.
#pragma once

#include <QDialog>
#include <functional>
#include <string>
#include <vector>

#include "document/DialogStates.h"

class QCheckBox;
class QGridLayout;
class QPushButton;

namespace tolvane {

class CFileNameEdit;

class FileSelectionDialog : public QDialog {
    Q_OBJECT

public:
    QPushButton* BrowseButton() const { return browse_; }
    CFileNameEdit* Field(int id) const;
    QCheckBox* outerBox = nullptr;
    QCheckBox* embeddedBox = nullptr;
    QCheckBox* caseBox = nullptr;

    // The chooser behind "Browse..."; tests replace it. Returns the chosen path, or empty.
    std::function<QString(const QString& title, const QString& start)> chooseFile;

protected:
    // The parts of a dialog's state the dialog edits, wherever the state keeps them.
    struct Bindings {
        int& focusedField;
        std::string& lastChosenFile;
        KeySwitches& switches;
    };

    FileSelectionDialog(const QString& title, const Bindings& bindings, QWidget* parent);
    // The file-name fields, top to bottom: their ids, labels and the names they edit.
    void AddField(int id, const QString& label, std::string& name);
    void FinishLayout();
    void accept() override;

private:
    struct NameField {
        CFileNameEdit* edit;
        std::string* name;
    };
    // Controls to state: the names alone, or everything.
    void ReadNames();
    CFileNameEdit* FirstEmptyField() const;
    void ReadControls();
    void WriteControls();
    void OnBrowse();

    QString title_;
    Bindings state_;
    std::vector<NameField> fields_;
    QPushButton* browse_ = nullptr;
    QGridLayout* grid_ = nullptr;
};

class CDiffFilesDlg : public FileSelectionDialog {
    Q_OBJECT

public:
    CDiffFilesDlg(DiffFilesState& state, QWidget* parent = nullptr);
};

class CMergeFilesDlg : public FileSelectionDialog {
    Q_OBJECT

public:
    CMergeFilesDlg(MergeFilesState& state, QWidget* parent = nullptr);
};

}  // namespace tolvane
