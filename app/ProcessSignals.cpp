#include "app/ProcessSignals.h"

#include <signal.h>
#include <unistd.h>

#include <cstddef>

#include "document/OutputFile.h"
#include "engine/MappedInput.h"

namespace tolvane {
namespace {

// Signals sent to the process, which may wait until a save is past a point it must not be cut
// short at.
constexpr int kEndingSignals[] = {SIGHUP,    SIGINT,  SIGQUIT,   SIGUSR1, SIGUSR2, SIGALRM, SIGTERM,
                                  SIGSTKFLT, SIGXCPU, SIGVTALRM, SIGPROF, SIGIO,   SIGPWR};
// Signals a fault may raise in the thread that made it, which cannot wait.
constexpr int kFaultSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT, SIGTRAP, SIGSYS};
// Room for the fault handler where the fault was the stack running out.
constexpr std::size_t kFaultStack = std::size_t{64} << 10;

void EndByDefault(int signal) {
    ::signal(signal, SIG_DFL);
    ::raise(signal);
}

void OnEndingSignal(int signal) {
    if (OutputFile::ClearForSignal(signal)) EndByDefault(signal);
}

void OnFault(int signal, siginfo_t* info, void*) {
    // Sent by a process rather than raised by a fault, it can wait as the others do.
    if (info->si_code <= 0) {
        OnEndingSignal(signal);
        return;
    }
    OutputFile::ClearForFault();
    if (signal == SIGBUS && MappedInput::ReportFault(info->si_addr)) ::_exit(127);
    EndByDefault(signal);
}

bool AtDefault(int signal) {
    struct sigaction old {};
    return ::sigaction(signal, nullptr, &old) == 0 && !(old.sa_flags & SA_SIGINFO) &&
           old.sa_handler == SIG_DFL;
}

template <typename Each>
void ForEachEndingSignal(Each each) {
    for (const int signal : kEndingSignals)
        each(signal);
    for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal)
        each(signal);
}

}  // namespace

void InstallProcessSignals() {
    ::signal(SIGPIPE, SIG_IGN);
    ::signal(SIGXFSZ, SIG_IGN);

    struct sigaction ending {};
    ending.sa_handler = OnEndingSignal;
    ending.sa_flags = SA_RESTART;
    sigemptyset(&ending.sa_mask);
    ForEachEndingSignal([&](int signal) { sigaddset(&ending.sa_mask, signal); });
    ForEachEndingSignal([&](int signal) {
        if (AtDefault(signal)) ::sigaction(signal, &ending, nullptr);
    });

    // Unless a stack for handlers is there already (a sanitizer's).
    alignas(64) static char faultStack[kFaultStack];
    stack_t room{};
    bool onOwnStack = ::sigaltstack(nullptr, &room) == 0 && !(room.ss_flags & SS_DISABLE);
    if (!onOwnStack) {
        room = {};
        room.ss_sp = faultStack;
        room.ss_size = kFaultStack;
        onOwnStack = ::sigaltstack(&room, nullptr) == 0;
    }
    struct sigaction fault {};
    fault.sa_sigaction = OnFault;
    fault.sa_flags = SA_SIGINFO | (onOwnStack ? SA_ONSTACK : 0);
    fault.sa_mask = ending.sa_mask;
    for (const int signal : kFaultSignals) {
        // A handler already there (a sanitizer's) keeps its fault, but a mapped input's must
        // be told apart from a crash.
        if (signal == SIGBUS || AtDefault(signal)) ::sigaction(signal, &fault, nullptr);
    }
}

}  // namespace tolvane
