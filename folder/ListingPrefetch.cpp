/*
 * Keeps a job for each folder the walk is expected to enter, found by path in jobs_ and stacked in
 * waiting_, both under mutex_. Serve runs on each thread, pops a job and has Run list it; Run
 * offers the folders found below, so the work feeds itself. Take, called by the walk, hands over a
 * job's listing and runs the job itself if no thread has begun it. The one condition variable
 * tells of new jobs, finished jobs, freed room and the stop, so each waiter checks its own
 * condition on waking.
 */
#include "folder/ListingPrefetch.h"

#include <algorithm>

#include "engine/Parallel.h"

namespace tolvane {
namespace {

// How many listed folders may wait for the walk: enough to keep the threads busy, few enough
// that a tree of millions of folders is not held in memory.
constexpr std::size_t kMaxAhead = 256;

std::string Below(const std::string& path, const std::string& name) {
    return path.empty() ? name : path + "/" + name;
}

}  // namespace

ListingPrefetch::ListingPrefetch(std::vector<std::string> roots, const NameFilter& filter,
                                 unsigned threads)
    : roots_(std::move(roots)), filter_(filter) {
    for (unsigned t = 0; t < threads; ++t)
        threads_.emplace_back([this] { Serve(); });
}

// Jobs still waiting are dropped, while a listing under way is finished before its thread joins.
// stop_ is set under the lock so that a thread about to wait cannot miss it.
ListingPrefetch::~ListingPrefetch() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    changed_.notify_all();
    for (std::thread& thread : threads_)
        thread.join();
}

ListingPrefetch::Listed ListingPrefetch::List(const std::string& path,
                                              const std::vector<bool>& sides) const {
    Listed listed;
    const auto count = static_cast<unsigned>(roots_.size());
    listed.sides.resize(count);
    std::vector<std::string> reasons(count);
    // char and not bool: the bits of a vector<bool> share bytes, and the parts write their
    // elements at the same time.
    std::vector<char> failed(count, 0);
    // The sides at the same time: a large folder takes long to list.
    RunParts(count, [&](unsigned side) {
        if (sides[side])
            failed[side] = !ListFolder(JoinPath(roots_[side], path), filter_, listed.sides[side],
                                       reasons[side]);
    });
    for (unsigned side = 0; side < count; ++side) {
        if (failed[side]) {
            listed.failedSide = static_cast<int>(side);
            listed.reason = reasons[side];
            break;
        }
    }
    return listed;
}

void ListingPrefetch::Offer(const std::string& path,
                            const std::vector<std::vector<NamedFacts>>& listings,
                            const std::vector<std::vector<Identity>>& above) {
    std::lock_guard lock(mutex_);
    OfferLocked(path, listings, above);
}

void ListingPrefetch::OfferLocked(const std::string& path,
                                  const std::vector<std::vector<NamedFacts>>& listings,
                                  const std::vector<std::vector<Identity>>& above) {
    if (threads_.empty()) return;
    const std::size_t sides = roots_.size();
    std::vector<std::size_t> at(sides, 0);
    std::vector<std::shared_ptr<Job>> found;
    while (true) {
        const std::string* smallest = nullptr;
        for (std::size_t side = 0; side < sides; ++side) {
            if (at[side] < listings[side].size() &&
                (!smallest || listings[side][at[side]].name < *smallest))
                smallest = &listings[side][at[side]].name;
        }
        if (!smallest) break;
        const std::string name = *smallest;
        auto job = std::make_shared<Job>();
        job->sides.assign(sides, false);
        job->above = above;
        unsigned folders = 0;
        bool unreadable = false;
        for (std::size_t side = 0; side < sides; ++side) {
            if (at[side] >= listings[side].size() || listings[side][at[side]].name != name)
                continue;
            const EntryFacts& facts = listings[side][at[side]++].facts;
            unreadable = unreadable || facts.kind == EntryKind::Unreadable;
            if (facts.kind != EntryKind::Folder) continue;
            const Identity identity{facts.device, facts.inode};
            const auto& chain = above[side];
            // The walk does not go into an entry that leads back on any side.
            unreadable =
                unreadable || std::find(chain.begin(), chain.end(), identity) != chain.end();
            job->sides[side] = true;
            job->above[side].push_back(identity);
            ++folders;
        }
        if (folders < 2 || unreadable) continue;
        job->path = Below(path, name);
        found.push_back(std::move(job));
    }
    // The first folder below is wanted first: it goes on top.
    for (auto job = found.rbegin(); job != found.rend(); ++job) {
        // Found as a, b, c, the jobs are stacked as c, b, a. Serve takes from the back, so a comes
        // off first, and folders offered from below a go on top of those left.
        jobs_[(*job)->path] = *job;
        waiting_.push_back(*job);
    }
    if (!found.empty()) changed_.notify_all();
}

void ListingPrefetch::Run(std::unique_lock<std::mutex>& lock, const std::shared_ptr<Job>& job) {
    // Set before the lock is let go, so that neither Serve nor Take starts the same job again.
    job->state = State::Running;
    lock.unlock();
    Listed listed = List(job->path, job->sides);
    lock.lock();
    // Offered in the same hold of the lock that sets Done: once Take has this listing, the folders
    // below are in jobs_ for the walk's next calls.
    if (listed.failedSide < 0) OfferLocked(job->path, listed.sides, job->above);
    job->listed = std::move(listed);
    job->state = State::Done;
    changed_.notify_all();
}

void ListingPrefetch::Serve() {
    std::unique_lock lock(mutex_);
    while (true) {
        // ahead_ counts jobs being listed as well as those done and not taken; at 256 the threads
        // rest until Take lowers it.
        changed_.wait(lock, [this] { return stop_ || (!waiting_.empty() && ahead_ < kMaxAhead); });
        if (stop_) return;
        std::shared_ptr<Job> job = waiting_.back();
        waiting_.pop_back();
        // The walk may have taken it over meanwhile.
        if (job->state != State::Waiting) continue;
        ++ahead_;
        Run(lock, job);
    }
}

ListingPrefetch::Listed ListingPrefetch::Take(const std::string& path,
                                              const std::vector<bool>& sides,
                                              const std::vector<std::vector<Identity>>& above) {
    std::unique_lock lock(mutex_);
    const auto found = jobs_.find(path);
    // A job counts only when it covers the same sides. Otherwise the lock is let go, as the
    // listing is slow and Offer takes mutex_ itself.
    if (found == jobs_.end() || found->second->sides != sides) {
        // Not foreseen: read here, and let the threads go on below it.
        lock.unlock();
        Listed listed = List(path, sides);
        if (listed.failedSide < 0) Offer(path, listed.sides, above);
        return listed;
    }
    const std::shared_ptr<Job> job = found->second;
    jobs_.erase(found);
    // The limit is not asked here, so a full count cannot hold the walk up; the count is still
    // raised to match the lowering below.
    if (job->state == State::Waiting) {
        // Left in waiting_, where a thread passes over it.
        ++ahead_;
        Run(lock, job);
    }
    changed_.wait(lock, [&] { return job->state == State::Done; });
    --ahead_;
    changed_.notify_all();
    return std::move(job->listed);
}

}  // namespace tolvane
