// The file-selection dialogs: "Select Files for Diff" (two files) and "Select Files for Merge"
// (a predecessor and two edited versions), each with the three comparison switches. They edit
// the state the document keeps, so names, switches and the field that last had the focus
// persist between openings; "Browse..." fills the field that last had the focus.
#pragma once

#include <QDialog>
#include <functional>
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
    FileSelectionDialog(const QString& title, int& focusedField, std::string& lastChosenFile,
                        QWidget* parent);
    CFileNameEdit* AddField(int id, const QString& label);
    void FinishLayout();
    // Controls to state: the names alone, or everything.
    virtual void ReadFieldsOnly() = 0;
    virtual void ReadControls() = 0;
    virtual void WriteControls() = 0;
    void accept() override;

private:
    void OnBrowse();

    QString title_;
    int& focusedField_;
    std::string& lastChosenFile_;
    std::vector<CFileNameEdit*> fields_;
    QPushButton* browse_ = nullptr;
    QGridLayout* grid_ = nullptr;
};

class CDiffFilesDlg : public FileSelectionDialog {
    Q_OBJECT

public:
    CDiffFilesDlg(DiffFilesState& state, QWidget* parent = nullptr);

private:
    void ReadFieldsOnly() override;
    void ReadControls() override;
    void WriteControls() override;
    DiffFilesState& state_;
};

class CMergeFilesDlg : public FileSelectionDialog {
    Q_OBJECT

public:
    CMergeFilesDlg(MergeFilesState& state, QWidget* parent = nullptr);

private:
    void ReadFieldsOnly() override;
    void ReadControls() override;
    void WriteControls() override;
    MergeFilesState& state_;
};

}  // namespace tolvane
