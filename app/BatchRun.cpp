#include "app/BatchRun.h"

#include <algorithm>
#include <cstdlib>

#include "app/SettingsStore.h"
#include "document/PathExists.h"

namespace tolvane {

std::unique_ptr<CTolvaneDoc> CreateDocument(DocumentHost& host, const SettingsFile& settings) {
    return std::make_unique<CTolvaneDoc>(host, ReadDocumentSettings(settings));
}

std::string PrepareCommandLine(const std::vector<std::string>& tokens, const CTolvaneDoc& defaults,
                               CommandLineOptions& options) {
    const KeySwitches stored{defaults.options.ignoreOuterWhiteSpace,
                             defaults.options.ignoreEmbeddedWhiteSpace,
                             defaults.options.ignoreCase};
    std::string error = ParseCommandLine(tokens, stored, options);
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

int RunBatch(CTolvaneDoc& doc, const CommandLineOptions& options) {
    const std::vector<std::string>& names = options.fileNames;
    int count = 0;
    bool ran = true;
    if (names.size() == 2) {
        ran = doc.RunDiff(true, options.ignoreOuterWhiteSpace, options.ignoreEmbeddedWhiteSpace,
                          options.ignoreCase, names[0], names[1]);
        count = doc.differenceCount;
    } else if (names.size() == 3) {
        ran = doc.RunMerge(true, options.ignoreOuterWhiteSpace, options.ignoreEmbeddedWhiteSpace,
                           options.ignoreCase, names[0], names[1], names[2]);
        count = doc.conflictCount;
    }
    // A failed run leaves an empty result, which must not replace an existing output file.
    if (!ran) return kFailureExitCode;
    if (options.outputFile &&
        !doc.WriteOutput(*options.outputFile, options.outputMode, options.symbol.value_or(""))) {
        return kFailureExitCode;
    }
    return std::clamp(count, 0, kMaxCountExitCode);
}

}  // namespace tolvane
