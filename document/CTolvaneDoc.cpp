/*
 * Runs comparisons and merges for one document and holds their outcome. The entry points gather
 * file names and switches, then compare the files, put the lines together in a ResultBuild that
 * stands apart from the document, and only at the end hand that build over. A run that fails, is
 * cancelled or runs out of memory therefore returns before the shown result is replaced. Steps
 * report through an Outcome, which Completed turns into messages and a yes or no. The interactive
 * commands go through ReplaceWithRun, which asks about unsaved work first; the Build...Result
 * functions take loaded files and show no messages.
 */
#include "document/CTolvaneDoc.h"

#include "document/DiffResultBuilder.h"
#include "document/MergeBuilder.h"
#include "document/PatchLabel.h"
#include "document/PathExists.h"
#include "document/ResultLine.h"
#include "document/SettingsLimits.h"
#include "engine/CompareFiles.h"
#include "engine/ComparisonRun.h"
#include "engine/Parallel.h"
#include "engine/ReleaseMemory.h"

namespace tolvane {
namespace {

// Shows the busy pointer for the life of a run, whatever its outcome.
class WaitCursor {
public:
    explicit WaitCursor(DocumentHost& host) : host_(host) { host_.BeginWaitCursor(); }
    ~WaitCursor() { host_.EndWaitCursor(); }
    // A copy would call EndWaitCursor a second time for a single BeginWaitCursor.
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    DocumentHost& host_;
};

// Whether every byte of a result came from one version of each file; otherwise failure says
// which file changed while it was compared.
bool OneVersion(std::span<const std::string> names, std::span<const LoadedFile> files,
                std::string& failure) {
    // The spans run in parallel: files[k] must be the file loaded under names[k]. The loop stops
    // at the first changed file, so failure speaks of that one alone.
    for (std::size_t k = 0; k < names.size(); ++k) {
        if (!files[k].Unchanged(names[k], failure)) return false;
    }
    return true;
}

}  // namespace

// A negative count means there is no such number to show: -1 gives "N/A", while 0 gives "0".
std::string CountText(std::int32_t count) {
    return count < 0 ? "N/A" : std::to_string(count);
}

// The host is bound in the initialiser list because SetFont, called from the body, already asks it
// for a font and may show a message through it.
CTolvaneDoc::CTolvaneDoc(DocumentHost& host, const DocumentSettings& settings)
    : colors(DefaultColors(false)), host_(host) {
    if (!settings.fontName.empty()) SetFont(settings.fontName, settings.fontSize);
    tabSpacing = settings.tabSpacing;
    tempDir = settings.tempDir;
    windowHeight = settings.windowHeight;
    windowWidth = settings.windowWidth;
    options = settings.options;
    // Both dialogs start with the same switches as the options; afterwards each keeps its own.
    diffDialog.switches = mergeDialog.switches = options.switches;
}

namespace {

// Each comparison reports in its own share of the run's band.
std::vector<ProgressBand> BandsOf(const RunProgress& progress, std::size_t comparisons) {
    // A base of 0 and a span of 90 with two comparisons give a share of 45 and the bands {0, 45}
    // and {45, 45}. The division drops a remainder, so the bands may end a little short of the
    // span but never beyond it. The number of comparisons must not be zero.
    const int share = progress.progressSpan / static_cast<int>(comparisons);
    std::vector<ProgressBand> bands;
    for (std::size_t k = 0; k < comparisons; ++k)
        bands.push_back({progress.progressBase + static_cast<int>(k) * share, share});
    return bands;
}

}  // namespace

// Translates the engine's outcome into the document's. Even finished comparisons count as
// cancelled if Cancel was requested by the time they end, so the caller goes on to build lines
// only for a run that is still wanted.
CTolvaneDoc::Outcome CTolvaneDoc::Compared(ComparisonOutcome outcome, RunProgress& progress) {
    switch (outcome) {
        case ComparisonOutcome::Done:
            // The run's own look for Cancel after its comparisons.
            return progress.CancelRequested() ? Outcome::Cancelled : Outcome::Done;
        case ComparisonOutcome::Failed:
            return Outcome::Failed;
        case ComparisonOutcome::Cancelled:
            break;
    }
    return Outcome::Cancelled;
}

// Loads and compares the named files. The size of commons sets the number of comparisons: one for
// a diff of two files, two for a merge of three. Running out of memory is caught here and becomes
// an Outcome, so callers have one path for every kind of failure; failure holds a text to show
// when the outcome is Failed.
CTolvaneDoc::Outcome CTolvaneDoc::Compare(bool batch, RunProgress& progress,
                                          const ComparisonOptions& run,
                                          std::span<const std::string> names,
                                          std::span<LoadedFile> files,
                                          std::span<std::vector<MatchedLine>> commons,
                                          std::string& failure) {
    try {
        return Compared(
            RunComparisons(names, files, run, progress, BandsOf(progress, commons.size()), commons,
                           failure, batch ? batchReading : FileReading::Read),
            progress);
    } catch (const std::bad_alloc&) {
        // Whatever the comparison held is released on the way here.
    }
    return Outcome::OutOfMemory;
}

// The counterpart of Compare for files the caller has already loaded. It has no failure text to
// fill, so its callers learn only the outcome.
CTolvaneDoc::Outcome CTolvaneDoc::CompareLoaded(RunProgress& progress, const ComparisonOptions& run,
                                                std::span<const LoadedFile* const> files,
                                                std::span<std::vector<MatchedLine>> commons) {
    try {
        return Compared(
            RunLoadedComparisons(files, run, progress, BandsOf(progress, commons.size()), commons),
            progress);
    } catch (const std::bad_alloc&) {
    }
    return Outcome::OutOfMemory;
}

// Tells the user how a step ended and returns true only for Done. Failed and OutOfMemory show two
// messages, first the cause and then, for example, "Diff failed"; Cancelled shows just "Diff
// Cancelled" and returns before the second one.
bool CTolvaneDoc::Completed(Outcome outcome, const std::string& failure, const char* runName,
                            const std::string& what) {
    switch (outcome) {
        case Outcome::Done:
            return true;
        case Outcome::Failed:
            host_.ShowMessage(failure);
            break;
        case Outcome::OutOfMemory:
            host_.ShowMessage("Not enough memory to " + what);
            break;
        case Outcome::Cancelled:
            host_.ShowMessage(std::string(runName) + " Cancelled");
            return false;
    }
    host_.ShowMessage(std::string(runName) + " failed");
    return false;
}

// Compares two files and makes the result the document's. The steps are compare, build, check that
// the files stayed the same, then take over; each of the first three can still end the run with
// the old result in place.
bool CTolvaneDoc::RunDiff(bool batch, bool ignoreOuter, bool ignoreEmbedded, bool ignoreCase,
                          const std::string& first, const std::string& second, ResultText text) {
    diffDialog.firstName = firstName = first;
    diffDialog.secondName = secondName = second;
    WaitCursor wait(host_);
    std::unique_ptr<RunProgress> progress = StartProgress(batch, kDiffProgressCaption);
    // The comparison reports in 0 to 90; BuildDiff moves the band to the last 10 percent.
    progress->progressBase = 0;
    progress->progressSpan = 90;
    const ComparisonOptions run = options.WithSwitches({ignoreOuter, ignoreEmbedded, ignoreCase});
    const std::string names[] = {first, second};
    LoadedFile files[2];
    std::vector<MatchedLine> common[1];
    std::string failure;
    const std::string what = "compare " + first + " and " + second;
    if (!Completed(Compare(batch, *progress, run, names, files, common, failure), failure, "Diff",
                   what))
        return false;

    // Only a batch run may do without its lines: a window shows them.
    ResultBuild build(batch ? text : ResultText::Kept);
    if (!Completed(BuildDiff(*progress, files[0], files[1], common[0], build), failure, "Diff",
                   what))
        return false;
    // This check comes after the build because the build still reads the files' text, and before
    // TakeDiff so that lines mixed from two versions of a file never replace the current result.
    if (!OneVersion(names, files, failure))
        return Completed(Outcome::Failed, failure, "Diff", what);
    // Asked before the build is moved away in the next call.
    const bool kept = build.KeepsText();
    TakeDiff(std::move(build), files[0], files[1]);
    // This has to follow TakeDiff, which clears patchSides_ and sets the firstFormat and
    // outputFormat used here. Without kept lines the sides stay empty.
    if (kept) {
        patchSides_ = {{"", PatchLabel(first), PatchLabel(second)},
                       LineEnds::Of(files[0]),
                       firstFormat.encoding,
                       outputFormat};
    }
    // Recorded only once the run has succeeded, so Reload repeats the last run that gave a result.
    lastRun_ = {{ignoreOuter, ignoreEmbedded, ignoreCase}, {first, second}};
    predecessorName = "N/A";
    if (!batch) ReportResults();
    progress->ReportPercent(100);
    return true;
}

// Records the three names in the document and the dialog, then leaves the work to MergeFiles,
// which reads the names back from the document's fields.
bool CTolvaneDoc::RunMerge(bool batch, bool ignoreOuter, bool ignoreEmbedded, bool ignoreCase,
                           const std::string& predecessor, const std::string& first,
                           const std::string& second, ResultText text) {
    mergeDialog.predecessorName = predecessorName = predecessor;
    mergeDialog.firstName = firstName = first;
    mergeDialog.secondName = secondName = second;
    LoadedFile files[3];
    return MergeFiles(batch,
                      {{ignoreOuter, ignoreEmbedded, ignoreCase}, {predecessor, first, second}},
                      files, text);
}

// Merges the three versions held in one file with conflict markers. A caller that has already read
// the file passes it in read; with null it is read here. The versions are loaded from those bytes
// and go through MergeFiles like three separate files, in the order predecessor, first, second.
bool CTolvaneDoc::RunMarkedFile(bool batch, const KeySwitches& switches, const std::string& name,
                                const MarkedText* read, ResultText text) {
    MarkedText readNow;
    if (!read) {
        readNow = ReadMarkedFile(name);
        read = &readNow;
    }
    switch (read->found) {
        case MarkedText::Found::Markers:
            break;
        case MarkedText::Found::None:
            host_.ShowMessage("No conflict markers in " + name);
            return false;
        case MarkedText::Found::Malformed:
        case MarkedText::Found::Unreadable:
            host_.ShowMessage(read->problem);
            return false;
    }
    // The versions are named by the file and their labels.
    const std::vector<std::string>& labels = read->markers.labels;
    // The order matches labels and versions. For a file "a.txt", the label "mine" gives "a.txt
    // (mine)" and an empty label gives "a.txt" alone.
    std::string* shown[] = {&predecessorName, &firstName, &secondName};
    LoadedFile files[3];
    for (std::size_t k = 0; k < 3; ++k) {
        *shown[k] = labels[k].empty() ? name : name + " (" + labels[k] + ")";
        std::string message;
        if (!files[k].LoadBytes(read->versions[k], *shown[k], message)) {
            host_.ShowMessage(message);
            return false;
        }
    }
    // The run is recorded under the single file name, not the three shown names, so that Reload
    // comes back here through RunNamedFiles and reads the markers afresh.
    if (!MergeFiles(batch, {switches, {name}}, files, text)) return false;
    // Written back as the file is: its encoding and line ends, its labels, style and size.
    outputFormat = OutputFormat::Of(read->format);
    markers = read->markers;
    saveDialog.conflictStyle = markers.style;
    // Set after the merge because TakeResult resets it to -1. The output format above is replaced
    // at this point for the same reason: TakeMerge has just derived one from the three versions.
    markedBlocks_ = read->blocks;
    if (!batch) SetOutputFile(name);
    return true;
}

// The common part of a three-file merge and a marked-file merge. The caller must have set
// predecessorName, firstName and secondName, and files must have room for three in that order. The
// run record is passed separately since its names may differ from the shown ones.
bool CTolvaneDoc::MergeFiles(bool batch, const RunRecord& run, std::span<LoadedFile> files,
                             ResultText text) {
    WaitCursor wait(host_);
    std::unique_ptr<RunProgress> progress = StartProgress(batch, kMergeProgressCaption);
    progress->progressBase = 0;
    progress->progressSpan = 90;
    const ComparisonOptions comparison = options.WithSwitches(run.switches);
    // Both comparisons take the predecessor first, so their unchanged lines are its lines; it
    // is read once for both.
    const std::string names[] = {predecessorName, firstName, secondName};
    // commons[0] pairs the predecessor with the first file, commons[1] the predecessor with the
    // second. BuildMerge empties both as it goes.
    std::vector<MatchedLine> commons[2];
    std::string failure;
    const std::string what =
        "merge " + firstName + " and " + secondName + " from " + predecessorName;
    if (!Completed(Compare(batch, *progress, comparison, names, files, commons, failure), failure,
                   "Merge", what)) {
        return false;
    }

    ResultBuild build(batch ? text : ResultText::Kept);
    if (!Completed(BuildMerge(*progress, files[0], files[1], files[2], commons, build), failure,
                   "Merge", what))
        return false;
    if (!OneVersion(names, files, failure))
        return Completed(Outcome::Failed, failure, "Merge", what);
    TakeMerge(std::move(build), files[0], files[1], files[2]);
    lastRun_ = run;
    if (!batch) ReportResults();
    progress->ReportPercent(100);
    // Follows TakeMerge, which passes the modified state from before this merge on to the result;
    // setting the flag and marking the result unsaved then apply to the new lines.
    SetModifiedFlag();
    result_.MarkUnsaved();  // a merge result is unsaved work from the start
    return true;
}

// The number of names picks the kind of run: two for a diff, three for a merge with the
// predecessor first, one for a file with conflict markers. Any other number runs nothing and
// returns true.
bool CTolvaneDoc::RunNamedFiles(bool batch, const KeySwitches& switches,
                                const std::vector<std::string>& names, ResultText text) {
    const KeySwitches& s = switches;
    if (names.size() == 2) {
        return RunDiff(batch, s.ignoreOuterWhiteSpace, s.ignoreEmbeddedWhiteSpace, s.ignoreCase,
                       names[0], names[1], text);
    }
    if (names.size() == 3) {
        return RunMerge(batch, s.ignoreOuterWhiteSpace, s.ignoreEmbeddedWhiteSpace, s.ignoreCase,
                        names[0], names[1], names[2], text);
    }
    if (names.size() == 1) return RunMarkedFile(batch, switches, names[0], nullptr, text);
    return true;
}

// Replaces the document's result with a new run, after the user has had a chance to save. It
// returns false when folders were opened instead, when the question was not passed, or when the
// run itself did not succeed.
bool CTolvaneDoc::ReplaceWithRun(const KeySwitches& switches,
                                 const std::vector<std::string>& names) {
    // Folders are compared beside this result, which stays.
    if (host_.OpenFolders(names, switches)) return false;
    if (!SaveModified()) return false;
    // Still modified after the question: the user chose to discard the result.
    const bool discarded = IsModified();
    if (!RunNamedFiles(false, switches, names)) return false;
    // Only a diff needs this: merges of either kind set the modified flag themselves. It waits for
    // the run's success, so that after a failed run the old result still counts as modified.
    if (discarded && names.size() == 2) SetModifiedFlag(false);
    return true;
}

// Fills build without touching the document's result, so the caller can still refuse it
// afterwards. Memory running out is the one failure reported here.
CTolvaneDoc::Outcome CTolvaneDoc::BuildDiff(RunProgress& progress, const LoadedFile& first,
                                            const LoadedFile& second,
                                            const std::vector<MatchedLine>& common,
                                            ResultBuild& build) {
    progress.progressBase = 90;
    progress.progressSpan = 10;
    progress.ReportStatus("Displaying diffs");
    progress.ReportPercent(0);
    try {
        BuildDiffLines(first, second, common, build);
    } catch (const std::bad_alloc&) {
        return Outcome::OutOfMemory;
    }
    return Outcome::Done;
}

// Moves a finished build into the document and derives the formats from the files, which must
// still be loaded. A diff has no predecessor, so the format left by an earlier merge is cleared.
void CTolvaneDoc::TakeDiff(ResultBuild&& build, const LoadedFile& first, const LoadedFile& second) {
    TakeResult(std::move(build), false);
    predecessorFormat = {};
    firstFormat = first.Format();
    secondFormat = second.Format();
    // A comparison's new lines are the second file's; its old lines the first file's.
    outputFormat = OutputFormat::Of(secondFormat, firstFormat, firstFormat, secondFormat);
}

// Writes each edited file against the predecessor as a conditional text, then lets MergeBuilder
// walk the two texts together. As in BuildDiff, only build is filled. The matched lines in commons
// are used up and cannot serve again after the call.
CTolvaneDoc::Outcome CTolvaneDoc::BuildMerge(RunProgress& progress, const LoadedFile& predecessor,
                                             const LoadedFile& first, const LoadedFile& second,
                                             std::span<std::vector<MatchedLine>> commons,
                                             ResultBuild& build) {
    progress.ReportStatus("Displaying merged text");
    progress.progressBase = 90;
    progress.progressSpan = 10;
    progress.ReportPercent(0);
    try {
        ConditionalLines texts[2];
        const LoadedFile* edited[] = {&first, &second};
        // Each part writes only its own texts[k] and frees only its own commons[k]; the
        // predecessor is shared and only read. Freeing the matched lines as soon as their text is
        // written keeps memory use down before the merge starts.
        RunParts(2, [&](unsigned k) {
            WriteConditionalLines(predecessor, *edited[k], commons[k], texts[k]);
            ReleaseMemory(commons[k]);
        });
        // The three files are read in order: their text behind the walk can go from memory
        // where they are mapped.
        ConditionalLines::Behind behindA(texts[0]), behindB(texts[1]);
        MergeBuilder(build, texts[0], texts[1]).Build([&](std::size_t a, std::size_t b) {
            predecessor.ForgetTextBefore(std::min(behindA.LinesOf(a, 0), behindB.LinesOf(b, 0)));
            first.ForgetTextBefore(behindA.LinesOf(a, 1));
            second.ForgetTextBefore(behindB.LinesOf(b, 1));
        });
    } catch (const std::bad_alloc&) {
        return Outcome::OutOfMemory;
    }
    return Outcome::Done;
}

void CTolvaneDoc::TakeMerge(ResultBuild&& build, const LoadedFile& predecessor,
                            const LoadedFile& first, const LoadedFile& second) {
    TakeResult(std::move(build), true);
    predecessorFormat = predecessor.Format();
    firstFormat = first.Format();
    secondFormat = second.Format();
    // The output stands for the first file, unless only the second changed how it is written.
    const bool firstKept = firstFormat.encoding == predecessorFormat.encoding &&
                           firstFormat.OwnEnd() == predecessorFormat.OwnEnd();
    // If the predecessor and the first file are both UTF-8 with equal line ends and the second is
    // UTF-16, the second file's format is chosen. Once the first file differs from the predecessor
    // in either respect, its own format wins, whatever the second did.
    outputFormat = OutputFormat::Of(firstKept ? secondFormat : firstFormat, predecessorFormat,
                                    firstFormat, secondFormat);
}

// Diffs two loaded files without dialogs, messages or a progress window. The names and the last
// run stay as they were, and false means the document's result was not replaced.
bool CTolvaneDoc::BuildDiffResult(const ComparisonOptions& run, const LoadedFile& first,
                                  const LoadedFile& second) {
    RunProgress batch;
    const LoadedFile* files[] = {&first, &second};
    std::vector<MatchedLine> common[1];
    ResultBuild build;
    if (CompareLoaded(batch, run, files, common) != Outcome::Done ||
        BuildDiff(batch, first, second, common[0], build) != Outcome::Done)
        return false;
    TakeDiff(std::move(build), first, second);
    return true;
}

bool CTolvaneDoc::BuildMergeResult(const ComparisonOptions& run, const LoadedFile& predecessor,
                                   const LoadedFile& first, const LoadedFile& second) {
    RunProgress batch;
    const LoadedFile* files[] = {&predecessor, &first, &second};
    std::vector<MatchedLine> commons[2];
    ResultBuild build;
    if (CompareLoaded(batch, run, files, commons) != Outcome::Done ||
        BuildMerge(batch, predecessor, first, second, commons, build) != Outcome::Done)
        return false;
    TakeMerge(std::move(build), predecessor, first, second);
    return true;
}

// The shared end of TakeDiff and TakeMerge. The block count and patch sides describe the result
// being replaced, so they are dropped here; a run that has new values must set them after this
// call.
void CTolvaneDoc::TakeResult(ResultBuild&& build, bool withConflicts) {
    result_.Rebuild(std::move(build), withConflicts, !IsModified());
    markedBlocks_ = -1;
    patchSides_ = {};
}

// Starts an empty result for AppendResultLine to fill line by line. Whether it can hold conflicts
// follows from whether the document currently stands for a merge.
void CTolvaneDoc::StartResult() {
    result_.Rebuild(ResultBuild(), IsMerge(), !IsModified());
    patchSides_ = {};
}

void CTolvaneDoc::AppendResultLine(std::uint8_t attribute, std::string_view text, LineEnd end) {
    result_.Append(attribute, text, end, !IsModified());
}

// A batch run gets a plain RunProgress with no window. Otherwise the host supplies one, and it is
// marked active only if its window could be created; if not, the object is still returned and the
// run goes on without it.
std::unique_ptr<RunProgress> CTolvaneDoc::StartProgress(bool batch, int captionId) {
    if (batch) return std::make_unique<RunProgress>();
    std::unique_ptr<RunProgress> progress = host_.MakeProgress(captionId);
    if (progress->Create()) {
        progress->active = true;
        progress->SetRange(0, 100);
        progress->SetStep(1);
    }
    return progress;
}

// Returns a message about the first name that does not exist, or an empty string. With three names
// the predecessor is checked last, after the first and second files. Fewer than two names are not
// checked here: a single marked file is reported on when RunMarkedFile reads it.
std::string CTolvaneDoc::FirstMissing(const std::vector<std::string>& names) {
    // Two names: first and second; three: predecessor, first and second.
    const std::size_t first = names.size() == 3 ? 1 : 0;
    if (names.size() < 2) return "";
    if (!PathExists(names[first])) return "First file name (" + names[first] + ") does not exist";
    if (!PathExists(names[first + 1]))
        return "Second file name (" + names[first + 1] + ") does not exist";
    if (first == 1 && !PathExists(names[0]))
        return "Predecessor file name (" + names[0] + ") does not exist";
    return "";
}

void CTolvaneDoc::OnDiff() {
    if (!host_.EndBlockEdit()) return;
    // A missing file shows its message and brings the dialog back with the state it had. The loop
    // ends when the dialog is dismissed or after one run has been tried, whatever its outcome.
    while (host_.RunDiffFilesDialog(diffDialog)) {
        const DiffFilesState& d = diffDialog;
        const std::vector<std::string> names = {d.firstName, d.secondName};
        if (const std::string missing = FirstMissing(names); !missing.empty()) {
            host_.ShowMessage(missing);
            continue;
        }
        ReplaceWithRun(d.switches, names);
        return;
    }
}

void CTolvaneDoc::OnMerge() {
    if (!host_.EndBlockEdit()) return;
    while (host_.RunMergeFilesDialog(mergeDialog)) {
        const MergeFilesState& m = mergeDialog;
        const std::vector<std::string> names = {m.predecessorName, m.firstName, m.secondName};
        if (const std::string missing = FirstMissing(names); !missing.empty()) {
            host_.ShowMessage(missing);
            continue;
        }
        ReplaceWithRun(m.switches, names);
        return;
    }
}

bool CTolvaneDoc::Reload() {
    if (lastRun_.Empty()) return false;
    // A copy: the run records itself anew.
    const RunRecord run = lastRun_;
    return ReplaceWithRun(run.switches, run.names);
}

// Unlike Reload, this checks the names first, so the caller can tell a missing file from a run
// that did not take place. NotRun covers each case in which ReplaceWithRun returns false,
// including folders being opened instead.
CTolvaneDoc::RunAgainOutcome CTolvaneDoc::RunAgain(const RunRecord& run) {
    if (const std::string missing = FirstMissing(run.names); !missing.empty()) {
        host_.ShowMessage(missing);
        return RunAgainOutcome::Missing;
    }
    return ReplaceWithRun(run.switches, run.names) ? RunAgainOutcome::Ran : RunAgainOutcome::NotRun;
}

void CTolvaneDoc::ReportResults() {
    host_.UpdateResultsBar(predecessorName, firstName, secondName, CountText(DifferenceCount()),
                           CountText(ConflictCount()), CountText(LineCount()));
    host_.UpdateAllViews(HINT_NEW_RESULT);
}

// The default font's name only switches the custom font off; the size is ignored and the stored
// name stays. For another name the old font is released before the new one is created, and if the
// host gives none, customFont stays false, so GetFont reports no custom font.
void CTolvaneDoc::SetFont(const std::string& name, int size) {
    if (name == kDefaultFontName) {
        customFont = false;
        return;
    }
    fontName = name;
    fontSize = size;
    displayFont.reset();
    displayFont = host_.CreateDisplayFont(fontName, fontSize);
    customFont = displayFont != nullptr;
    if (!customFont) host_.ShowMessage("Unable to set selected font");
}

// Leaves name and size untouched when it returns false.
bool CTolvaneDoc::GetFont(std::string& name, int& size) const {
    if (!customFont) return false;
    name = fontName;
    size = fontSize;
    return true;
}

void CTolvaneDoc::SetPathName(const std::string& pathName) {
    pathName_ = pathName;
    host_.PathNameChanged(pathName_);
}

}  // namespace tolvane
