// Saving a result: WriteOutput and the Save, Save As and close-question flows around it.
#include "document/CTolvaneDoc.h"
#include "document/OutputFile.h"
#include "document/OutputWriter.h"

namespace tolvane {

bool CTolvaneDoc::WriteForm(OutputFile& out, OutputMode mode, const std::string& symbol,
                            PatchOutcome& patch) {
    if (mode == OutputMode::Markers) {
        ConflictMarkers named = markers;
        named.labels = {markers.Label(0, predecessorName), markers.Label(1, firstName),
                        markers.Label(2, secondName)};
        return WriteMarkedLines(ResultLines(), result_.ConflictRegionsFound(), named, out,
                                outputFormat);
    }
    if (mode != OutputMode::Unified) {
        return WriteResultLines(ResultLines(), mode, symbol, out, outputFormat,
                                result_.ConflictRegionsFound());
    }
    patch = WriteUnifiedDiff(ResultLines(), patchSides_, patchSides_.header, unifiedContext, out);
    return patch == PatchOutcome::Written;
}

PatchOutcome CTolvaneDoc::AppendUnifiedDiff(const PatchHeader& header, std::string& text) {
    return tolvane::AppendUnifiedDiff(ResultLines(), patchSides_, header, unifiedContext, text);
}

bool CTolvaneDoc::WriteOutput(const std::string& fileName, OutputMode mode,
                              const std::string& symbol) {
    // Checked before the file is opened, so that nothing stands in for it.
    if (mode == OutputMode::Unified && IsMerge()) {
        host_.ShowMessage(kMergePatchMessage);
        return false;
    }
    OutputFile out;
    bool written = false;
    PatchOutcome patch = PatchOutcome::Written;
    try {
        written = out.Open(fileName) && WriteForm(out, mode, symbol, patch) && out.Commit();
    } catch (const std::bad_alloc&) {
        host_.ShowMessage("Not enough memory to write output file " + fileName);
        return false;
    }
    if (!written) {
        host_.ShowMessage(patch == PatchOutcome::FirstFileIncomplete ? kEditedPatchMessage
                                                                     : out.Error());
        return false;
    }
    SetModifiedFlag(false);
    result_.MarkSaved();
    return true;
}

bool CTolvaneDoc::PatchHunk(int first, int last, bool showExclusions, std::string& hunk) {
    hunk.clear();
    if (IsMerge() || !HasDisplayLine(first, showExclusions) ||
        !HasDisplayLine(last, showExclusions))
        return false;
    // As for an edit, the lines hidden right before the first row go with it.
    const std::size_t begin = first == 0 ? 0 : result_.StoredLineOf(first - 1, showExclusions) + 1;
    const std::size_t end = result_.StoredLineOf(last, showExclusions) + 1;
    if (UnifiedHunk(ResultLines(), patchSides_, begin, end, hunk) ==
        PatchOutcome::FirstFileIncomplete) {
        host_.ShowMessage(kEditedPatchMessage);
        return false;
    }
    return true;
}

void CTolvaneDoc::SetOutputFile(const std::string& fileName) {
    outputFile = fileName;
    SetPathName(fileName);
}

// Asks for the file and the form; true when a name was chosen.
bool CTolvaneDoc::ChooseOutputFile(std::string& fileName) {
    saveDialog.fileName = outputFile;
    saveDialog.unifiedOffered = !IsMerge();
    if (IsMerge() && saveDialog.outputMode == OutputMode::Unified)
        saveDialog.ClickModeBox(SaveResultState::kPlainBox);
    if (!host_.RunSaveDialog(saveDialog) || saveDialog.fileName.empty()) return false;
    fileName = saveDialog.fileName;
    return true;
}

// A name that could not be written is not taken: the next Save and the close question still
// offer the file that was chosen before.
bool CTolvaneDoc::SaveTo(const std::string& fileName) {
    if (!WriteOutput(fileName, saveDialog.outputMode, saveDialog.symbol)) return false;
    if (fileName != outputFile || GetPathName() != fileName) SetOutputFile(fileName);
    return true;
}

std::string CTolvaneDoc::UnresolvedText() {
    const int unresolved = UnresolvedCount();
    if (unresolved <= 0) return "";
    return unresolved == 1 ? "1 conflict is still unresolved."
                           : std::to_string(unresolved) + " conflicts are still unresolved.";
}

// Saving a merge with conflicts left asks first; true to go on. Only Yes goes on, and it is not
// the default: a key pressed in passing must not save conflicts unseen.
bool CTolvaneDoc::SaveDespiteConflicts() {
    const std::string unresolved = UnresolvedText();
    return unresolved.empty() || host_.AskYesCancel(unresolved + " Save anyway?") == Answer::Yes;
}

void CTolvaneDoc::SaveToOutputFile() {
    std::string fileName = outputFile;
    if (fileName.empty() && !ChooseOutputFile(fileName)) return;
    SaveTo(fileName);
}

void CTolvaneDoc::OnFileSave() {
    if (host_.EndBlockEdit() && SaveDespiteConflicts()) SaveToOutputFile();
}

void CTolvaneDoc::OnFileSaveAs() {
    if (!host_.EndBlockEdit() || !SaveDespiteConflicts()) return;
    std::string fileName;
    if (!ChooseOutputFile(fileName)) return;
    SaveTo(fileName);
}

bool CTolvaneDoc::SaveModified() {
    if (!host_.EndBlockEdit()) return false;
    if (!IsModified()) return true;
    // A comparison's output is no merge's.
    const std::string output = IsMerge() ? "merge output" : "comparison output";
    std::string question =
        outputFile.empty() ? "Save " + output + "?" : "Save " + output + " to " + outputFile + "?";
    if (const std::string unresolved = UnresolvedText(); !unresolved.empty())
        question += "\n\n" + unresolved;
    switch (host_.AskYesNoCancel(question)) {
        case Answer::Cancel:
            return false;
        case Answer::No:
            return true;
        case Answer::Yes:
            break;
    }
    SaveToOutputFile();
    return !IsModified();
}

}  // namespace tolvane
