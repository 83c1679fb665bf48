#include "engine/LoadedFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include "engine/Parallel.h"
#include "engine/TextDecoding.h"

namespace tolvane {
namespace {

// Big reads keep the calls few.
constexpr std::size_t kMaxRead = std::size_t{64} << 20;
constexpr std::size_t kStreamStart = std::size_t{64} << 10;
constexpr std::size_t kReadPartBytes = std::size_t{4} << 20;
constexpr std::size_t kReadParts = 4;
// The smallest file mapped by FileReading::MapLarge.
constexpr off_t kLargeFile = off_t{1} << 20;

std::string Reason(int err) {
    return std::string(" (") + std::strerror(err) + ")";
}

std::string ChangedFailure(const std::string& fileName) {
    return "Unable to read file " + fileName + " (it changed while it was compared)";
}

// A write sets the time of change, which no one can set back; the size and the time of
// modification are looked at too, for file systems that keep times coarsely.
bool SameVersion(const struct stat& a, const struct stat& b) {
    return a.st_size == b.st_size && a.st_mtim.tv_sec == b.st_mtim.tv_sec &&
           a.st_mtim.tv_nsec == b.st_mtim.tv_nsec && a.st_ctim.tv_sec == b.st_ctim.tv_sec &&
           a.st_ctim.tv_nsec == b.st_ctim.tv_nsec;
}

std::string NulFailure(const std::string& fileName) {
    return "Unable to compare file " + fileName + ": it holds a NUL byte (binary data?)";
}

// Reads [from, from + length) of a regular file. Returns 0, or the errno of a failed read; a
// file that got shorter meanwhile leaves done below length.
int ReadRange(int fd, char* into, std::size_t from, std::size_t length, std::size_t& done) {
    done = 0;
    while (done < length) {
        const ssize_t got = ::pread(fd, into + done, std::min(length - done, kMaxRead),
                                    static_cast<off_t>(from + done));
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return errno;
        if (got == 0) return 0;
        done += static_cast<std::size_t>(got);
    }
    return 0;
}

// Reads a large regular file's first length bytes in parts at the same time, so that copying
// them and faulting in the block's fresh pages are shared out. Returns 0 with size = length,
// 0 with size = 0 when the file got shorter meanwhile (it is then read again in one piece),
// or the errno of a failed read.
int ReadInParts(int fd, char* into, std::size_t length, std::size_t& size) {
    const auto parts =
        static_cast<unsigned>(std::min<std::size_t>(kReadParts, length / kReadPartBytes));
    std::vector<int> errors(parts, 0);
    std::vector<char> whole(parts, 0);
    RunParts(parts, [&](unsigned p) {
        const std::size_t from = length / parts * p;
        const std::size_t to = p + 1 == parts ? length : length / parts * (p + 1);
        std::size_t done = 0;
        errors[p] = ReadRange(fd, into + from, from, to - from, done);
        whole[p] = done == to - from;
    });
    for (const int error : errors) {
        if (error != 0) return error;
    }
    const bool complete = std::all_of(whole.begin(), whole.end(), [](char w) { return w != 0; });
    size = complete ? length : 0;
    if (::lseek(fd, static_cast<off_t>(size), SEEK_SET) < 0) return errno;
    return 0;
}

// What ReadAll returns for a stream found to hold a NUL.
constexpr int kHoldsNul = -1;

// Looks for a NUL as a stream's bytes come in, so that an endless or binary stream (/dev/zero,
// /dev/urandom, a disk) is refused at once instead of read until memory runs out. Behind a
// UTF-16 mark, NUL bytes are text; there a unit of zero, which decodes to a NUL, is refused.
class NulWatch {
public:
    // Whether text[0, size) holds a NUL; looks only at what earlier calls did not.
    bool Found(const char* text, std::size_t size) {
        if (size < 2) return size == 1 && text[0] == '\0';
        if (checked_ == 0) {
            std::size_t mark = 0;
            const TextEncoding encoding = DetectEncoding(std::string_view(text, size), mark);
            units_ = encoding == TextEncoding::Utf16LE || encoding == TextEncoding::Utf16BE;
            checked_ = mark;
        }
        if (!units_) {
            const bool found = std::memchr(text + checked_, '\0', size - checked_) != nullptr;
            checked_ = size;
            return found;
        }
        for (; checked_ + 2 <= size; checked_ += 2) {
            if (text[checked_] == '\0' && text[checked_ + 1] == '\0') return true;
        }
        return false;
    }

private:
    std::size_t checked_ = 0;
    bool units_ = false;
};

// Reads all the descriptor yields into one block with a spare byte after it. A regular file's
// size is known, so it is read straight into a block of that size; a stream's block doubles
// as it fills, and stops at a NUL. Returns 0, kHoldsNul, or the errno of a failed read.
int ReadAll(int fd, const struct stat& info, std::unique_ptr<char[]>& buffer, std::size_t& size) {
    NulWatch nul;
    const bool stream = !S_ISREG(info.st_mode);
    std::size_t capacity = S_ISREG(info.st_mode) && info.st_size > 0
                               ? static_cast<std::size_t>(info.st_size) + 1
                               : kStreamStart;
    buffer.reset(new char[capacity]);
    size = 0;
    if (S_ISREG(info.st_mode) && capacity - 1 >= 2 * kReadPartBytes) {
        if (const int error = ReadInParts(fd, buffer.get(), capacity - 1, size); error != 0)
            return error;
    }
    // What is left: all of a small file or a stream, and whatever a file grew by meanwhile.
    while (true) {
        if (size + 1 == capacity) {
            // Full: a file that grew while it was read, or a stream. A read of one byte, into
            // the spare byte, says first whether there is more, so that a file of the size it
            // had is not copied again.
            const ssize_t more = ::read(fd, buffer.get() + size, 1);
            if (more < 0 && errno == EINTR) continue;
            if (more < 0) return errno;
            if (more == 0) return 0;
            std::unique_ptr<char[]> bigger(new char[capacity * 2]);
            std::memcpy(bigger.get(), buffer.get(), size + 1);
            buffer = std::move(bigger);
            capacity *= 2;
            size += 1;
        }
        const std::size_t room = std::min(capacity - 1 - size, kMaxRead);
        const ssize_t got = ::read(fd, buffer.get() + size, room);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return errno;
        if (got == 0) return 0;
        size += static_cast<std::size_t>(got);
        if (stream && nul.Found(buffer.get(), size)) return kHoldsNul;
    }
}

}  // namespace

bool LoadedFile::Load(const std::string& fileName, std::string& message, FileReading reading) {
    Reset();
    const int fd = ::open(fileName.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        message = "Unable to open file " + fileName + Reason(errno);
        return false;
    }
    struct stat info {};
    int err = ::fstat(fd, &info) != 0 ? errno : S_ISDIR(info.st_mode) ? EISDIR : 0;
    if (err != 0) {
        ::close(fd);
        message = "Unable to open file " + fileName + Reason(err);
        return false;
    }
    const off_t mapFrom = reading == FileReading::MapLarge ? kLargeFile : 1;
    if (reading != FileReading::Read && S_ISREG(info.st_mode) && info.st_size >= mapFrom) {
        std::shared_ptr<const MappedInput> mapped = MappedInput::Map(fd, info, fileName);
        if (mapped) {
            ::close(fd);
            return Take(nullptr, std::move(mapped), static_cast<std::size_t>(info.st_size),
                        fileName, message);
        }
    }
    std::unique_ptr<char[]> buffer;
    std::size_t size = 0;
    err = ReadAll(fd, info, buffer, size);
    // A file written while it was read would give bytes of two versions.
    struct stat after {};
    const bool changed =
        err == 0 && S_ISREG(info.st_mode) && ::fstat(fd, &after) == 0 && !SameVersion(info, after);
    ::close(fd);
    if (changed) {
        message = ChangedFailure(fileName);
        return false;
    }
    if (err == kHoldsNul) {
        message = NulFailure(fileName);
        return false;
    }
    if (err != 0) {
        message = "Unable to read file " + fileName + Reason(err);
        return false;
    }
    return Take(std::move(buffer), nullptr, size, fileName, message);
}

bool LoadedFile::LoadBytes(std::string_view bytes, const std::string& fileName,
                           std::string& message) {
    Reset();
    std::unique_ptr<char[]> buffer(new char[bytes.size() + 1]);
    if (!bytes.empty()) std::memcpy(buffer.get(), bytes.data(), bytes.size());
    return Take(std::move(buffer), nullptr, bytes.size(), fileName, message);
}

bool LoadedFile::Take(std::unique_ptr<char[]> buffer, std::shared_ptr<const MappedInput> mapped,
                      std::size_t size, const std::string& fileName, std::string& message) {
    const char* bytes = mapped ? mapped->Data() : buffer.get();
    std::size_t markLength = 0;
    format_ = {};
    format_.encoding = DetectEncoding(std::string_view(bytes, size), markLength);
    if (format_.encoding == TextEncoding::Utf16LE || format_.encoding == TextEncoding::Utf16BE) {
        std::string utf8;
        if (!DecodeUtf16(std::string_view(bytes + markLength, size - markLength),
                         format_.encoding == TextEncoding::Utf16BE, utf8)) {
            message = "Unable to compare file " + fileName +
                      ": it is not valid UTF-16 (an odd number of bytes)";
            Reset();
            return false;
        }
        buffer.reset(new char[utf8.size() + 1]);
        if (!utf8.empty()) std::memcpy(buffer.get(), utf8.data(), utf8.size());
        mapped.reset();
        bytes = buffer.get();
        size = utf8.size();
        markLength = 0;
    }
    const char* const text = bytes + markLength;
    const std::size_t length = size - markLength;
    if (length > 0 && std::memchr(text, '\0', length)) {
        message = NulFailure(fileName);
        Reset();
        return false;
    }
    if (!table_.Build(text, length, format_)) {
        message = "Unable to compare file " + fileName + ": it has too many lines";
        Reset();
        return false;
    }
    format_.validUtf8 = IsUtf8(std::string_view(text, length));
    lineCount = table_.Count();
    currentIndex = 0;
    mapped_ = mapped;
    // The text is held by a keeper, so that a name standing for the same file can share it.
    if (mapped)
        keeper_ = std::move(mapped);
    else
        keeper_ = std::shared_ptr<char[]>(buffer.release());
    bytes_ = std::string_view(bytes, size);
    store = std::make_unique<TextStore>(TextStore::Borrow(bytes, size, keeper_));
    return true;
}

bool LoadedFile::Unchanged(const std::string& fileName, std::string& message) const {
    struct stat now {};
    if (!mapped_ || (mapped_->StatNow(now) && SameVersion(mapped_->Opened(), now))) return true;
    message = ChangedFailure(fileName);
    return false;
}

void LoadedFile::ShareFrom(const LoadedFile& other) {
    Reset();
    if (!other.store) return;
    table_ = other.table_;
    format_ = other.format_;
    lineCount = other.lineCount;
    mapped_ = other.mapped_;
    keeper_ = other.keeper_;
    bytes_ = other.bytes_;
    store = std::make_unique<TextStore>(TextStore::Borrow(bytes_.data(), bytes_.size(), keeper_));
}

void LoadedFile::ForgetTextBefore(std::uint32_t line) const {
    if (!mapped_ || lineCount == 0) return;
    const std::uint32_t before = std::min(line, lineCount);
    if (before == lineCount) {
        // All of it: a reader starts again from the first line, so the next forgetting does.
        mapped_->Forget(0, mapped_->Size());
        forgottenTo_ = 0;
        return;
    }
    const auto end = static_cast<std::size_t>(table_.Text(before).data() - mapped_->Data());
    // A reader moving on asks often: what was let go of already is not asked for again, so
    // that a walk through the file costs the system one pass over its pages.
    if (end < forgottenTo_) forgottenTo_ = 0;
    forgottenTo_ = mapped_->Forget(forgottenTo_, end);
}

void LoadedFile::Reset() {
    store.reset();
    mapped_.reset();
    keeper_.reset();
    bytes_ = {};
    table_.Clear();
    format_ = {};
    lineCount = 0;
    currentIndex = 0;
    forgottenTo_ = 0;
}

}  // namespace tolvane
