// CTolvaneDoc: the comparison the program currently shows. It holds the names of the compared
// files, the comparison switches, the display settings shared by the view and the option pages,
// the typed result lines with everything worked out from them (its ResultTracker), and the state
// of the dialogs through which the user names files and chooses where to save. It runs
// comparisons and merges through the engine and reaches the screen only through its
// DocumentHost.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "document/ConflictMarkerReader.h"
#include "document/ConflictMarkers.h"
#include "document/DialogStates.h"
#include "document/DisplayColors.h"
#include "document/DocumentHost.h"
#include "document/DocumentSettings.h"
#include "document/MarkedOutputWriter.h"
#include "document/OutputFormat.h"
#include "document/OutputMode.h"
#include "document/ResultBuild.h"
#include "document/ResultLine.h"
#include "document/ResultTracker.h"
#include "document/RunRecord.h"
#include "document/SideChoice.h"
#include "document/UnifiedDiff.h"
#include "engine/ComparisonOptions.h"
#include "engine/ComparisonRun.h"
#include "engine/LoadedFile.h"
#include "engine/MatchedLine.h"
#include "engine/TextFormat.h"
#include "engine/TextStore.h"

namespace tolvane {

class CTolvaneDoc {
public:
    CTolvaneDoc(DocumentHost& host, const DocumentSettings& settings);

    // "Diff..." and "Merge...": end a block edit, then ask for the files until they exist or the
    // user cancels; a modified result is offered for saving before it is replaced.
    void OnDiff();
    void OnMerge();
    // A windowed run of two or three named files (dropped files, recent work): asks the close
    // question first when the result is modified, and runs nothing when the user cancels or the
    // result could not be saved. Returns whether a new result was built.
    bool ReplaceWithRun(const KeySwitches& switches, const std::vector<std::string>& names);

    // Runs. Each returns true when a new result was built; a failed or cancelled run has shown
    // its message and leaves the previous result in place.
    // A batch comparison whose result is only counted leaves a result of no lines that holds
    // the count of differences; nothing can be shown or written of it. A windowed run always
    // keeps its lines.
    bool RunDiff(bool batch, bool ignoreOuter, bool ignoreEmbedded, bool ignoreCase,
                 const std::string& first, const std::string& second,
                 ResultText text = ResultText::Kept);
    // The predecessor is compared with each edited file; the result is marked modified. A
    // batch merge whose result is only counted leaves the count of conflicts and no lines.
    bool RunMerge(bool batch, bool ignoreOuter, bool ignoreEmbedded, bool ignoreCase,
                  const std::string& predecessor, const std::string& first,
                  const std::string& second, ResultText text = ResultText::Kept);
    // A file with conflict markers opened as the merge of the three versions it holds. read is
    // what ReadMarkedFile made of it, or null to read it now. The labels, style and size of its
    // markers become those the marked form writes; a windowed run saves back to the file. False,
    // with the message shown, when the file cannot be read or holds no markers or wrong ones.
    bool RunMarkedFile(bool batch, const KeySwitches& switches, const std::string& name,
                       const MarkedText* read = nullptr, ResultText text = ResultText::Kept);
    // Two names are compared, three merged (predecessor first), one opened as a file with
    // conflict markers; no names run nothing and return true.
    bool RunNamedFiles(bool batch, const KeySwitches& switches,
                       const std::vector<std::string>& names, ResultText text = ResultText::Kept);
    // What the current result was last run on; empty before the first result.
    const RunRecord& LastRun() const { return lastRun_; }
    // Runs the current result's comparison or merge again as ReplaceWithRun does; false when
    // there is none or no new result was built.
    bool Reload();
    // Runs a recent comparison or merge again. A name that no longer exists is reported as the
    // file dialogs report it, and nothing runs.
    enum class RunAgainOutcome { Ran, NotRun, Missing };
    RunAgainOutcome RunAgain(const RunRecord& run);

