#include "document/OutputFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace tolvane {
namespace {

constexpr std::size_t kBufferSize = 1 << 20;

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

mode_t CurrentUmask() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

}  // namespace

OutputFile::~OutputFile() {
    Abandon();
}

bool OutputFile::Open(const std::string& fileName) {
    fileName_ = fileName;
    target_ = fileName;
    buffer_.reserve(kBufferSize);
    struct stat info {};
    const bool exists = ::stat(fileName.c_str(), &info) == 0;
    if (const int inherited = InheritedDescriptor(fileName); exists && inherited >= 0) {
        fd_ = ::fcntl(inherited, F_DUPFD_CLOEXEC, 3);
    } else if (exists && !S_ISREG(info.st_mode)) {
        fd_ = ::open(fileName.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    } else {
        // Replace what a symbolic link points at, not the link.
        struct stat linkInfo {};
        if (::lstat(fileName.c_str(), &linkInfo) == 0 && S_ISLNK(linkInfo.st_mode)) {
            char resolved[PATH_MAX];
            if (::realpath(fileName.c_str(), resolved)) target_ = resolved;
        }
        std::string pattern = DirectoryOf(target_) + "/." + BaseNameOf(target_) + ".XXXXXX";
        fd_ = ::mkstemp(pattern.data());
        if (fd_ >= 0) {
            temporary_ = pattern;
            const mode_t mode = exists ? (info.st_mode & 07777) : (0666 & ~CurrentUmask());
            if (exists && ::fchown(fd_, info.st_uid, info.st_gid) != 0) {
                // Not the owner: the new file stays ours, as any editor's save would.
            }
            ::fchmod(fd_, mode);
        }
    }
    if (fd_ < 0) {
        error_ = "Unable to open output file " + fileName;
        return false;
    }
    return true;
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

bool OutputFile::Commit() {
    if (failed_ || fd_ < 0) {
        Abandon();
        return false;
    }
    bool ok = Flush();
    if (ok && !temporary_.empty() && ::fsync(fd_) != 0)
        ok = Fail("Unable to write output file", errno);
    if (::close(fd_) != 0 && ok) ok = Fail("Unable to write output file", errno);
    fd_ = -1;
    if (ok && !temporary_.empty()) {
        if (::rename(temporary_.c_str(), target_.c_str()) != 0) {
            ok = Fail("Unable to write output file", errno);
        } else {
            temporary_.clear();
        }
    }
    Abandon();
    return ok;
}

void OutputFile::Abandon() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (!temporary_.empty()) ::unlink(temporary_.c_str());
    temporary_.clear();
}

}  // namespace tolvane
