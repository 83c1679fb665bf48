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
    if (error.empty()) error = CheckCommandLine(options, PathExists);
    return error;
}

bool DisplayAvailable() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        const char* value = std::getenv(name);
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
    if (!doc.RunNamedFiles(true, options.switches, options.fileNames, text))
        return kFailureExitCode;
    doc.markers = options.markers;
    if (options.outputFile &&
        !doc.WriteOutput(*options.outputFile, options.outputMode, options.symbol.value_or(""))) {
        return kFailureExitCode;
    }
    return std::clamp<int>(doc.ResultCount(), 0, kMaxCountExitCode);
}

}  // namespace tolvane
