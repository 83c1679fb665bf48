#include "app/StackRoom.h"

#include <pthread.h>
#include <sys/resource.h>

namespace tolvane {
namespace {

// The size most systems give a stack, and far more than a run uses.
constexpr rlim_t kOrdinaryStack = rlim_t{8} << 20;

bool LimitIsTight() {
    struct rlimit limit {};
    return ::getrlimit(RLIMIT_STACK, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY &&
           limit.rlim_cur < kOrdinaryStack;
}

struct Work {
    int (*body)(int&, char**);
    int* argc;
    char** argv;
    int result;
};

void* RunWork(void* work) {
    Work& w = *static_cast<Work*>(work);
    w.result = w.body(*w.argc, w.argv);
    return nullptr;
}

}  // namespace

void GiveThreadsStackRoom() {
    if (!LimitIsTight()) return;
    pthread_attr_t attributes;
    if (::pthread_attr_init(&attributes) != 0) return;
    if (::pthread_attr_setstacksize(&attributes, kOrdinaryStack) == 0)
        ::pthread_setattr_default_np(&attributes);
    ::pthread_attr_destroy(&attributes);
}

int RunWithStackRoom(int (*body)(int& argc, char** argv), int& argc, char** argv) {
    if (!LimitIsTight()) return body(argc, argv);
    GiveThreadsStackRoom();
    Work work{body, &argc, argv, 0};
    pthread_t thread;
    // Without a thread the work runs here, as it would have.
    if (::pthread_create(&thread, nullptr, RunWork, &work) != 0) return body(argc, argv);
    ::pthread_join(thread, nullptr);
    return work.result;
}

}  // namespace tolvane
