#include "document/CTolvaneDoc.h"

#include "document/MergeBuilder.h"
#include "document/PathExists.h"
#include "document/ResultLine.h"
#include "engine/CompareFiles.h"

namespace tolvane {
namespace {

constexpr const char* kDefaultFontName = "(default)";

// Shows the busy pointer for the life of a run, whatever its outcome.
class WaitCursor {
public:
    explicit WaitCursor(DocumentHost& host) : host_(host) { host_.BeginWaitCursor(); }
    ~WaitCursor() { host_.EndWaitCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    DocumentHost& host_;
};

}  // namespace

std::string CountText(std::int32_t count) {
    return count < 0 ? "N/A" : std::to_string(count);
}

CTolvaneDoc::CTolvaneDoc(DocumentHost& host, const DocumentSettings& settings)
    : colors(DefaultColors(false)), host_(host) {
    if (!settings.fontName.empty()) SetFont(settings.fontName, settings.fontSize);
    tabSpacing = settings.tabSpacing;
    tempDir = settings.tempDir;
    windowHeight = settings.windowHeight;
    windowWidth = settings.windowWidth;
    options = settings.options;
    diffDialog.ignoreOuterWhiteSpace = mergeDialog.ignoreOuterWhiteSpace =
        options.ignoreOuterWhiteSpace;
    diffDialog.ignoreEmbeddedWhiteSpace = mergeDialog.ignoreEmbeddedWhiteSpace =
        options.ignoreEmbeddedWhiteSpace;
    diffDialog.ignoreCase = mergeDialog.ignoreCase = options.ignoreCase;
}

bool CTolvaneDoc::RunDiff(bool batch, bool ignoreOuter, bool ignoreEmbedded, bool ignoreCase,
                          const std::string& first, const std::string& second) {
    diffDialog.firstName = firstName = first;
    diffDialog.secondName = secondName = second;
    WaitCursor wait(host_);
    TextStore conditionalText;
    std::unique_ptr<RunProgress> progress = StartProgress(batch, kDiffProgressCaption);
    progress->progressBase = 0;
    progress->progressSpan = 90;
    const ComparisonOptions run = options.WithSwitches({ignoreOuter, ignoreEmbedded, ignoreCase});
    std::string failure;
    if (!CompareFiles(first, second, conditionalText, run, *progress, failure)) {
        host_.ShowMessage(failure);
        host_.ShowMessage("Diff failed");
        return false;
    }
    if (progress->CancelRequested()) {
        host_.ShowMessage("Diff Cancelled");
        return false;
    }

    progress->progressBase = 90;
    progress->progressSpan = 10;
    progress->ReportStatus("Displaying diffs");
    progress->ReportPercent(0);
    BuildDiffResult(conditionalText);
    predecessorName = "N/A";
    conflictCount = -1;
    if (!batch) ReportResults();
    progress->ReportPercent(100);
    return true;
}

bool CTolvaneDoc::RunMerge(bool batch, bool ignoreOuter, bool ignoreEmbedded, bool ignoreCase,
                           const std::string& predecessor, const std::string& first,
                           const std::string& second) {
    mergeDialog.predecessorName = predecessorName = predecessor;
    mergeDialog.firstName = firstName = first;
    mergeDialog.secondName = secondName = second;
    WaitCursor wait(host_);
    TextStore firstText;
    TextStore secondText;
    std::unique_ptr<RunProgress> progress = StartProgress(batch, kMergeProgressCaption);
    const ComparisonOptions run = options.WithSwitches({ignoreOuter, ignoreEmbedded, ignoreCase});
    // Both comparisons take the predecessor first, so their unchanged lines are its lines.
    struct Comparison {
        const std::string& edited;
        TextStore& text;
        int base;
    };
    for (const Comparison& c :
         {Comparison{first, firstText, 0}, Comparison{second, secondText, 45}}) {
        progress->progressBase = c.base;
        progress->progressSpan = 45;
        std::string failure;
        if (!CompareFiles(predecessor, c.edited, c.text, run, *progress, failure)) {
            host_.ShowMessage(failure);
            host_.ShowMessage("Merge failed");
            return false;
        }
        if (progress->CancelRequested()) {
            host_.ShowMessage("Merge Cancelled");
            return false;
        }
    }
    progress->ReportStatus("Displaying merged text");
    progress->progressBase = 90;
    progress->progressSpan = 10;
    progress->ReportPercent(0);
    BuildMergeResult(firstText, secondText);
    if (!batch) ReportResults();
    progress->ReportPercent(100);
    SetModifiedFlag();
    return true;
}

bool CTolvaneDoc::RunNamedFiles(bool batch, const KeySwitches& switches,
                                const std::vector<std::string>& names) {
    const KeySwitches& s = switches;
    if (names.size() == 2) {
        return RunDiff(batch, s.ignoreOuterWhiteSpace, s.ignoreEmbeddedWhiteSpace, s.ignoreCase,
                       names[0], names[1]);
    }
    if (names.size() == 3) {
        return RunMerge(batch, s.ignoreOuterWhiteSpace, s.ignoreEmbeddedWhiteSpace, s.ignoreCase,
                        names[0], names[1], names[2]);
    }
    return true;
}

bool CTolvaneDoc::BuildMergeResult(TextStore& firstText, TextStore& secondText) {
    MergeBuilder(*this, firstText, secondText).Build();
    return true;
}

void CTolvaneDoc::StartResult() {
    index_.LinesChanged();
    lastKind_ = MakeAttribute(LineKind::Common);
    inConflict = false;
    resultLines.Clear();
    lineCount = 0;
    differenceCount = 0;
}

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

void CTolvaneDoc::OnDiff() {
    while (host_.RunDiffFilesDialog(diffDialog)) {
        const DiffFilesState& d = diffDialog;
        if (!PathExists(d.firstName)) {
            host_.ShowMessage("First file name (" + d.firstName + ") does not exist");
        } else if (!PathExists(d.secondName)) {
            host_.ShowMessage("Second file name (" + d.secondName + ") does not exist");
        } else {
            RunDiff(false, d.ignoreOuterWhiteSpace, d.ignoreEmbeddedWhiteSpace, d.ignoreCase,
                    d.firstName, d.secondName);
            return;
        }
    }
}

void CTolvaneDoc::OnMerge() {
    while (host_.RunMergeFilesDialog(mergeDialog)) {
        const MergeFilesState& m = mergeDialog;
        if (!PathExists(m.firstName)) {
            host_.ShowMessage("First file name (" + m.firstName + ") does not exist");
        } else if (!PathExists(m.secondName)) {
            host_.ShowMessage("Second file name (" + m.secondName + ") does not exist");
        } else if (!PathExists(m.predecessorName)) {
            host_.ShowMessage("Predecessor file name (" + m.predecessorName + ") does not exist");
        } else {
            // Copies: the run writes the names back into the dialog's fields.
            const MergeFilesState chosen = m;
            RunMerge(false, chosen.ignoreOuterWhiteSpace, chosen.ignoreEmbeddedWhiteSpace,
                     chosen.ignoreCase, chosen.predecessorName, chosen.firstName,
                     chosen.secondName);
            return;
        }
    }
}

void CTolvaneDoc::ReportResults() {
    host_.UpdateResultsBar(predecessorName, firstName, secondName, CountText(differenceCount),
                           CountText(conflictCount), CountText(lineCount));
    host_.UpdateAllViews(HINT_NEW_RESULT);
}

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
