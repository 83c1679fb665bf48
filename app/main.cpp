// The program's entry: a command line with "-n" runs in batch and ends with its count; any
// other start opens the window.
#include <csignal>
#include <string>
#include <vector>

#include "app/BatchRun.h"
#include "app/ConsoleHost.h"

int main(int argc, char** argv) {
    using namespace tolvane;
    // A closed pipe must surface as a failed write, not end the process silently.
    std::signal(SIGPIPE, SIG_IGN);
    const std::vector<std::string> tokens(argv + 1, argv + argc);
    const SettingsFile settings(SettingsFile::DefaultPath());
    ConsoleHost console;
    std::unique_ptr<CTolvaneDoc> doc = CreateDocument(console, settings);
    CommandLineOptions options;
    if (!tokens.empty() && !PrepareCommandLine(tokens, *doc, console, options))
        return kFailureExitCode;
    if (options.batch) return RunBatch(*doc, options);
    console.ShowMessage("the windowed program is not built yet");
    return kFailureExitCode;
}
