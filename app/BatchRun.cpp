/*
 * Takes start-up from stored settings and tokens to an exit code. A document made from the
 * settings supplies the default switches for the scan, and RunBatch then sends folders to
 * RunFolderBatch and runs files through the document itself. PrepareCommandLine has to come before
 * RunBatch, which relies on its checks and on the marked file it may have read.
 */
#include "app/BatchRun.h"

#include <algorithm>
#include <cstdlib>

#include "app/BatchRunFolders.h"
#include "app/SettingsStore.h"
#include "document/PathExists.h"

namespace tolvane {

bool ReportSettingsOutcome(const SettingsFile& settings, DocumentHost& host) {
    if (settings.Outcome() == SettingsFile::ReadOutcome::Read) return true;
    host.ShowMessage(settings.OutcomeMessage());
    return settings.Outcome() != SettingsFile::ReadOutcome::OutOfMemory;
}

std::unique_ptr<CTolvaneDoc> CreateDocument(DocumentHost& host, const SettingsFile& settings) {
    return std::make_unique<CTolvaneDoc>(host, ReadDocumentSettings(settings));
}

std::string PrepareCommandLine(const std::vector<std::string>& tokens, const CTolvaneDoc& defaults,
                               CommandLineOptions& options) {
    std::string error = ParseCommandLine(tokens, defaults.options.switches, options);
    // A single name that does not exist leaves markedFile null, and CheckCommandLine then answers
    // with its too-few-names message.
    if (error.empty() && options.fileNames.size() == 1 && PathExists(options.fileNames.front()))
        options.markedFile =
            std::make_shared<MarkedText>(ReadMarkedFile(options.fileNames.front()));
    if (error.empty()) error = CheckCommandLine(options, PathExists);
    return error;
}

void GiveMarkerOptions(CTolvaneDoc& doc, const CommandLineOptions& options) {
    // A label given stands for its file's; the others keep theirs.
    std::vector<std::string>& labels = doc.markers.labels;
    // The list only grows, so the copy has room: two labels over an empty list make it two long,
    // and one label over three replaces just the first.
    if (labels.size() < options.labels.size()) labels.resize(options.labels.size());
    std::copy(options.labels.begin(), options.labels.end(), labels.begin());
    if (options.conflictStyle)
        doc.markers.style = doc.saveDialog.conflictStyle = *options.conflictStyle;
    if (options.markerSize) doc.markers.size = *options.markerSize;
}

bool DisplayAvailable() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        const char* value = std::getenv(name);
        // A variable set to an empty string counts as not set.
        if (value && *value) return true;
    }
    return false;
}

int RunBatch(CTolvaneDoc& doc, const CommandLineOptions& options, const SettingsFile& settings) {
    bool folders = false;
    std::string message;
    if (!NamesFolders(options.fileNames, folders, message)) {
        doc.Host().ShowMessage(message);
        return kFailureExitCode;
    }
    doc.unifiedContext = options.unifiedContext;
    if (folders) return RunFolderBatch(doc, options, ReadLeftOutFolders(settings), stdout);
    // A failed run leaves an empty result, which must not replace an existing output file.
    // Without an output the exit code is all a run gives: its result is only counted.
    const ResultText text = options.outputFile ? ResultText::Kept : ResultText::Counted;
    const bool ran = options.markedFile
                         ? doc.RunMarkedFile(true, options.switches, options.fileNames.front(),
                                             options.markedFile.get(), text)
                         : doc.RunNamedFiles(true, options.switches, options.fileNames, text);
    if (!ran) return kFailureExitCode;
    // This follows the run, because the given values have to override those the result brought
    // with it.
    GiveMarkerOptions(doc, options);
    if (options.outputFile &&
        !doc.WriteOutput(*options.outputFile, options.outputMode, options.symbol.value_or(""))) {
        return kFailureExitCode;
    }
    // 800 differences exit as 126, which keeps 127 free to mean failure.
    return std::clamp<int>(doc.ResultCount(), 0, kMaxCountExitCode);
}

}  // namespace tolvane
