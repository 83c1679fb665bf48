// WindowProgram: the windowed part of the program is an executable of its own, so that a batch
// run loads none of the libraries a window needs. It stands beside this program in the build
// folder and in the folder for helper programs once installed.
#pragma once

#include <functional>
#include <string>

#include "app/CommandLineOptions.h"

namespace tolvane {

// The window program's exit code once its window has closed, for git's merge tool to trust: a
// merge that the command line gave an output file (a file with conflict markers is its own)
// exits 0 when its last save there left no conflict open, and 1 when it was not saved there or
// was saved with conflicts (between markers, or joined as shown). Anything else exits 0.
// savedResolved tells whether the last save to a file left no conflict open.
int WindowExitCode(const CommandLineOptions& options,
                   const std::function<bool(const std::string&)>& savedResolved);

// Puts the window program in this process's place with the same arguments, so standard input
// and every inherited descriptor (a "<(...)" name among them) stay as they are. Returns 127,
// after saying why, only when it cannot be started; when it is nowhere, the message names the
// package it comes in.
int ExecWindowProgram(int& argc, char** argv);

}  // namespace tolvane
