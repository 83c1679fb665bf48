// DocumentHost: the framework services the document relies on. The batch run gives it a console
// host (messages on standard error, no progress, no views), the windowed program a Qt host, the
// tests a recording host, so every document flow runs headless.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "document/DialogStates.h"
#include "engine/ComparisonOptions.h"
#include "engine/RunProgress.h"

namespace tolvane {

// View update hints sent through UpdateAllViews. The names stand unqualified too.
enum class ViewHint : int {
    HINT_NEW_RESULT = -1,  // a new result: back to the top, no selection, then a relayout
    HINT_RELAYOUT = 0,     // metrics and scroll sizes again, everything repainted
    HINT_SELECTION = 1,    // only the rows whose selection may have changed are repainted
};
using enum ViewHint;

// Captions of the progress window.
inline constexpr int kDiffProgressCaption = 61446;
inline constexpr int kMergeProgressCaption = 61447;

enum class Answer { Yes, No, Cancel };

// How a merge whose conflicts are not all resolved is saved: each of them between conflict
// markers, as shown (the included lines), or not at all.
enum class ConflictSave { WithMarkers, AsShown, Cancel };

// A display font made by the host; the document only owns it.
class DisplayFont {
public:
    virtual ~DisplayFont() = default;
};

class DocumentHost {
public:
    virtual ~DocumentHost() = default;

    // A modal box titled "Tolvane" with an OK button.
    virtual void ShowMessage(const std::string& text) = 0;
    virtual Answer AskYesNoCancel(const std::string& text) = 0;
    // text ("N conflicts are still unresolved.") with "Save with Markers", the default, "Save as
    // Shown" and "Cancel".
    virtual ConflictSave AskConflictSave(const std::string& text) = 0;
    // The result was written to fileName; conflictsOpen when a merge's conflicts were left
    // between markers or joined as shown.
    virtual void ResultSaved(const std::string& /*fileName*/, bool /*conflictsOpen*/) {}
    virtual void UpdateResultsBar(const std::string& predecessor, const std::string& first,
                                  const std::string& second, const std::string& differences,
                                  const std::string& conflicts, const std::string& lines) = 0;
    virtual void UpdateAllViews(ViewHint hint) = 0;
    virtual void BeginBlockEdit(const std::string& text) = 0;
    // Before the result is saved or replaced: a block edit that holds typed text is ended, the
    // text replacing the block or dropped as the user says. False when the user chose to go on
    // editing, and whatever was to happen must not.
    virtual bool EndBlockEdit() = 0;
    // The progress window of a windowed run; not asked for in batch runs.
    virtual std::unique_ptr<RunProgress> MakeProgress(int captionId) = 0;
    // "Save Diff/Merge Result", modal; edits state and returns true on OK.
    virtual bool RunSaveDialog(SaveResultState& state) = 0;
    // "Select Files for Diff" and "Select Files for Merge", modal; true on OK.
    virtual bool RunDiffFilesDialog(DiffFilesState& state) = 0;
    virtual bool RunMergeFilesDialog(MergeFilesState& state) = 0;
    // The document's path name changed; the window title shows the file's title.
    virtual void PathNameChanged(const std::string& pathName) = 0;
    // The result became modified, or no longer is; the window title shows which.
    virtual void ModifiedChanged(bool /*modified*/) {}
    // The main window's outer size in pixels, and a resize that keeps its place.
    virtual void GetMainWindowSize(int& height, int& width) = 0;
    virtual void SetMainWindowSize(int height, int width) = 0;
    virtual void BeginWaitCursor() = 0;
    virtual void EndWaitCursor() = 0;
    // Null when no font can be made from the face name and height.
    virtual std::unique_ptr<DisplayFont> CreateDisplayFont(const std::string& faceName,
                                                           int height) = 0;
    // Names of a run that are folders: a window compares them in a pane of its own and
    // returns true, having opened it or said why not; the document's result stays as it is.
    // False where the names are files, or no window compares folders.
    virtual bool OpenFolders(const std::vector<std::string>& /*names*/,
                             const KeySwitches& /*switches*/) {
        return false;
    }
};

}  // namespace tolvane