    // The count a run is judged by: its differences after a comparison, its conflicts after a
    // merge, and the blocks of its markers after a file with conflict markers.
    std::int32_t ResultCount() const {
        if (markedBlocks_ >= 0) return markedBlocks_;
        return IsMerge() ? ConflictCount() : DifferenceCount();
    }
    // Whether the current result is a merge: a comparison holds no conflict count (-1).
    bool IsMerge() const { return ConflictCount() >= 0; }
    // Whether there is a result at all: before the first run there is nothing to save, print or
    // act on (an empty result of two empty files is a result).
    bool HasResult() const { return result_.HasResult(); }
    // The result's stored lines and their counts, as the last build and the changes since left
    // them; only the document writes them.
    const TextStore& ResultLines() const { return result_.Lines(); }
    std::int32_t LineCount() const { return result_.LineCount(); }
    std::int32_t DifferenceCount() const { return result_.DifferenceCount(); }
    std::int32_t ConflictCount() const { return result_.ConflictCount(); }

    // Result lines. AppendResultLine goes on building the result a line at a time, counting
    // differences as every build does (ResultCounts); the line ends in LF unless told otherwise.
    void AppendResultLine(std::uint8_t attribute, std::string_view text, LineEnd end = LineEnd::LF);
    // A comparison or merge of files already loaded, as a batch run of RunDiff or RunMerge
    // makes it from the files' reading on, its lines kept (tests and fuzzers hold their files in
    // memory). False when the run could not complete.
    bool BuildDiffResult(const ComparisonOptions& run, const LoadedFile& first,
                         const LoadedFile& second);
    bool BuildMergeResult(const ComparisonOptions& run, const LoadedFile& predecessor,
                          const LoadedFile& first, const LoadedFile& second);
    // Empties the result and its counts before a build.
    void StartResult();
    // Makes a complete build the result: its lines and counts (the conflict count only when
    // withConflicts, as a merge has them).
    void TakeResult(ResultBuild&& build, bool withConflicts);

    // The rows a view draws: every stored line, or with showExclusions false those without the
    // excluded mark; numbered from 0.
    int DisplayLineCount(bool showExclusions) { return result_.RowCount(showExclusions); }
    // Whether the display line exists: cheaper than counting near the top of a long result.
    bool HasDisplayLine(int line, bool showExclusions) {
        return result_.HasRow(line, showExclusions);
    }
    std::uint8_t DisplayAttribute(int line, bool showExclusions) {
        return result_.Row(line, showExclusions).attribute;
    }
    std::string_view DisplayText(int line, bool showExclusions) {
        return result_.Row(line, showExclusions).text;
    }
    // The row of a stored line; a hidden line takes the row of the next line drawn after it.
    int DisplayLineOfStored(std::size_t storedLine, bool showExclusions) {
        return result_.RowOfStored(storedLine, showExclusions);
    }
    // The stored line a display line shows.
    std::size_t StoredLineOf(int line, bool showExclusions) {
        return result_.StoredLineOf(line, showExclusions);
    }
    std::size_t StoredLineCount() { return result_.StoredCount(); }
    // How the displayed line ends in its file.
    LineEnd DisplayLineEnd(int line, bool showExclusions) {
        return result_.Row(line, showExclusions).end;
    }

    // Operations on display lines: with showExclusions false, excluded lines are not counted.
    void BlockAround(int line, bool showExclusions, int& first, int& last);
    void ToggleExclusion(int first, int last, bool showExclusions);
    void EditSelection(int first, int last, bool showExclusions);
    void ReplaceSelection(int first, int last, const std::string& text, bool showExclusions);

    // The four choices: settle the conflict of a merge, or the difference of a comparison, that
    // holds display line `line` (a difference of a merge outside its conflicts counts too).
    // False, with nothing changed, when the line is in none. next is the conflict (merge) or
    // difference (comparison) that follows, as rows; both -1 when none with a drawn row does.
    bool ChooseSides(int line, bool showExclusions, SideChoice choice, int& nextFirst,
                     int& nextLast);
    // The same, telling also the rows of the conflict or difference chosen, as they are after
    // the choice (both -1 when none of them is drawn any more).
    struct ChoiceRows {
        int chosenFirst = -1;
        int chosenLast = -1;
        int nextFirst = -1;
        int nextLast = -1;
    };
    bool ChooseSides(int line, bool showExclusions, SideChoice choice, ChoiceRows& rows);
    // Conflicts of the merge that no choice, Include/Exclude or edit has touched; -1 after a
    // comparison.
    int UnresolvedCount();
    // Whether display line `line` lies in a conflict that one of them has touched.
    bool ConflictResolvedAt(int line, bool showExclusions);

