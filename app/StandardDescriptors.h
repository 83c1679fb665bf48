// StandardDescriptors: descriptors 0, 1 and 2 are open before the program does anything else.
// Started with one of them closed, the program would hand its number to the next file it opens,
// and a message meant for standard error would be written over the start of an output file.
#pragma once

namespace tolvane {

// Opens each closed standard descriptor on /dev/null, the other way round from its use (standard
// input for writing, the two outputs for reading), so that the program's own reads and writes
// through it still fail as they would have on the closed descriptor. Ends the process with 127
// when one cannot be opened.
void OpenClosedStandardDescriptors();

}  // namespace tolvane
