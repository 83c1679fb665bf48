// Saving a result: WriteOutput and the Save, Save As and close-question flows around it.
#include "document/CTolvaneDoc.h"
#include "document/OutputFile.h"
#include "document/OutputWriter.h"

namespace tolvane {

bool CTolvaneDoc::WriteOutput(const std::string& fileName, OutputMode mode,
                              const std::string& symbol) {
    OutputFile out;
    if (!out.Open(fileName) || !WriteResultLines(resultLines, mode, symbol, out) || !out.Commit()) {
        host_.ShowMessage(out.Error());
        return false;
    }
    SetModifiedFlag(false);
    return true;
}

void CTolvaneDoc::SetOutputFile(const std::string& fileName) {
    outputFile = fileName;
    SetPathName(fileName);
}

// Asks for the file and the form; true when a name was chosen.
bool CTolvaneDoc::SaveThroughDialog() {
    saveDialog.fileName = outputFile;
    if (!host_.RunSaveDialog(saveDialog) || saveDialog.fileName.empty()) return false;
    SetOutputFile(saveDialog.fileName);
    return true;
}

void CTolvaneDoc::OnFileSave() {
    if (outputFile.empty() && !SaveThroughDialog()) return;
    WriteOutput(outputFile, saveDialog.outputMode, saveDialog.symbol);
}

void CTolvaneDoc::OnFileSaveAs() {
    if (!SaveThroughDialog()) return;
    WriteOutput(outputFile, saveDialog.outputMode, saveDialog.symbol);
}

bool CTolvaneDoc::SaveModified() {
    if (!IsModified()) return true;
    const std::string question =
        outputFile.empty() ? "Save merge output?" : "Save merge output to " + outputFile + "?";
    switch (host_.AskYesNoCancel(question)) {
        case Answer::Cancel:
            return false;
        case Answer::No:
            return true;
        case Answer::Yes:
            break;
    }
    OnFileSave();
    return !IsModified();
}

}  // namespace tolvane
