// The windowed program's start-up: the application, the main window with its first tab, the run
// that the command line names (in that tab), dropped files, and the window's size from the
// settings; then the event loop.
#pragma once

#include <string>

class QSize;
class QWidget;

#include "app/CommandLine.h"
#include "app/SettingsFile.h"

namespace tolvane {

class CMainFrame;
class CTolvaneDoc;

// Gives the main window its first size: the size asked for, as far as the screen has room for it.
void PlaceFirst(QWidget& frame, const QSize& asked);

// Returns the process's exit code (WindowExitCode once the window has closed). A command-line
// error (error not empty) is shown in a message box and ends the program with 127 before any
// window exists.
int RunWindowed(int& argc, char** argv, const SettingsFile& settings,
                const CommandLineOptions& options, const std::string& error);

// The error a window reports for a command line that PrepareCommandLine answered with error:
// one file name is none, since a desktop's "Open With" gives one; the checks after it still
// hold.
std::string WindowedCommandLineError(const CommandLineOptions& options, const std::string& error);

// Opens what a checked command line names in the window frame shows: the comparison or merge of
// its files; one file with conflict markers as the merge of the versions it holds, saved back to
// it; or with one other file, once the event loop runs, the Diff dialog with that file as the
// first. A later Save writes to its output file, when it names one.
void OpenCommandLineFiles(CMainFrame& frame, CTolvaneDoc& doc, const CommandLineOptions& options);

}  // namespace tolvane
