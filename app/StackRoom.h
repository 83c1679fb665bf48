// StackRoom: room on the stack for a run, whatever stack limit the caller set. A limit as tight as
// the one GNU diff runs with (16 KiB) leaves too little for reading files and starting threads, and
// threads started under it would get stacks of that size too. Under such a limit the program's work
// runs on a thread with a stack of the ordinary size, and so do the threads a run starts.
#pragma once

namespace tolvane {

// Returns body(argc, argv), run on a thread of its own when the stack limit is below the ordinary
// size and on the calling thread otherwise.
int RunWithStackRoom(int (*body)(int& argc, char** argv), int& argc, char** argv);

// Gives the threads started from now on stacks of the ordinary size when the limit is below it.
void GiveThreadsStackRoom();

}  // namespace tolvane
