#include "engine/Parallel.h"

#include <algorithm>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace tolvane {
namespace {

constexpr std::size_t kItemsPerPart = 1 << 14;
constexpr unsigned kMaxParts = 8;

}  // namespace

unsigned PartsFor(std::size_t items) {
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    const std::size_t wanted = std::max<std::size_t>(1, items / kItemsPerPart);
    return static_cast<unsigned>(std::min<std::size_t>({wanted, cores, kMaxParts}));
}

void RunParts(unsigned parts, const std::function<void(unsigned part)>& work) {
    std::exception_ptr failure;
    std::mutex failureLock;
    auto guarded = [&](unsigned part) {
        try {
            work(part);
        } catch (...) {
            const std::lock_guard<std::mutex> hold(failureLock);
            if (!failure) failure = std::current_exception();
        }
    };
    std::vector<std::thread> threads;
    std::vector<unsigned> leftOver;
    for (unsigned part = 1; part < parts; ++part) {
        try {
            threads.emplace_back(guarded, part);
        } catch (const std::system_error&) {
            leftOver.push_back(part);
        } catch (const std::bad_alloc&) {
            leftOver.push_back(part);
        }
    }
    if (parts > 0) guarded(0);
    for (unsigned part : leftOver)
        guarded(part);
    for (std::thread& thread : threads)
        thread.join();
    if (failure) std::rethrow_exception(failure);
}

}  // namespace tolvane
