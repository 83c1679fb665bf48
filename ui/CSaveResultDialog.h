// CSaveResultDialog: "Save Diff/Merge Result". Asks for the output file, the output form (three
// boxes that act as one choice) and the symbol of the conditional form. It edits the state the
// document keeps, so the choices persist between saves.
#pragma once

#include <QDialog>
#include <functional>

#include "document/DialogStates.h"

class QCheckBox;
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

    SaveResultState& state_;
};

}  // namespace tolvane
