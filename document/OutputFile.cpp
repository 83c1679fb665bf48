#include "document/OutputFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace tolvane {
namespace {

constexpr std::size_t kBufferSize = 1 << 20;
// As many symbolic links as the system itself follows before it says ELOOP.
constexpr int kMaxLinks = 40;
constexpr int kTemporarySlots = 16;

// The temporary files of the saves under way, for the program's signal handlers to remove. A
// slot is taken and given back with atomic exchanges only, so a handler may run on any thread at
// any time.
std::atomic<char*> g_temporaries[kTemporarySlots];
// An ending signal waits while a temporary file is made and not yet known to the handlers, and
// while a target is written in place (its temporary file is then the one complete result).
std::atomic<int> g_holding{0};
std::atomic<int> g_deferredSignal{0};

void RemoveAllTemporaries() {
    for (std::atomic<char*>& slot : g_temporaries) {
        if (char* path = slot.exchange(nullptr)) ::unlink(path);
    }
}

void HoldEndingSignals() {
    ++g_holding;
}

// A signal that came meanwhile is raised again, now that its handler may end the process.
void ReleaseEndingSignals() {
    if (--g_holding == 0) {
        if (const int signal = g_deferredSignal.exchange(0)) std::raise(signal);
    }
}

int RegisterTemporary(const std::string& path) {
    char* copy = ::strdup(path.c_str());
    if (!copy) return -1;
    for (int slot = 0; slot < kTemporarySlots; ++slot) {
        char* empty = nullptr;
        if (g_temporaries[slot].compare_exchange_strong(empty, copy)) return slot;
    }
    std::free(copy);
    return -1;
}

std::string DirectoryOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string BaseNameOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The descriptor that a name such as /dev/stdout stands for, or -1. Writing through a copy of
// it keeps the caller's stream position, as a shell redirection expects.
int InheritedDescriptor(const std::string& name) {
    if (name == "/dev/stdout") return 1;
    if (name == "/dev/stderr") return 2;
    for (const char* prefix : {"/dev/fd/", "/proc/self/fd/"}) {
        const std::string p(prefix);
        if (name.size() > p.size() && name.compare(0, p.size(), p) == 0) {
            const std::string number = name.substr(p.size());
            if (number.find_first_not_of("0123456789") == std::string::npos && number.size() < 9)
                return std::stoi(number);
        }
    }
    return -1;
}

// Where name leads when its symbolic links are followed one by one: the first name that is no
// link (a file to be created when nothing is there), or a name standing for an inherited
// descriptor. Returns 0 or the reason it leads nowhere.
struct Resolved {
    std::string path;
    int inherited = -1;
};
int Resolve(const std::string& name, Resolved& resolved) {
    std::string path = name;
    for (int hop = 0; hop <= kMaxLinks; ++hop) {
        if (const int fd = InheritedDescriptor(path); fd >= 0) {
            resolved = {path, fd};
            return 0;
        }
        struct stat info {};
        if (::lstat(path.c_str(), &info) != 0) {
            if (errno != ENOENT) return errno;
            resolved = {path, -1};
            return 0;
        }
        if (!S_ISLNK(info.st_mode)) {
            resolved = {path, -1};
            return 0;
        }
        std::string to(static_cast<std::size_t>(info.st_size) + 1, '\0');
        const ssize_t size = ::readlink(path.c_str(), to.data(), to.size());
        if (size < 0) return errno;
        if (static_cast<std::size_t>(size) >= to.size()) return ENAMETOOLONG;  // changed meanwhile
        to.resize(static_cast<std::size_t>(size));
        path = to.front() == '/' ? to : DirectoryOf(path) + "/" + to;
    }
    return ELOOP;
}

std::string RandomSuffix() {
    static constexpr char kChars[] =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    unsigned char bytes[6] = {};
    if (::getrandom(bytes, sizeof bytes, 0) != static_cast<ssize_t>(sizeof bytes)) {
        static std::atomic<unsigned> counter{0};
        const unsigned seed = static_cast<unsigned>(::getpid()) * 2654435761u + counter++;
        for (std::size_t i = 0; i < sizeof bytes; ++i)
            bytes[i] = static_cast<unsigned char>(seed >> (i * 5));
    }
    std::string suffix;
    for (const unsigned char b : bytes)
        suffix += kChars[b % (sizeof kChars - 1)];
    return suffix;
}

// Copies every extended attribute of from (access lists among them) to to. False when one
// could not be read or set.
bool CopyAttributes(int from, int to) {
    ssize_t size = ::flistxattr(from, nullptr, 0);
    if (size < 0) return errno == ENOTSUP;
    std::vector<char> names(static_cast<std::size_t>(size));
    size = ::flistxattr(from, names.data(), names.size());
    if (size < 0) return false;
    std::vector<char> value;
    for (const char* name = names.data(); name < names.data() + size;
         name += std::strlen(name) + 1) {
        ssize_t length = ::fgetxattr(from, name, nullptr, 0);
        if (length < 0) return false;
        value.resize(static_cast<std::size_t>(length));
        length = ::fgetxattr(from, name, value.data(), value.size());
        if (length < 0 ||
            ::fsetxattr(to, name, value.data(), static_cast<std::size_t>(length), 0) != 0)
            return false;
    }
    return true;
}

bool WriteAll(int fd, const char* data, std::size_t size, off_t offset, int& err) {
    while (size > 0) {
        const ssize_t wrote = ::pwrite(fd, data, size, offset);
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) {
            err = wrote < 0 ? errno : EIO;
            return false;
        }
        data += wrote;
        size -= static_cast<std::size_t>(wrote);
        offset += wrote;
    }
    return true;
}

}  // namespace

