// CSaveResultDialog: "Save Diff/Merge Result". Asks for the output file, the output form (boxes
// that act as one choice; "Unified diff" only for a comparison, conflict markers only for a
// merge), the symbol of the conditional form and the style of the marked form. It edits the state
// the document keeps, so the choices persist between saves. A typed name of a file that exists is
// replaced only once the user says so, as the file picker behind "Select..." asks for its own.
#pragma once

#include <QDialog>
#include <functional>

#include "document/DialogStates.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace tolvane {

class CSaveResultDialog : public QDialog {
    Q_OBJECT

public:
    explicit CSaveResultDialog(SaveResultState& state, QWidget* parent = nullptr);

    QLineEdit* fileName;
    QLineEdit* symbol;
    QCheckBox* plainBox;
    QCheckBox* conditionalBox;
    QCheckBox* annotatedBox;
    QCheckBox* unifiedBox;
    QCheckBox* markersBox;
    QComboBox* conflictStyle;  // "merge", "diff3" or "zdiff3"
    QPushButton* selectButton;

    // The save-file chooser behind "Select..."; tests replace it. Returns the path, or empty.
    std::function<QString(const QString& start)> chooseFile;

protected:
    void accept() override;

private:
    void ReadTyped();
    void ShowState();
    void OnModeBox(int controlId);
    void OnSelect();
    // Whether the file the name stands for may be replaced: a name that is not a file's, or
    // one the picker has already asked about, goes on without a question.
    bool MayReplace(const QString& name);

    SaveResultState& state_;
    QString picked_;  // the name the picker returned, its question already answered
};

}  // namespace tolvane
