// The program's entry. A batch run is done here, without the libraries a window needs; a start
// that opens the window hands over to the window program.
#include "app/ProcessSignals.h"
#include "app/StackRoom.h"
#include "app/StandardDescriptors.h"
#include "app/StartUp.h"
#include "app/WindowProgram.h"

namespace {

int Start(int& argc, char** argv) {
#ifdef TOLVANE_WITH_GUI
    return tolvane::StartUp(argc, argv, tolvane::ExecWindowProgram);
#else
    return tolvane::StartUp(argc, argv, nullptr);
#endif
}

}  // namespace

int main(int argc, char** argv) {
    tolvane::OpenClosedStandardDescriptors();
    tolvane::InstallProcessSignals();
    return tolvane::RunWithStackRoom(Start, argc, argv);
}
