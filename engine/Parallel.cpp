#include "engine/Parallel.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace tolvane {
namespace {

constexpr std::size_t kItemsPerPart = 1 << 14;
constexpr unsigned kMaxParts = 8;
constexpr unsigned kMaxWorkers = 15;

// One call's parts. Parts are claimed under the pool's lock, so a batch is never touched once
// its caller has seen every part end.
struct Batch {
    const std::function<void(unsigned)>* work = nullptr;
    unsigned parts = 0;
    unsigned next = 1;  // the next part to claim: part 0 is the caller's
    unsigned ended = 0;
    std::mutex lock;
    std::condition_variable allEnded;
    std::exception_ptr failure;

    void Run(unsigned part) {
        std::exception_ptr caught;
        try {
            (*work)(part);
        } catch (...) {
            caught = std::current_exception();
        }
        const std::lock_guard<std::mutex> hold(lock);
        if (caught && !failure) failure = caught;
        if (++ended == parts) allEnded.notify_one();
    }
};

// Threads started once and kept for every later stage: starting a thread costs more than
// many a small stage's part. Waiting batches are served in order; a caller works on its own
// batch too, so a part that itself runs parts never waits for a thread that waits for it.
class Pool {
public:
    static Pool& Get() {
        static Pool* pool = new Pool;  // left to the end of the process, as its threads are
        return *pool;
    }

    void Offer(Batch& batch) {
        {
            const std::lock_guard<std::mutex> hold(lock_);
            // Enough threads for the parts the caller leaves, beside those already waiting.
            if (idle_ + 1 < batch.parts) Start(workers_ + batch.parts - 1 - idle_);
            waiting_.push_back(&batch);
        }
        offered_.notify_all();
    }

    // The next part of batch for its caller, or false when all are claimed.
    bool ClaimOwn(Batch& batch, unsigned& part) {
        const std::lock_guard<std::mutex> hold(lock_);
        if (batch.next < batch.parts) {
            part = batch.next++;
            if (batch.next == batch.parts) Withdraw(batch);
            return true;
        }
        Withdraw(batch);
        return false;
    }

private:
    void Start(unsigned wanted) {
        wanted = std::min(wanted, kMaxWorkers);
        while (workers_ < wanted) {
            try {
                std::thread([this] { Serve(); }).detach();
            } catch (const std::system_error&) {
                return;  // the callers run what no thread takes
            } catch (const std::bad_alloc&) {
                return;
            }
            ++workers_;
            ++idle_;  // counted from the start, so that the next offer does not start more
        }
    }

    void Withdraw(Batch& batch) {
        const auto at = std::find(waiting_.begin(), waiting_.end(), &batch);
        if (at != waiting_.end()) waiting_.erase(at);
    }

    void Serve() {
        std::unique_lock<std::mutex> hold(lock_);
        while (true) {
            offered_.wait(hold, [this] { return !waiting_.empty(); });
            --idle_;
            Batch& batch = *waiting_.front();
            const unsigned part = batch.next++;
            if (batch.next == batch.parts) waiting_.pop_front();
            hold.unlock();
            batch.Run(part);
            hold.lock();
            ++idle_;
        }
    }

    std::mutex lock_;
    std::condition_variable offered_;
    std::deque<Batch*> waiting_;
    unsigned workers_ = 0;
    unsigned idle_ = 0;
};

}  // namespace

unsigned PartsFor(std::size_t items) {
    // Asked once: the answer is a system call, and a folder run asks for every file it compares.
    static const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    const std::size_t wanted = std::max<std::size_t>(1, items / kItemsPerPart);
    return static_cast<unsigned>(std::min<std::size_t>({wanted, cores, kMaxParts}));
}

void RunParts(unsigned parts, const std::function<void(unsigned part)>& work) {
    if (parts == 0) return;
    if (parts == 1) {
        work(0);
        return;
    }
    Batch batch;
    batch.work = &work;
    batch.parts = parts;
    Pool& pool = Pool::Get();
    pool.Offer(batch);
    // Part 0 stays on the calling thread, which may be the only one allowed to report progress.
    batch.Run(0);
    unsigned part = 0;
    while (pool.ClaimOwn(batch, part))
        batch.Run(part);
    std::unique_lock<std::mutex> hold(batch.lock);
    batch.allEnded.wait(hold, [&] { return batch.ended == batch.parts; });
    if (batch.failure) std::rethrow_exception(batch.failure);
}

}  // namespace tolvane
