#include "folder/ContentComparer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <string_view>

#include "engine/ComparisonKey.h"
#include "engine/LoadedFile.h"
#include "folder/FileBytes.h"

namespace tolvane {
namespace {

constexpr std::size_t kBlockBytes = std::size_t{256} << 10;

std::string Reason(int error) {
    return std::string(" (") + std::strerror(error) + ")";
}

// An open file, closed when it goes.
class OpenFile {
public:
    OpenFile(const std::string& name, std::string& reason) : fd_(OpenListedFile(name, reason)) {}
    ~OpenFile() {
        if (fd_ >= 0) ::close(fd_);
    }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    int Fd() const { return fd_; }

private:
    int fd_;
};

// Reads up to length bytes, fewer only at the end of the file. Returns the count, or -1 with
// errno set.
ssize_t ReadFull(int fd, char* into, std::size_t length) {
    std::size_t done = 0;
    while (done < length) {
        const ssize_t got = ::read(fd, into + done, length - done);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return -1;
        if (got == 0) break;
        done += static_cast<std::size_t>(got);
    }
    return static_cast<ssize_t>(done);
}

// Whether a file whose first bytes are head is marked as UTF-16, where a NUL byte is text.
bool MarkedUtf16(const char* head, std::size_t length) {
    return length >= 2 &&
           ((head[0] == '\xFF' && head[1] == '\xFE') || (head[0] == '\xFE' && head[1] == '\xFF'));
}

// Whether bytes read from a file hold a NUL byte, which makes the file one that can only be
// compared byte for byte.
bool HoldsNul(const char* bytes, std::size_t length, bool utf16) {
    return !utf16 && length > 0 && std::memchr(bytes, '\0', length) != nullptr;
}

// The whole file: the block when it holds all of it, else read from the start.
bool ReadWhole(int fd, const char* block, std::optional<std::size_t> held, std::string& bytes) {
    if (!held) return ReadWholeFile(fd, bytes);
    bytes.assign(block, *held);
    return true;
}

// Whether two loaded texts have the same lines under the switches.
bool SameLines(const LoadedFile& first, const LoadedFile& second, KeySwitches switches) {
    if (first.LineCount() != second.LineCount()) return false;
    ComparisonKeyBuilder firstKeys(switches);
    ComparisonKeyBuilder secondKeys(switches);
    for (std::uint32_t i = 0; i < first.LineCount(); ++i) {
        if (firstKeys.MakeComparisonKey(first.Line(i)) !=
            secondKeys.MakeComparisonKey(second.Line(i)))
            return false;
    }
    return true;
}

}  // namespace

ContentComparer::ContentComparer(KeySwitches switches)
    : switches_(switches),
      firstBlock_(new char[kBlockBytes]),
      secondBlock_(new char[kBlockBytes]) {}

PairVerdict ContentComparer::Compare(const std::string& first, std::uint64_t firstSize,
                                     const std::string& second, std::uint64_t secondSize,
                                     std::string& message) {
    std::string reason;
    const OpenFile a(first, reason);
    if (a.Fd() < 0) {
        message = "Unable to open file " + first + " (" + reason + ")";
        return PairVerdict::Unknown;
    }
    const OpenFile b(second, reason);
    if (b.Fd() < 0) {
        message = "Unable to open file " + second + " (" + reason + ")";
        return PairVerdict::Unknown;
    }
    // Equal sizes are read in blocks side by side, up to the first block that differs; other
    // sizes have their first blocks read. A NUL byte in blocks that differ makes the files
    // differ without the rest of them being read: large binary files mostly differ early.
    const bool sameSize = firstSize == secondSize;
    std::uint64_t left = sameSize ? firstSize : kBlockBytes;
    bool firstUtf16 = false;
    bool secondUtf16 = false;
    // A file that ends inside its first block is held there whole: it need not be read again.
    std::optional<std::size_t> firstHeld;
    std::optional<std::size_t> secondHeld;
    for (bool start = true; left > 0; start = false) {
        const auto length = static_cast<std::size_t>(std::min<std::uint64_t>(left, kBlockBytes));
        const ssize_t aGot = ReadFull(a.Fd(), firstBlock_.get(), length);
        if (aGot < 0) {
            message = "Unable to read file " + first + Reason(errno);
            return PairVerdict::Unknown;
        }
        const ssize_t bGot = ReadFull(b.Fd(), secondBlock_.get(), length);
        if (bGot < 0) {
            message = "Unable to read file " + second + Reason(errno);
            return PairVerdict::Unknown;
        }
        const auto aLength = static_cast<std::size_t>(aGot);
        const auto bLength = static_cast<std::size_t>(bGot);
        if (start) {
            firstUtf16 = MarkedUtf16(firstBlock_.get(), aLength);
            secondUtf16 = MarkedUtf16(secondBlock_.get(), bLength);
            if (aLength < length) firstHeld = aLength;
            if (bLength < length) secondHeld = bLength;
        }
        // A short read: the file changed after it was listed, and is read whole below.
        const bool whole = aLength == length && bLength == length;
        const bool differ =
            !sameSize || (whole && std::memcmp(firstBlock_.get(), secondBlock_.get(), length) != 0);
        if (differ && (HoldsNul(firstBlock_.get(), aLength, firstUtf16) ||
                       HoldsNul(secondBlock_.get(), bLength, secondUtf16)))
            return PairVerdict::Differ;
        if (differ || !whole) break;
        left -= length;
    }
    if (left == 0) return PairVerdict::Identical;
    // The bytes differ: the texts may still be the same.
    std::string aBytes;
    std::string bBytes;
    if (!ReadWhole(a.Fd(), firstBlock_.get(), firstHeld, aBytes)) {
        message = "Unable to read file " + first + Reason(errno);
        return PairVerdict::Unknown;
    }
    if (!ReadWhole(b.Fd(), secondBlock_.get(), secondHeld, bBytes)) {
        message = "Unable to read file " + second + Reason(errno);
        return PairVerdict::Unknown;
    }
    if (aBytes == bBytes) return PairVerdict::Identical;
    LoadedFile aText;
    LoadedFile bText;
    std::string unused;
    // A file that cannot be taken as text is compared byte for byte, and its bytes differ.
    if (!aText.LoadBytes(aBytes, first, unused) || !bText.LoadBytes(bBytes, second, unused))
        return PairVerdict::Differ;
    aBytes = std::string();
    bBytes = std::string();
    return SameLines(aText, bText, switches_) ? PairVerdict::Same : PairVerdict::Differ;
}

}  // namespace tolvane
