// The program's entry: a command line with "-n" runs in batch and ends with its count; any
// other start opens the window, where a display allows one.
#include <csignal>
#include <string>
#include <vector>

#include "app/BatchRun.h"
#include "app/ConsoleHost.h"
#ifdef TOLVANE_WITH_GUI
#include "ui/WindowedStartup.h"
#endif

int main(int argc, char** argv) {
    using namespace tolvane;
    // A closed pipe must surface as a failed write, not end the process silently; so must a
    // file-size limit.
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGXFSZ, SIG_IGN);
    const std::vector<std::string> tokens(argv + 1, argv + argc);
    const SettingsFile settings(SettingsFile::DefaultPath());
    ConsoleHost console;
    // The document that supplies the stored switches; a batch run goes on with it.
    std::unique_ptr<CTolvaneDoc> doc = CreateDocument(console, settings);
    CommandLineOptions options;
    const std::string error = tokens.empty() ? "" : PrepareCommandLine(tokens, *doc, options);
    const bool windowed = !options.batch && DisplayAvailable();
    if (!windowed) {
        if (!error.empty()) {
            console.ShowMessage(error);
            return kFailureExitCode;
        }
        if (options.batch) return RunBatch(*doc, options);
#ifdef TOLVANE_WITH_GUI
        console.ShowMessage("no display to open a window on; use -n for a batch run");
#else
        console.ShowMessage("the windowed program is not built");
#endif
        return kFailureExitCode;
    }
#ifdef TOLVANE_WITH_GUI
    doc.reset();
    return RunWindowed(argc, argv, settings, options, error);
#else
    if (!error.empty()) {
        console.ShowMessage(error);
        return kFailureExitCode;
    }
    console.ShowMessage("the windowed program is not built");
    return kFailureExitCode;
#endif
}
