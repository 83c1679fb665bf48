// StartUp: what every start of the program does before anything else. The usage and the version
// are printed wherever they are asked for; a line with "-n" anywhere runs in batch, its errors
// said on standard error; any other line goes to the window when a display allows one.
#pragma once

namespace tolvane {

// Opens the window on the command line and returns the process's exit code.
using WindowStart = int (*)(int& argc, char** argv);

// Returns the process's exit code. startWindow is null where no window is built.
int StartUp(int& argc, char** argv, WindowStart startWindow);

}  // namespace tolvane
