// The window program's entry, which the program's own entry hands over to with the same command
// line. Started by itself it behaves as the program does, batch runs included.
#include <string>
#include <vector>

#include "app/BatchRun.h"
#include "app/ConsoleHost.h"
#include "app/ProcessSignals.h"
#include "app/StackRoom.h"
#include "app/StandardDescriptors.h"
#include "app/StartUp.h"
#include "ui/WindowedStartup.h"

namespace {

int OpenWindow(int& argc, char** argv) {
    using namespace tolvane;
    const SettingsFile settings(SettingsFile::DefaultPath());
    ConsoleHost console;
    if (!ReportSettingsOutcome(settings, console)) return kFailureExitCode;
    CommandLineOptions options;
    const std::string error = PrepareCommandLine(std::vector<std::string>(argv + 1, argv + argc),
                                                 *CreateDocument(console, settings), options);
    return RunWindowed(argc, argv, settings, options, error);
}

}  // namespace

int main(int argc, char** argv) {
    tolvane::OpenClosedStandardDescriptors();
    tolvane::InstallProcessSignals();
    // The window stays on the main thread, as the toolkit wants it; a run's threads get room.
    tolvane::GiveThreadsStackRoom();
    return tolvane::StartUp(argc, argv, OpenWindow);
}
