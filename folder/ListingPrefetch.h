// ListingPrefetch: folders listed ahead of the walk on threads of their own, so that the walk,
// which must hand out entries one after another, seldom waits for a folder to be read. Each
// listed folder offers the folders below it that the walk will go into (held as folders by at
// least two sides, none leading back into a folder above it); those are listed in walk order,
// the first below the deepest first, a bounded number ahead of what the walk has taken.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

#include "folder/FolderReader.h"
#include "folder/NameFilter.h"

namespace tolvane {

class ListingPrefetch {
public:
    using Identity = std::pair<std::uint64_t, std::uint64_t>;  // device, inode
    struct Listed {
        std::vector<std::vector<NamedFacts>> sides;  // empty where not listed
        int failedSide = -1;                         // a side that could not be listed
        std::string reason;
    };

    ListingPrefetch(std::vector<std::string> roots, const NameFilter& filter, unsigned threads);
    ~ListingPrefetch();
    ListingPrefetch(const ListingPrefetch&) = delete;
    ListingPrefetch& operator=(const ListingPrefetch&) = delete;

    // Offers the folders below a folder listed by the caller (path "" for the roots); above
    // holds, per side, the folders from the root down to it, itself included.
    void Offer(const std::string& path, const std::vector<std::vector<NamedFacts>>& listings,
               const std::vector<std::vector<Identity>>& above);
    // The listing of the folder at path on the sides marked, taken from the threads or read
    // here; above as for Offer, the folder itself included.
    Listed Take(const std::string& path, const std::vector<bool>& sides,
                const std::vector<std::vector<Identity>>& above);

private:
    enum class State { Waiting, Running, Done };
    struct Job {
        std::string path;
        std::vector<bool> sides;
        std::vector<std::vector<Identity>> above;
        State state = State::Waiting;
        Listed listed;
    };

    Listed List(const std::string& path, const std::vector<bool>& sides) const;
    // Lists the job's folder without the lock and offers what lies below it.
    void Run(std::unique_lock<std::mutex>& lock, const std::shared_ptr<Job>& job);
    void OfferLocked(const std::string& path, const std::vector<std::vector<NamedFacts>>& listings,
                     const std::vector<std::vector<Identity>>& above);
    void Serve();

    std::vector<std::string> roots_;
    const NameFilter& filter_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::unordered_map<std::string, std::shared_ptr<Job>> jobs_;
    std::vector<std::shared_ptr<Job>> waiting_;  // the next to list last
    std::size_t ahead_ = 0;                      // listed and not yet taken
    bool stop_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace tolvane
