#include "folder/ContentComparer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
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
    explicit OpenFile(const std::string& name) : fd_(::open(name.c_str(), O_RDONLY | O_CLOEXEC)) {}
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
    const OpenFile a(first);
    if (a.Fd() < 0) {
        message = "Unable to open file " + first + Reason(errno);
        return PairVerdict::Unknown;
    }
    const OpenFile b(second);
    if (b.Fd() < 0) {
        message = "Unable to open file " + second + Reason(errno);
        return PairVerdict::Unknown;
    }
    // Equal sizes are read in blocks side by side, up to the first block that differs.
    std::uint64_t left = firstSize == secondSize ? firstSize : 1;
    while (firstSize == secondSize && left > 0) {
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
        if (static_cast<std::size_t>(aGot) != length || static_cast<std::size_t>(bGot) != length ||
            std::memcmp(firstBlock_.get(), secondBlock_.get(), length) != 0)
            break;
        left -= length;
    }
    if (left == 0) return PairVerdict::Identical;
    // The bytes differ: the texts may still be the same.
    std::string aBytes;
    std::string bBytes;
    if (!ReadWholeFile(a.Fd(), aBytes)) {
        message = "Unable to read file " + first + Reason(errno);
        return PairVerdict::Unknown;
    }
    if (!ReadWholeFile(b.Fd(), bBytes)) {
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
