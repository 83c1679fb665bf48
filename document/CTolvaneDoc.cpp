#include "document/CTolvaneDoc.h"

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

std::string CountText(std::int32_t count) { return count < 0 ? "N/A" : std::to_string(count); }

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
    std::unique_ptr<RunProgress> progress =
        batch ? std::make_unique<RunProgress>() : host_.MakeProgress(kDiffProgressCaption);
    if (!batch && progress->Create()) {
        progress->active = true;
        progress->SetRange(0, 100);
        progress->SetStep(1);
    }

    progress->progressBase = 0;
    progress->progressSpan = 90;
    ComparisonOptions run = options;
    run.ignoreOuterWhiteSpace = ignoreOuter;
    run.ignoreEmbeddedWhiteSpace = ignoreEmbedded;
    run.ignoreCase = ignoreCase;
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
