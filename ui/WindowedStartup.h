// The windowed program's start-up: the application, the one document with its main window and
// view, the run that the command line names, dropped files, and the window's size from the
// settings; then the event loop.
#pragma once

#include <string>

#include "app/CommandLine.h"
#include "app/SettingsFile.h"

namespace tolvane {

// Returns the process's exit code. A command-line error (error not empty) is shown in a message
// box and ends the program with 127 before any window exists.
int RunWindowed(int& argc, char** argv, const SettingsFile& settings,
                const CommandLineOptions& options, const std::string& error);

}  // namespace tolvane
