/*
 * Maps a file read-only with zero bytes after its end, and registers the mapping in a fixed table
 * of slots that ReportFault searches by address. Map fills a slot under gSlotLock; ReportFault
 * takes no lock and relies on the order in which a slot's fields are stored. The destructor
 * empties the slot before it unmaps, so a filled slot refers to a live mapping.
 */
#include "engine/MappedInput.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <mutex>

namespace tolvane {
namespace {

// What ReportFault needs, in memory it may read at any moment: a fixed table of the
// mappings in use and each one's message.
constexpr int kSlots = 16;
constexpr std::size_t kMessageRoom = 4096;

struct Slot {
    std::atomic<const char*> begin{nullptr};
    std::atomic<const char*> end{nullptr};
    char message[kMessageRoom];
    std::size_t messageLength = 0;
};

Slot gSlots[kSlots];
std::mutex gSlotLock;

}  // namespace

std::shared_ptr<const MappedInput> MappedInput::Map(int fd, const struct stat& info,
                                                    const std::string& name) {
    const auto size = static_cast<std::size_t>(info.st_size);
    const std::string message =
        "tolvane: Unable to read file " + name + " (it changed while it was compared)\n";
    // mmap refuses a length of zero, and a longer message would not fit its slot.
    if (size == 0 || message.size() > kMessageRoom) return nullptr;
    const auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    // One byte more than the file: past its end the last page reads as zeros, and a file that
    // fills its last page gets a page of zeros after it.
    const std::size_t length = (size + 1 + page - 1) / page * page;
    // With 4096-byte pages, a size of 4095 gives one page and 4096 gives two. The whole length is
    // reserved as zero pages first, so that MAP_FIXED below replaces only memory this call owns.
    void* area = ::mmap(nullptr, length, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (area == MAP_FAILED) return nullptr;
    if (::mmap(area, size, PROT_READ, MAP_PRIVATE | MAP_FIXED | MAP_POPULATE, fd, 0) ==
        MAP_FAILED) {
        ::munmap(area, length);
        return nullptr;
    }
    std::shared_ptr<MappedInput> input(new MappedInput);
    input->data_ = static_cast<char*>(area);
    input->size_ = size;
    input->length_ = length;
    {
        const std::lock_guard<std::mutex> hold(gSlotLock);
        for (int s = 0; s < kSlots; ++s) {
            if (gSlots[s].begin.load() != nullptr) continue;
            std::memcpy(gSlots[s].message, message.data(), message.size());
            gSlots[s].messageLength = message.size();
            // The message and end go in before begin: a non-null begin tells ReportFault that the
            // rest is ready.
            gSlots[s].end = input->data_ + size;
            gSlots[s].begin = input->data_;
            input->slot_ = s;
            break;
        }
    }
    if (input->slot_ < 0) return nullptr;  // every slot taken: read instead
    // A descriptor of its own, numbered 3 or higher, lets StatNow work after the caller closes fd.
    input->fd_ = ::fcntl(fd, F_DUPFD_CLOEXEC, 3);
    if (input->fd_ < 0) return nullptr;
    input->opened_ = info;
    return input;
}

bool MappedInput::ReportFault(const void* address) {
    const char* at = static_cast<const char*>(address);
    for (const Slot& slot : gSlots) {
        const char* begin = slot.begin.load();
        if (begin && at >= begin && at < slot.end.load()) {
            [[maybe_unused]] const ssize_t ignored = ::write(2, slot.message, slot.messageLength);
            return true;
        }
    }
    return false;
}

// Rounds from up and to down to page bounds: with 4096-byte pages, 5000 to 13000 in a larger file
// drops 8192 to 12288 and returns 12288.
std::size_t MappedInput::Forget(std::size_t from, std::size_t to) const {
    const auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    const std::size_t begin = (from + page - 1) / page * page;
    to = std::min(to, size_) / page * page;
    if (to <= begin) return from;
    ::madvise(data_ + begin, to - begin, MADV_DONTNEED);
    return to;
}

MappedInput::~MappedInput() {
    if (slot_ >= 0) {
        const std::lock_guard<std::mutex> hold(gSlotLock);
        gSlots[slot_].begin = nullptr;
        gSlots[slot_].end = nullptr;
    }
    if (data_) ::munmap(data_, length_);
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace tolvane
