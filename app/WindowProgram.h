// WindowProgram: the windowed part of the program is an executable of its own, so that a batch
// run loads none of the libraries a window needs. It stands beside this program in the build
// folder and in the folder for helper programs once installed.
#pragma once

namespace tolvane {

// Puts the window program in this process's place with the same arguments, so standard input
// and every inherited descriptor (a "<(...)" name among them) stay as they are. Returns 127,
// after saying why, only when it cannot be started; when it is nowhere, the message names the
// package it comes in.
int ExecWindowProgram(int& argc, char** argv);

}  // namespace tolvane