bool OutputFile::ClearForSignal(int signal) {
    if (g_holding.load() > 0) {
        g_deferredSignal.store(signal);
        return false;
    }
    RemoveAllTemporaries();
    return true;
}

void OutputFile::ClearForFault() {
    if (g_holding.load() == 0) RemoveAllTemporaries();
}

OutputFile::~OutputFile() {
    Abandon();
}

bool OutputFile::Open(const std::string& fileName) {
    fileName_ = fileName;
    // An empty name is no file, as for the shell's ">"; it would otherwise pass for one not made
    // yet, and fail only once the whole result was written.
    if (fileName.empty()) return FailOpen(ENOENT);
    buffer_.reserve(kBufferSize);
    Resolved resolved;
    if (const int err = Resolve(fileName, resolved); err != 0) return FailOpen(err);
    target_ = resolved.path;
    if (resolved.inherited >= 0) {
        // A descriptor open for reading only (a standard output the program found closed) can
        // take no write.
        const int flags = ::fcntl(resolved.inherited, F_GETFL);
        if (flags < 0) return FailOpen(errno);
        if ((flags & O_ACCMODE) == O_RDONLY) return FailOpen(EBADF);
        fd_ = ::fcntl(resolved.inherited, F_DUPFD_CLOEXEC, 3);
        return fd_ >= 0 || FailOpen(errno);
    }
    struct stat info {};
    if (::stat(target_.c_str(), &info) != 0) {
        if (errno != ENOENT) return FailOpen(errno);
        return OpenTemporary(nullptr);
    }
    if (!S_ISREG(info.st_mode)) {
        fd_ = ::open(target_.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC | O_NOCTTY);
        return fd_ >= 0 || FailOpen(errno);
    }
    // The kernel's own answer to whether the caller may write the file, as the shell's ">" gets
    // it; the file is not changed by asking.
    targetFd_ = ::open(target_.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
    if (targetFd_ < 0) return FailOpen(errno);
    return OpenTemporary(&info);
}

// Creates a file of a name stem + six random characters, known to the signal handlers at once.
// Returns its descriptor, or -1 with errno set.
int OutputFile::MakeTemporary(const std::string& stem, mode_t mode) {
    int fd = -1;
    int err = 0;
    HoldEndingSignals();
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        const std::string name = stem + RandomSuffix();
        fd = ::open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        err = errno;
        if (fd >= 0) temporary_ = name;
        if (fd < 0 && err != EEXIST) break;
    }
    if (fd >= 0) slot_ = RegisterTemporary(temporary_);
    ReleaseEndingSignals();
    errno = err;
    return fd;
}

bool OutputFile::OpenTemporary(const struct stat* old) {
    // Created under the caller's umask; an existing file's permissions are given back below.
    const mode_t mode = old ? (old->st_mode & 0777) : 0666;
    fd_ = MakeTemporary(DirectoryOf(target_) + "/." + BaseNameOf(target_) + ".", mode);
    if (fd_ < 0) return OpenTemporaryElsewhere(old != nullptr, errno);
    way_ = Way::Rename;
    if (!old) return true;
    struct stat made {};
    bool ownerKept = ::fstat(fd_, &made) == 0;
    if (ownerKept && (made.st_uid != old->st_uid || made.st_gid != old->st_gid))
        ownerKept = ::fchown(fd_, old->st_uid, old->st_gid) == 0;
    ::fchmod(fd_, old->st_mode & 07777);
    // The access lists and other extended attributes go along, as they stay with a file ">"
    // writes; where one cannot, the file itself is kept and written in place.
    const bool attributesKept = CopyAttributes(targetFd_, fd_);
    if (old->st_nlink > 1 || !ownerKept || !attributesKept) way_ = Way::InPlace;
    return true;
}

