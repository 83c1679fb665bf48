// The program's entry. A batch run is done here, without the libraries a window needs; a start
// that opens the window hands over to the window program.
#include "app/StartUp.h"
#include "app/WindowProgram.h"

int main(int argc, char** argv) {
#ifdef TOLVANE_WITH_GUI
    return tolvane::StartUp(argc, argv, tolvane::ExecWindowProgram);
#else
    return tolvane::StartUp(argc, argv, nullptr);
#endif
}