    // Undo and Redo cover Include/Exclude, edits and the choices, back to the start of the
    // result. False when there is nothing to undo or redo; otherwise first and last are the rows
    // of the lines the step changed, for a choice its whole conflict or difference (both -1
    // when none of them is drawn). The modified flag is
    // clear exactly when the result is back at the state last saved.
    bool Undo(bool showExclusions, int& first, int& last);
    bool Redo(bool showExclusions, int& first, int& last);
    bool CanUndo() const { return result_.CanUndo(); }
    bool CanRedo() const { return result_.CanRedo(); }
    // Goes up with every change to the result lines, marks flipped in place included, so that
    // a view can tell whether what it worked out from them still holds.
    std::uint64_t Revision() const { return result_.Revision(); }
    // The first stored line that the changes made since `revision` may have touched: the lines
    // before it are as they were. 0 when that is not known any more.
    std::size_t FirstChangedSince(std::uint64_t revision) const {
        return result_.FirstChangedSince(revision);
    }
    // Whether the changes since `revision` only flipped excluded marks: while excluded lines are
    // drawn, every row is then what it was but for that mark.
    bool OnlyExclusionsFlippedSince(std::uint64_t revision) const {
        return result_.OnlyExclusionsFlippedSince(revision);
    }

    // Saving. WriteOutput returns false when the file could not be written in full, or the
    // result has no such form (a merge has no unified diff); the message has been shown and any
    // previous file of that name is intact. Save, Save As and the close question first end a
    // block edit that holds typed text (EndBlockEdit of the host). Every save of a merge with
    // conflicts left unresolved asks whether to keep them between markers or to save the lines
    // as shown (the close question says how many first). The marked form (Markers) marks the
    // conflicts that are still unresolved, with the style, size and labels of `markers`; a file
    // without a label is named by its name.
    bool WriteOutput(const std::string& fileName, OutputMode mode, const std::string& symbol);
    void SetOutputFile(const std::string& fileName);
    void OnFileSave();
    void OnFileSaveAs();
    bool SaveModified();
    // Display lines first to last of a comparison, and the lines hidden before and between
    // them (as an edit of them takes), as one hunk of its unified diff. False, with nothing shown,
    // after a merge; false with the message shown when an edit replaced lines of the first file.
    bool PatchHunk(int first, int last, bool showExclusions, std::string& hunk);
    // The unified diff of the comparison just run, added to text under header as WriteOutput
    // writes it; nothing when its files are the same.
    PatchOutcome AppendUnifiedDiff(const PatchHeader& header, std::string& text);

    // Display settings.
    void SetFont(const std::string& name, int size);
    bool GetFont(std::string& name, int& size) const;
    void SetTabSpacing(int characters) { tabSpacing = characters; }
    void SetTempDir(const std::string& directory) { tempDir = directory; }
    void GetMainWindowSize(int& height, int& width) { host_.GetMainWindowSize(height, width); }
    void SetMainWindowSize(int height, int width) { host_.SetMainWindowSize(height, width); }

    // Framework state.
    void SetModifiedFlag(bool modified = true) {
        if (modified == modified_) return;
        modified_ = modified;
        host_.ModifiedChanged(modified);
    }
    bool IsModified() const { return modified_; }
    void SetPathName(const std::string& pathName);
    const std::string& GetPathName() const { return pathName_; }
    DocumentHost& Host() { return host_; }

