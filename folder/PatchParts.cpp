/*
 * Runs jobs on threads and gives their parts back in order, whatever order they finish in. Add
 * puts a slot at the end of slots_ and its address in jobs_; Serve makes the part and marks the
 * slot; Take removes marked slots from the front. lock_ guards both queues and the marks but is
 * not held while a thread makes a part, and Take leaves a slot in place until it is marked.
 */
#include "folder/PatchParts.h"

#include "document/NullHost.h"

namespace tolvane {
namespace {

// Parts asked for and not yet taken: enough to keep the threads busy, not the whole tree.
constexpr std::size_t kMaxWaiting = 1024;

// Keeps what the document shows, for the part being made.
class KeptMessages : public NullHost {
public:
    void ShowMessage(const std::string& text) override { messages.push_back(text); }
    std::vector<std::string> messages;
};

}  // namespace

PatchParts::PatchParts(const CTolvaneDoc& like, unsigned threads) : like_(like) {
    for (unsigned t = 0; t < threads; ++t) {
        try {
            threads_.emplace_back([this] { Serve(); });
        } catch (const std::system_error&) {
            break;  // the caller makes what no thread takes
        }
    }
}

PatchParts::~PatchParts() {
    {
        const std::lock_guard<std::mutex> hold(lock_);
        ending_ = true;
    }
    work_.notify_all();
    for (std::thread& thread : threads_)
        thread.join();
}

bool PatchParts::Make(Slot& slot) {
    KeptMessages host;
    CTolvaneDoc doc(host, DocumentSettings{});
    doc.options = like_.options;
    doc.unifiedContext = like_.unifiedContext;
    doc.batchReading = FileReading::MapLarge;
    bool made = false;
    try {
        made = slot.job(doc, slot.part);
    } catch (const std::bad_alloc&) {
        host.messages.push_back("Not enough memory to write the patch");
    }
    // A failed part leaves with at least one message: the job's own, then the document's, else a
    // general one.
    if (!made) {
        slot.part.failures.insert(slot.part.failures.end(), host.messages.begin(),
                                  host.messages.end());
        if (slot.part.failures.empty()) slot.part.failures.push_back("The patch failed");
    }
    // Frees what the job captured now, as the slot may wait long for its turn.
    slot.job = nullptr;
    return made;
}

void PatchParts::Serve() {
    std::unique_lock<std::mutex> hold(lock_);
    while (true) {
        work_.wait(hold, [this] { return ending_ || !jobs_.empty(); });
        // Only an empty queue ends the thread, so jobs asked for before the end are still made.
        if (jobs_.empty()) return;
        Slot& slot = *jobs_.front();
        jobs_.pop_front();
        hold.unlock();
        Make(slot);
        hold.lock();
        slot.made = true;
        made_.notify_all();
    }
}

void PatchParts::Add(Job job) {
    const std::lock_guard<std::mutex> hold(lock_);
    slots_.emplace_back();
    Slot& slot = slots_.back();
    slot.job = std::move(job);
    if (threads_.empty()) {
        // No thread could be started: made here, at once.
        Make(slot);
        slot.made = true;
        return;
    }
    jobs_.push_back(&slot);
    work_.notify_one();
}

void PatchParts::AddMade(PatchPart part) {
    const std::lock_guard<std::mutex> hold(lock_);
    slots_.emplace_back();
    slots_.back().part = std::move(part);
    slots_.back().made = true;
}

void PatchParts::Take(const std::function<void(PatchPart&)>& take, bool all) {
    std::unique_lock<std::mutex> hold(lock_);
    while (!slots_.empty()) {
        if (!slots_.front().made) {
            // Without all, an unmade front slot ends the call while fewer than 1024 slots are
            // held; at 1024 the caller waits, which bounds the parts in memory.
            if (!all && slots_.size() < kMaxWaiting) return;
            made_.wait(hold, [this] { return slots_.front().made; });
        }
        PatchPart part = std::move(slots_.front().part);
        slots_.pop_front();
        // Let go so that the threads can go on while take runs, and take may itself call Add.
        hold.unlock();
        take(part);
        hold.lock();
    }
}

}  // namespace tolvane
