/*
 * Decides what one start of the program becomes and returns its exit code. Requests for the usage
 * or the version are answered first, before any settings are read; a line without a batch request
 * then goes to the window if there is a display. What remains reads the settings, checks the
 * command line against a new document and runs the batch on that document.
 */
#include "app/StartUp.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "app/BatchRun.h"
#include "app/ConsoleHost.h"
#include "app/MemoryTuning.h"
#include "app/Usage.h"

namespace tolvane {
namespace {

int Print(const std::string& text, ConsoleHost& console) {
    // Output is buffered, so a full disk may show only at the flush; without it the start could
    // return 0 for text that was lost.
    if (std::fputs(text.c_str(), stdout) < 0 || std::fflush(stdout) != 0) {
        console.ShowMessage(std::string("Unable to write to standard output (") +
                            std::strerror(errno) + ")");
        return kFailureExitCode;
    }
    return 0;
}

}  // namespace

int StartUp(int& argc, char** argv, WindowStart startWindow) {
    TuneMemoryForRuns();
    const std::vector<std::string> tokens(argv + 1, argv + argc);
    ConsoleHost console;
    const StandingRequests requests = FindStandingRequests(tokens);
    if (requests.info == StandingRequests::Info::Usage) return Print(UsageText(), console);
    if (requests.info == StandingRequests::Info::Version) return Print(VersionText(), console);
    if (!requests.batch && DisplayAvailable()) {
        if (startWindow) return startWindow(argc, argv);
        console.ShowMessage("the windowed program is not built");
        return kFailureExitCode;
    }
    const SettingsFile settings(SettingsFile::DefaultPath());
    if (!ReportSettingsOutcome(settings, console)) return kFailureExitCode;
    // The document that supplies the stored switches; a batch run goes on with it.
    std::unique_ptr<CTolvaneDoc> doc = CreateDocument(console, settings);
    CommandLineOptions options;
    const std::string error = PrepareCommandLine(tokens, *doc, options);
    if (!error.empty()) {
        console.ShowMessage(error);
        return kFailureExitCode;
    }
    // Tested after the command line is read, so a mistake there is reported ahead of the missing
    // display.
    if (!options.batch) {
        console.ShowMessage("no display to open a window on; use -n for a batch run");
        return kFailureExitCode;
    }
    return RunBatch(*doc, options, settings);
}

}  // namespace tolvane
