// Runs the built program as a child process, the way a script would, and collects its exit code
// and what it printed.
#pragma once

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "support/TempDir.h"

namespace tolvane::testing {

struct ProgramResult {
    int exitCode = -1;  // 128 + the signal for a child that a signal ended
    int signal = 0;     // the signal that ended the child, or 0
    std::string out;
    std::string err;
};

// A child started and not yet waited for.
struct StartedProgram {
    pid_t pid = -1;
    std::unique_ptr<TempDir> capture;  // its standard output and error
};

// Starts program with args; env entries "NAME=value" are set, "NAME" alone is unset. The child
// starts in folder when it is not empty, behind the words of prefix when there are any, with
// the ending signals at their defaults.
inline StartedProgram StartProgram(const std::string& program, const std::vector<std::string>& args,
                                   const std::vector<std::string>& env = {},
                                   const std::string& folder = "",
                                   const std::vector<std::string>& prefix = {}) {
    StartedProgram started;
    started.capture = std::make_unique<TempDir>();
    const std::string outPath = started.capture->Path("out");
    const std::string errPath = started.capture->Path("err");
    const pid_t pid = ::fork();
    if (pid == 0) {
        for (const int signal : {SIGINT, SIGTERM, SIGHUP})
            std::signal(signal, SIG_DFL);
        const int out = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(out, 1);
        ::dup2(err, 2);
        for (const std::string& entry : env) {
            const std::size_t eq = entry.find('=');
            if (eq == std::string::npos)
                ::unsetenv(entry.c_str());
            else
                ::setenv(entry.substr(0, eq).c_str(), entry.substr(eq + 1).c_str(), 1);
        }
        if (!folder.empty() && ::chdir(folder.c_str()) != 0) ::_exit(200);
        std::vector<std::string> words = prefix;
        words.push_back(program);
        words.insert(words.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (std::string& word : words)
            argv.push_back(word.data());
        argv.push_back(nullptr);
        ::execvp(argv[0], argv.data());
        ::_exit(201);
    }
    started.pid = pid;
    return started;
}

inline ProgramResult WaitProgram(StartedProgram& started) {
    int status = 0;
    ::waitpid(started.pid, &status, 0);
    ProgramResult result;
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    result.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    result.out = ReadFile(started.capture->Path("out"));
    result.err = ReadFile(started.capture->Path("err"));
    return result;
}

// Runs program as StartProgram starts it and waits for it.
inline ProgramResult RunProgram(const std::string& program, const std::vector<std::string>& args,
                                const std::vector<std::string>& env = {},
                                const std::string& folder = "",
                                const std::vector<std::string>& prefix = {}) {
    StartedProgram started = StartProgram(program, args, env, folder, prefix);
    return WaitProgram(started);
}

}  // namespace tolvane::testing
