// ProcessSignals: what the programs do with signals, set once at their start. A closed pipe and a
// file-size limit surface as failed writes rather than ending the process silently. Every other
// signal whose default ends the process, and that the caller has not set aside (nohup), first
// removes the temporary file of a save under way, so that the target stays as it was; only
// SIGKILL can leave one behind. A read past the end of a mapped input that shrank ends the run
// with a message that names the file and exit code 127.
#pragma once

namespace tolvane {

void InstallProcessSignals();

}  // namespace tolvane
