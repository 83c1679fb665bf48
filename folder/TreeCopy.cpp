/*
 * Copies a file, or a folder with what lies in it, to a path that must not exist yet. CopyEntry
 * starts Copy with an empty chain of folders; Copy calls itself for each name the filter lets
 * through and leaves files to CopyFile. A failure below a folder does not stop the rest: the
 * result is then false, with the first message.
 */
#include "folder/TreeCopy.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>
#include <vector>

#include "folder/FileBytes.h"
#include "folder/FolderReader.h"

namespace tolvane {
namespace {

std::string Reason(int error) {
    return std::string(" (") + std::strerror(error) + ")";
}

// write may take fewer bytes than asked; the rest goes in the next round. On false, errno is still
// that of the write, for the caller's message.
bool WriteAll(int fd, const char* bytes, std::size_t length) {
    while (length > 0) {
        const ssize_t put = ::write(fd, bytes, length);
        if (put < 0 && errno == EINTR) continue;
        if (put < 0) return false;
        bytes += put;
        length -= static_cast<std::size_t>(put);
    }
    return true;
}

using Identity = std::pair<std::uint64_t, std::uint64_t>;

bool Copy(const std::string& from, const std::string& to, const NameFilter& filter,
          std::vector<Identity>& above, std::string& message) {
    std::string reason;
    const EntryFacts facts = FactsOf(from, reason);
    if (facts.kind == EntryKind::File) return CopyFile(from, to, message);
    if (facts.kind != EntryKind::Folder) {
        if (reason.empty()) reason = "neither a file nor a folder";
        message = "Unable to copy " + from + " (" + reason + ")";
        return false;
    }
    const Identity identity{facts.device, facts.inode};
    // Checked before the folder is made; without it a folder that leads back to itself would be
    // copied into itself without end.
    for (const Identity& folder : above) {
        if (folder == identity) {
            message = "Unable to copy " + from + " (it leads back to a folder that holds it)";
            return false;
        }
    }
    std::vector<NamedFacts> names;
    if (!ListFolder(from, filter, names, reason)) {
        message = "Unable to read folder " + from + " (" + reason + ")";
        return false;
    }
    struct stat info {};
    const mode_t mode = ::stat(from.c_str(), &info) == 0 ? (info.st_mode & 0777) : 0755;
    // The owner's rights are added so that entries can be made inside: 0555 becomes 0755, before
    // the umask. mkdir fails on an existing path, so folders are not merged.
    if (::mkdir(to.c_str(), mode | S_IRWXU) != 0) {
        message = "Unable to create folder " + to + Reason(errno);
        return false;
    }
    above.push_back(identity);
    bool copied = true;
    for (const NamedFacts& named : names) {
        std::string failure;
        // Copy stands first in the condition, so it runs for every name even after a failure.
        if (!Copy(JoinPath(from, named.name), JoinPath(to, named.name), filter, above, failure) &&
            copied) {
            message = failure;
            copied = false;
        }
    }
    // Off the chain again, so a folder reached by two sibling paths is copied twice and not taken
    // for a loop.
    above.pop_back();
    return copied;
}

}  // namespace

bool CopyFile(const std::string& from, const std::string& to, std::string& message) {
    std::string reason;
    const int in = OpenListedFile(from, reason);
    if (in < 0) {
        message = "Unable to open file " + from + " (" + reason + ")";
        return false;
    }
    struct stat info {};
    const mode_t mode = ::fstat(in, &info) == 0 ? (info.st_mode & 0777) : 0644;
    // O_EXCL makes an existing file an error, so nothing is overwritten. A source of 0444 gives a
    // copy of 0644, before the umask.
    const int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode | S_IWUSR);
    if (out < 0) {
        // Made before close, which could change errno.
        message = "Unable to open output file " + to + Reason(errno);
        ::close(in);
        return false;
    }
    char block[65536];
    bool done = true;
    while (true) {
        const ssize_t got = ::read(in, block, sizeof block);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            message = "Unable to read file " + from + Reason(errno);
            done = false;
            break;
        }
        if (got == 0) break;
        if (!WriteAll(out, block, static_cast<std::size_t>(got))) {
            message = "Unable to write output file " + to + Reason(errno);
            done = false;
            break;
        }
    }
    ::close(in);
    // close can report a write that failed late; an earlier failure keeps its own message.
    if (::close(out) != 0 && done) {
        message = "Unable to write output file " + to + Reason(errno);
        done = false;
    }
    return done;
}

// from itself is not tested against the filter, only the names below it.
bool CopyEntry(const std::string& from, const std::string& to, const NameFilter& filter,
               std::string& message) {
    std::vector<Identity> above;
    return Copy(from, to, filter, above, message);
}

}  // namespace tolvane
