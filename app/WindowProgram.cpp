#include "app/WindowProgram.h"

#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <string>

#include "app/BatchRun.h"
#include "app/ConsoleHost.h"

namespace tolvane {
namespace {

constexpr const char* kWindowProgram = "tolvane-window";

// The folder of the running executable, or "" when the system does not say.
std::string OwnFolder() {
    char path[PATH_MAX];
    const ssize_t size = ::readlink("/proc/self/exe", path, sizeof path - 1);
    if (size <= 0) return "";
    const std::string exe(path, static_cast<std::size_t>(size));
    return exe.substr(0, exe.rfind('/'));
}

}  // namespace

int WindowExitCode(const CommandLineOptions& options,
                   const std::function<bool(const std::string&)>& savedResolved) {
    const bool marked =
        options.markedFile && options.markedFile->found == MarkedText::Found::Markers;
    if (options.fileNames.size() != 3 && !marked) return 0;
    const std::string output = options.outputFile ? *options.outputFile
                               : marked           ? options.fileNames.front()
                                                  : "";
    if (output.empty()) return 0;
    return savedResolved(output) ? 0 : 1;
}

int ExecWindowProgram(int&, char** argv) {
    const std::string folder = OwnFolder();
    // Beside this program in the build folder; in the helper programs' folder once installed.
    const std::string candidates[] = {
        folder + "/" + kWindowProgram,
        folder + "/" + TOLVANE_LIBEXEC_FROM_BIN + "/" + kWindowProgram,
    };
    // The reason worth saying is the first one not "no such file".
    std::string failed = candidates[0];
    int error = ENOENT;
    for (const std::string& candidate : candidates) {
        ::execv(candidate.c_str(), argv);
        if (error == ENOENT) {
            failed = candidate;
            error = errno;
        }
    }
    ConsoleHost console;
    if (error == ENOENT) {
        console.ShowMessage(
            "the window program is not installed: install the tolvane-gui package, or use -n for "
            "a batch run");
    } else {
        console.ShowMessage("cannot start the window program " + failed + " (" +
                            std::strerror(error) + ")");
    }
    return kFailureExitCode;
}

}  // namespace tolvane