    DiffFilesState diffDialog;
    MergeFilesState mergeDialog;
    SaveResultState saveDialog;
    ConflictMarkers markers;
    std::string outputFile;
    std::size_t unifiedContext = 3;  // lines of context around each change of a unified diff
    FileReading batchReading = FileReading::Map;  // how a batch run brings its files in
    std::unique_ptr<DisplayFont> displayFont;
    bool customFont = false;
    std::string fontName;
    int fontSize = 10;
    DisplayColors colors;
    int tabSpacing = 8;
    std::string tempDir;
    int windowHeight = 0;
    int windowWidth = 0;
    std::string predecessorName;
    std::string firstName;
    std::string secondName;
    ComparisonOptions options;
    // What the files of the current result are (encoding, line ends), and how its output is
    // written.
    TextFormat predecessorFormat;
    TextFormat firstFormat;
    TextFormat secondFormat;
    OutputFormat outputFormat;

private:
    enum class Outcome { Done, Failed, Cancelled, OutOfMemory };
    // The merge of files (predecessor, first, second; any already holding their lines are not
    // read), after predecessorName, firstName and secondName have been set; run is what it is
    // recorded as.
    bool MergeFiles(bool batch, const RunRecord& run, std::span<LoadedFile> files, ResultText text);
    std::unique_ptr<RunProgress> StartProgress(bool batch, int captionId);
    // Loads the named files and compares the first with each of the others into results. A
    // batch run brings them in as batchReading says; any other reads them.
    Outcome Compare(bool batch, RunProgress& progress, const ComparisonOptions& run,
                    std::span<const std::string> names, std::span<LoadedFile> files,
                    std::span<std::vector<MatchedLine>> commons, std::string& failure);
    // The same on files already loaded.
    Outcome CompareLoaded(RunProgress& progress, const ComparisonOptions& run,
                          std::span<const LoadedFile* const> files,
                          std::span<std::vector<MatchedLine>> commons);
    // A run's comparisons ended so; the run polls once more after a complete one.
    static Outcome Compared(ComparisonOutcome outcome, RunProgress& progress);
    // The result of a run's comparisons, built in the last band of its progress; the files'
    // text is let go of as the build passes it. Taking it makes it the document's result.
    Outcome BuildDiff(RunProgress& progress, const LoadedFile& first, const LoadedFile& second,
                      const std::vector<MatchedLine>& common, ResultBuild& build);
    void TakeDiff(ResultBuild&& build, const LoadedFile& first, const LoadedFile& second);
    Outcome BuildMerge(RunProgress& progress, const LoadedFile& predecessor,
                       const LoadedFile& first, const LoadedFile& second,
                       std::span<std::vector<MatchedLine>> commons, ResultBuild& build);
    void TakeMerge(ResultBuild&& build, const LoadedFile& predecessor, const LoadedFile& first,
                   const LoadedFile& second);
    // Shows what ended a run that did not complete; false unless outcome is Done.
    bool Completed(Outcome outcome, const std::string& failure, const char* runName,
                   const std::string& what);
    void ReportResults();
    // "First file name (NAME) does not exist" for the first of the names (in the order the
    // dialogs check them: first, second, predecessor) that does not exist, or empty.
    static std::string FirstMissing(const std::vector<std::string>& names);
    // After a change to the result lines: the results bar and a repaint.
    void ReportChange();
    // Undo (back) or Redo.
    bool StepHistory(bool back, bool showExclusions, int& first, int& last);
    // The stored lines [begin, end) of the conflict or difference holding stored line `at`.
    bool BlockOf(std::size_t at, std::size_t& begin, std::size_t& end);
    // The rows of the first conflict or difference from stored line `from` on that has any.
    bool NextBlockRows(std::size_t from, bool showExclusions, int& first, int& last);
    // The rows of stored lines [begin, end); both -1 when none is drawn.
    void RowsOf(std::size_t begin, std::size_t end, bool showExclusions, int& first, int& last);
    bool ChooseOutputFile(std::string& fileName);
    // "N conflicts are still unresolved.", or empty when none is.
    std::string UnresolvedText();
    // Save's writing: to the output file, asking for one first when there is none.
    void SaveToOutputFile();
    // Writes with the dialog's mode and symbol, asking first how to save conflicts left
    // unresolved; the name becomes the output file once written.
    bool SaveTo(const std::string& fileName);
    // Whether a save in mode would leave conflicts open: between markers, or joined as shown.
    bool LeavesConflictsOpen(OutputMode mode);
    // Writes the result in mode; false when it could not. A unified diff that cannot be made
    // sets patch to why.
    bool WriteForm(OutputFile& out, OutputMode mode, const std::string& symbol,
                   PatchOutcome& patch);

    DocumentHost& host_;
    ResultTracker result_;
    RunRecord lastRun_;
    PatchSides patchSides_;  // empty unless the result is a comparison of two files
    // After a file with conflict markers, the number of its blocks; -1 otherwise.
    std::int32_t markedBlocks_ = -1;
    bool modified_ = false;
    std::string pathName_;
};

// The decimal text of a count, "N/A" when negative.
std::string CountText(std::int32_t count);

}  // namespace tolvane