// No file can be made beside the target (a folder the caller may not write, a name too long to
// take the temporary file's suffix): the complete result is made in the system's temporary
// folder and then written in place, a new target being created for it now.
bool OutputFile::OpenTemporaryElsewhere(bool targetExists, int besideError) {
    if (!targetExists) {
        targetFd_ =
            ::open(target_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
        if (targetFd_ < 0) return FailOpen(errno);
        createdTarget_ = true;
    }
    const char* folder = std::getenv("TMPDIR");
    const std::string stem =
        std::string(folder && folder[0] == '/' ? folder : "/tmp") + "/.tolvane-result.";
    fd_ = MakeTemporary(stem, 0600);
    if (fd_ < 0) return FailOpen(besideError);
    way_ = Way::InPlace;
    return true;
}

bool OutputFile::FailOpen(int err) {
    error_ = "Unable to open output file " + fileName_ + " (" + std::strerror(err) + ")";
    Abandon();
    return false;
}

bool OutputFile::Fail(const std::string& what, int err) {
    if (!failed_) {
        failed_ = true;
        error_ = what + " " + fileName_ + " (" + std::strerror(err) + ")";
    }
    return false;
}

bool OutputFile::Flush() {
    std::size_t done = 0;
    while (done < buffer_.size()) {
        const ssize_t wrote = ::write(fd_, buffer_.data() + done, buffer_.size() - done);
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) return Fail("Unable to write output file", wrote < 0 ? errno : EIO);
        done += static_cast<std::size_t>(wrote);
    }
    buffer_.clear();
    return true;
}

bool OutputFile::Write(std::string_view bytes) {
    if (failed_ || fd_ < 0) return false;
    if (buffer_.size() + bytes.size() > kBufferSize && !Flush()) return false;
    if (bytes.size() >= kBufferSize) {
        buffer_.assign(bytes.begin(), bytes.end());
        return Flush();
    }
    buffer_.insert(buffer_.end(), bytes.begin(), bytes.end());
    return true;
}

// Copies the complete temporary file over the target's old bytes, then cuts the target to the
// new length. If that fails the temporary file is kept and the message names it.
bool OutputFile::WriteInPlace() {
    HoldEndingSignals();
    // Another run writing the same file in place waits, so that the file ends as one of the
    // results whole. A system without locks there only loses that wait.
    while (::flock(targetFd_, LOCK_EX) != 0 && errno == EINTR) {
    }
    int err = 0;
    bool ok = true;
    std::vector<char> chunk(kBufferSize);
    off_t offset = 0;
    for (;;) {
        const ssize_t got = ::pread(fd_, chunk.data(), chunk.size(), offset);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            err = errno;
            ok = false;
        }
        if (got <= 0) break;
        if (!WriteAll(targetFd_, chunk.data(), static_cast<std::size_t>(got), offset, err)) {
            ok = false;
            break;
        }
        offset += got;
    }
    if (ok && ::ftruncate(targetFd_, offset) != 0) ok = (err = errno, false);
    if (ok && ::fsync(targetFd_) != 0) ok = (err = errno, false);
    if (::close(targetFd_) != 0 && ok) ok = (err = errno, false);
    targetFd_ = -1;
    if (!ok) {
        Fail("Unable to write output file", err);
        error_ += "; the complete result is kept in " + temporary_;
        ForgetTemporary();
    }
    ReleaseEndingSignals();
    return ok;
}

bool OutputFile::Commit() {
    if (failed_ || fd_ < 0) {
        Abandon();
        return false;
    }
    bool ok = Flush();
    if (ok && way_ != Way::Direct && ::fsync(fd_) != 0)
        ok = Fail("Unable to write output file", errno);
    if (way_ != Way::InPlace) {
        if (::close(fd_) != 0 && ok) ok = Fail("Unable to write output file", errno);
        fd_ = -1;
    }
    if (ok && way_ == Way::Rename) {
        if (::rename(temporary_.c_str(), target_.c_str()) == 0) {
            ForgetTemporary();
        } else if (targetFd_ >= 0 &&
                   (fd_ = ::open(temporary_.c_str(), O_RDONLY | O_CLOEXEC)) >= 0) {
            // A target that cannot be replaced (a file mounted on its name) is written in place.
            way_ = Way::InPlace;
        } else {
            ok = Fail("Unable to write output file", errno);
        }
    }
    if (ok && way_ == Way::InPlace) ok = WriteInPlace();
    if (ok) createdTarget_ = false;
    Abandon();
    return ok;
}

void OutputFile::ForgetTemporary() {
    if (slot_ >= 0) std::free(g_temporaries[slot_].exchange(nullptr));
    slot_ = -1;
    temporary_.clear();
}

void OutputFile::Abandon() {
    if (fd_ >= 0) ::close(fd_);
    if (targetFd_ >= 0) ::close(targetFd_);
    fd_ = targetFd_ = -1;
    if (!temporary_.empty()) ::unlink(temporary_.c_str());
    ForgetTemporary();
    // A target made for a result that never came is taken away again.
    if (createdTarget_) ::unlink(target_.c_str());
    createdTarget_ = false;
}

}  // namespace tolvane
