// PatchParts: the parts of a tree's patch, made on threads of their own while the walk goes on
// and handed back in the order they were asked for. Each thread compares files with a document
// of its own, made like the run's, whose messages are kept for the part it was making.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "document/CTolvaneDoc.h"

namespace tolvane {

struct PatchPart {
    std::string text;
    bool noHunk = false;      // mode lines only (an empty file made or removed)
    bool binaryLine = false;  // a "Binary files ... differ" line
    // Why it could not be made, the messages in order; the part is then not written.
    std::vector<std::string> failures;
};

class PatchParts {
public:
    // Makes a part with doc, a document of the part's thread; false when it failed, doc's
    // messages then being the part's failures.
    using Job = std::function<bool(CTolvaneDoc& doc, PatchPart& part)>;

    // Documents are made with like's comparison options and context.
    PatchParts(const CTolvaneDoc& like, unsigned threads);
    ~PatchParts();
    PatchParts(const PatchParts&) = delete;
    PatchParts& operator=(const PatchParts&) = delete;

    // Asks for a part.
    void Add(Job job);
    // A part that is made already, in its turn among the others.
    void AddMade(PatchPart part);
    // Hands take, in order, every part that is made up to the first that is not, and waits for
    // parts while many are asked for; with all, waits for each of them.
    void Take(const std::function<void(PatchPart&)>& take, bool all);

private:
    struct Slot {
        PatchPart part;
        Job job;
        bool made = false;
    };

    void Serve();
    // Makes the part with a document like the run's; false when it failed.
    bool Make(Slot& slot);

    const CTolvaneDoc& like_;
    std::mutex lock_;
    std::condition_variable work_;  // a job waits, or the parts end
    std::condition_variable made_;  // a part is made
    std::deque<Slot> slots_;        // in order; references stay valid as slots come and go
    std::deque<Slot*> jobs_;        // waiting to be made
    bool ending_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace tolvane
