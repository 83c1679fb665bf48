#include "folder/FolderScan.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "folder/ContentComparer.h"
#include "folder/EntryReading.h"
#include "folder/EntryVerdict.h"
#include "folder/FolderReader.h"
#include "folder/FolderWalk.h"

namespace tolvane {
namespace {

constexpr unsigned kMaxThreads = 8;
// The walk hands over its entries in batches, so that the lock is taken seldom.
constexpr std::size_t kHandOver = 64;
// The most entries a reader takes at a time.
constexpr std::size_t kMaxShare = 16;
// How often a scan waiting for its threads looks at the cancel flag.
constexpr auto kCancelPoll = std::chrono::milliseconds(20);

class Scan {
public:
    Scan(FolderWalk& walk, const FolderRules& rules, FolderScanSink& sink,
         const std::atomic<bool>* cancel)
        : walk_(walk), rules_(rules), sink_(sink), cancel_(cancel) {}

    ScanOutcome Run() {
        threads_ = rules_.threads;
        if (threads_ == 0)
            threads_ = std::clamp(std::thread::hardware_concurrency(), 1u, kMaxThreads);
        std::thread walker([this] { Walk(); });
        std::vector<std::thread> readers;
        for (unsigned t = 0; t < threads_; ++t)
            readers.emplace_back([this] { Read(); });
        Emit();
        Stop();
        walker.join();
        for (std::thread& reader : readers)
            reader.join();
        return Cancelled() ? ScanOutcome::Cancelled : ScanOutcome::Done;
    }

private:
    bool Cancelled() const { return cancel_ && cancel_->load(std::memory_order_relaxed); }

    void Stop() {
        std::lock_guard lock(mutex_);
        stop_ = true;
        work_.notify_all();
    }

    void Walk() {
        std::vector<FolderEntry> batch;
        FolderEntry entry;
        bool more = true;
        while (more) {
            more = walk_.Next(entry);
            if (more) {
                if (!NeedsReading(entry)) DecideEntry(entry);
                batch.push_back(std::move(entry));
            }
            if (batch.size() < kHandOver && more) continue;
            std::lock_guard lock(mutex_);
            const std::size_t waiting = jobs_.size();
            for (FolderEntry& found : batch) {
                if (!found.Decided()) jobs_.push_back(entries_.size());
                entries_.push_back(std::move(found));
            }
            // As many readers as there are shares to take: waking all for a few entries
            // would have most of them find nothing.
            for (std::size_t added = jobs_.size() - waiting; added > 0;
                 added -= std::min(added, kMaxShare))
                work_.notify_one();
            batch.clear();
            walked_ = !more;
            wake_.notify_one();
            if (stop_) return;
            if (Cancelled()) return;
        }
    }

    // Takes a share of the waiting entries at a time, so that the lock is taken seldom, yet
    // small enough that the entry the calling thread waits for is never held back long.
    void Read() {
        ContentComparer comparer(rules_.switches);
        std::vector<std::pair<std::size_t, FolderEntry>> taken;
        std::unique_lock lock(mutex_);
        while (true) {
            work_.wait(lock, [this] { return stop_ || !jobs_.empty(); });
            if (stop_) return;
            const std::size_t share =
                std::clamp<std::size_t>(jobs_.size() / threads_, 1, kMaxShare);
            for (std::size_t i = 0; i < share; ++i) {
                taken.emplace_back(jobs_.front(), entries_[jobs_.front()]);
                jobs_.pop_front();
            }
            lock.unlock();
            for (auto& [index, entry] : taken) {
                if (!Cancelled()) ReadAndDecide(entry, walk_.Roots(), comparer);
            }
            lock.lock();
            bool next = false;
            for (auto& [index, entry] : taken) {
                next = next || index == emitted_;
                entries_[index] = std::move(entry);
            }
            taken.clear();
            if (next) wake_.notify_one();
        }
    }

    // Tells the sink what was found and what was decided, in walk order, on this thread.
    void Emit() {
        std::size_t told = 0;
        std::vector<FolderEntry> found;
        std::vector<const FolderEntry*> decided;
        while (!Cancelled()) {
            {
                std::unique_lock lock(mutex_);
                wake_.wait_for(lock, kCancelPoll, [&] {
                    return entries_.size() > told ||
                           (emitted_ < entries_.size() && entries_[emitted_].Decided()) ||
                           (walked_ && emitted_ == entries_.size());
                });
                if (walked_ && emitted_ == entries_.size() && told == entries_.size()) return;
                for (; told < entries_.size(); ++told)
                    found.push_back(entries_[told]);
                while (emitted_ < entries_.size() && entries_[emitted_].Decided())
                    decided.push_back(&entries_[emitted_++]);
            }
            // Decided entries are written no more, and a deque keeps its elements in place.
            const std::size_t firstFound = told - found.size();
            for (std::size_t i = 0; i < found.size(); ++i)
                sink_.Found(firstFound + i, found[i]);
            found.clear();
            const std::size_t firstDecided = emitted_ - decided.size();
            for (std::size_t i = 0; i < decided.size() && !Cancelled(); ++i)
                sink_.Decided(firstDecided + i, *decided[i]);
            if (!decided.empty()) sink_.Paused();
            decided.clear();
        }
    }

    FolderWalk& walk_;
    const FolderRules& rules_;
    FolderScanSink& sink_;
    const std::atomic<bool>* cancel_;
    unsigned threads_ = 1;

    std::mutex mutex_;
    std::condition_variable wake_;  // the calling thread: something to tell
    std::condition_variable work_;  // the readers: an entry to read
    std::deque<FolderEntry> entries_;
    std::deque<std::size_t> jobs_;
    std::size_t emitted_ = 0;  // entries before it were told decided; read by the readers too
    bool walked_ = false;
    bool stop_ = false;
};

}  // namespace

ScanOutcome ScanFolders(const std::vector<std::string>& roots, const FolderRules& rules,
                        FolderScanSink& sink, const std::atomic<bool>* cancel,
                        std::string& failure) {
    FolderWalk walk(roots, rules);
    if (!walk.Start(failure)) return ScanOutcome::Failed;
    Scan scan(walk, rules, sink, cancel);
    return scan.Run();
}

}  // namespace tolvane
