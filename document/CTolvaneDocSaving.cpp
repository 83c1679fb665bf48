// Saving a result: WriteOutput and the Save, Save As and close-question flows around it.
#include <algorithm>

#include "document/CTolvaneDoc.h"
#include "document/OutputFile.h"
#include "document/OutputWriter.h"

namespace tolvane {

// Only the unified form assigns patch. The other forms leave the caller's value, which lets
// WriteOutput tell a refused patch from a failed write.
bool CTolvaneDoc::WriteForm(OutputFile& out, OutputMode mode, const std::string& symbol,
                            PatchOutcome& patch) {
    if (mode == OutputMode::Markers) {
        // The file names are filled in on a copy, so markers keeps only the labels that were given
        // and a later save uses the names of that time.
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

// The namespace must be spelled out, since the member of the same name hides the free function.
// The header is the caller's, not the one in patchSides_ that WriteForm uses.
PatchOutcome CTolvaneDoc::AppendUnifiedDiff(const PatchHeader& header, std::string& text) {
    return tolvane::AppendUnifiedDiff(ResultLines(), patchSides_, header, unifiedContext, text);
}

// The modified flag, the saved mark and the host's notice come only after Commit has succeeded.
// Each failure shows one message and leaves the document marked as it was.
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
        // The chain stops at the first failure, so Commit is not reached after a failed open or a
        // partly written form.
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
    // Goes together with clearing the flag: StepHistory compares later undo and redo steps with
    // this mark.
    result_.MarkSaved();
    host_.ResultSaved(fileName, LeavesConflictsOpen(mode));
    return true;
}

// The two forms count differently. A conflict of identical insertions has an empty region, which
// Unresolved leaves out, but a marked output still writes its place. If it is the only conflict
// and untouched, the answer is true for Markers and false for Plain.
bool CTolvaneDoc::LeavesConflictsOpen(OutputMode mode) {
    if (!IsMerge()) return false;
    if (mode != OutputMode::Markers) return result_.Unresolved() > 0;
    const std::vector<ConflictRegions::Region>& regions = result_.ConflictRegionsFound();
    return std::any_of(regions.begin(), regions.end(),
                       [](const ConflictRegions::Region& region) { return !region.touched; });
}

bool CTolvaneDoc::PatchHunk(int first, int last, bool showExclusions, std::string& hunk) {
    hunk.clear();
    if (IsMerge() || !HasDisplayLine(first, showExclusions) ||
        !HasDisplayLine(last, showExclusions))
        return false;
    // As for an edit, the lines hidden right before the first row go with it.
    const std::size_t begin = first == 0 ? 0 : result_.StoredLineOf(first - 1, showExclusions) + 1;
    // Lines hidden after the last row stay out, unlike those before the first.
    const std::size_t end = result_.StoredLineOf(last, showExclusions) + 1;
    if (UnifiedHunk(ResultLines(), patchSides_, begin, end, hunk) ==
        PatchOutcome::FirstFileIncomplete) {
        host_.ShowMessage(kEditedPatchMessage);
        return false;
    }
    return true;
}

// Keeps the two records of the name equal; SaveTo checks both before it skips this call.
void CTolvaneDoc::SetOutputFile(const std::string& fileName) {
    outputFile = fileName;
    SetPathName(fileName);
}

// Asks for the file and the form; true when a name was chosen.
bool CTolvaneDoc::ChooseOutputFile(std::string& fileName) {
    saveDialog.fileName = outputFile;
    saveDialog.unifiedOffered = !IsMerge();
    saveDialog.markersOffered = IsMerge();
    // A form the result has not is not offered as the one chosen.
    if (!IsMerge() && saveDialog.outputMode == OutputMode::Markers)
        saveDialog.ClickModeBox(SaveResultState::kPlainBox);
    if (IsMerge() && saveDialog.outputMode == OutputMode::Unified)
        saveDialog.ClickModeBox(SaveResultState::kPlainBox);
    // An empty name counts as a cancelled dialog, and fileName is then left unchanged.
    if (!host_.RunSaveDialog(saveDialog) || saveDialog.fileName.empty()) return false;
    fileName = saveDialog.fileName;
    return true;
}

// A name that could not be written is not taken: the next Save and the close question still
// offer the file that was chosen before.
bool CTolvaneDoc::SaveTo(const std::string& fileName) {
    // Conflicts left unresolved stay between markers, or are joined as shown, as the user says.
    OutputMode mode = saveDialog.outputMode;
    // The text is empty in a comparison and in a merge with nothing left to resolve, so the
    // question is asked only when it matters. The answer changes the local mode alone, and the
    // form chosen in the dialog stands for the next save.
    if (const std::string unresolved = UnresolvedText(); !unresolved.empty()) {
        switch (host_.AskConflictSave(unresolved)) {
            case ConflictSave::WithMarkers:
                mode = OutputMode::Markers;
                break;
            case ConflictSave::AsShown:
                // The marker form would write the markers the user has just declined. Other forms
                // already join the lines as shown.
                if (mode == OutputMode::Markers) mode = OutputMode::Plain;
                break;
            case ConflictSave::Cancel:
                return false;
        }
    }
    // Must be set before WriteOutput, because WriteForm reads the style from markers.
    markers.style = saveDialog.conflictStyle;
    if (!WriteOutput(fileName, mode, saveDialog.symbol)) return false;
    if (fileName != outputFile || GetPathName() != fileName) SetOutputFile(fileName);
    return true;
}

std::string CTolvaneDoc::UnresolvedText() {
    const int unresolved = UnresolvedCount();
    if (unresolved <= 0) return "";
    return unresolved == 1 ? "1 conflict is still unresolved."
                           : std::to_string(unresolved) + " conflicts are still unresolved.";
}

// Returns nothing: a cancelled dialog, a cancelled question and a failed write all show only in
// the modified flag, which stays set.
void CTolvaneDoc::SaveToOutputFile() {
    std::string fileName = outputFile;
    if (fileName.empty() && !ChooseOutputFile(fileName)) return;
    SaveTo(fileName);
}

void CTolvaneDoc::OnFileSave() {
    if (host_.EndBlockEdit()) SaveToOutputFile();
}

// Asks for a name even when an output file is already set, which the dialog then starts from.
void CTolvaneDoc::OnFileSaveAs() {
    if (!host_.EndBlockEdit()) return;
    std::string fileName;
    if (!ChooseOutputFile(fileName)) return;
    SaveTo(fileName);
}

// True means the document may close. The block edit ends before the flag is read, since text put
// in by ReplaceSelection sets it.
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
    // A save that was cancelled or failed leaves the flag set, so the close is stopped.
    return !IsModified();
}

}  // namespace tolvane
