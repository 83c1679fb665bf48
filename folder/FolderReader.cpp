/*
 * Lists a folder and looks up the facts of its names. ListFolder works in two passes: it first
 * gathers the names that pass the filter, then fills in their facts, on several threads if there
 * are many, and sorts last. A name whose facts cannot be had stays in the list as Unreadable with
 * its reason; only a failure of the folder itself makes the call fail.
 */
#include "folder/FolderReader.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "engine/Parallel.h"

namespace tolvane {
namespace {

// 5000 names give 5000 / 2048 = 2 parts, fewer than 4096 give one, and from 16384 on the limit of
// 8 holds.
constexpr std::size_t kNamesPerPart = 2048;
constexpr std::size_t kMaxParts = 8;

EntryFacts FactsFrom(const struct stat& info) {
    EntryFacts facts;
    facts.kind = S_ISREG(info.st_mode)   ? EntryKind::File
                 : S_ISDIR(info.st_mode) ? EntryKind::Folder
                                         : EntryKind::Other;
    facts.size = static_cast<std::uint64_t>(info.st_size);
    facts.modifiedSeconds = info.st_mtim.tv_sec;
    facts.modifiedNanoseconds = static_cast<std::uint32_t>(info.st_mtim.tv_nsec);
    facts.device = info.st_dev;
    facts.inode = info.st_ino;
    return facts;
}

// The facts of name in the folder open as dirFd, or why there are none: a link whose target is
// missing says so rather than that the name itself is missing.
EntryFacts FactsAt(int dirFd, const char* name, std::string& reason) {
    struct stat info {};
    if (::fstatat(dirFd, name, &info, 0) == 0) return FactsFrom(info);
    const int error = errno;
    struct stat link {};
    // The second lookup does not follow links, so it succeeds when the link itself is there and
    // only its target is missing.
    const bool dangling =
        error == ENOENT && ::fstatat(dirFd, name, &link, AT_SYMLINK_NOFOLLOW) == 0;
    reason = dangling ? "a link to nothing" : std::strerror(error);
    EntryFacts facts;
    facts.kind = EntryKind::Unreadable;
    return facts;
}

}  // namespace

bool ListFolder(const std::string& path, const NameFilter& filter, std::vector<NamedFacts>& out,
                std::string& reason) {
    out.clear();
    const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR* folder = fd < 0 ? nullptr : ::fdopendir(fd);
    if (!folder) {
        reason = std::strerror(errno);
        // fdopendir takes over the descriptor only when it succeeds; after that closedir closes
        // it, and here it must be closed by hand.
        if (fd >= 0) ::close(fd);
        return false;
    }
    while (true) {
        // readdir returns null both at the end and on an error, and leaves errno alone at the end,
        // so it is cleared before each call.
        errno = 0;
        const dirent* entry = ::readdir(folder);
        if (!entry) break;
        const char* name = entry->d_name;
        if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) continue;
        if (filter.LeavesOut(name)) continue;
        NamedFacts named;
        named.name = name;
        out.push_back(std::move(named));
    }
    const int error = errno;
    if (error != 0) {
        ::closedir(folder);
        reason = std::strerror(error);
        out.clear();
        return false;
    }
    // A large folder's names are looked up on several threads: one by one they would hold up
    // the walk, and with it everything that comes after the folder.
    const unsigned parts =
        static_cast<unsigned>(std::clamp<std::size_t>(out.size() / kNamesPerPart, 1, kMaxParts));
    // Each part writes only to the elements of its own range, and the vector does not grow
    // meanwhile, so no lock is needed. The lookups use fd, which is why the folder is closed after
    // them.
    RunParts(parts, [&](unsigned part) {
        std::size_t begin = 0;
        std::size_t end = 0;
        PartRange(out.size(), parts, part, begin, end);
        for (std::size_t i = begin; i < end; ++i)
            out[i].facts = FactsAt(fd, out[i].name.c_str(), out[i].reason);
    });
    ::closedir(folder);
    std::sort(out.begin(), out.end(),
              [](const NamedFacts& a, const NamedFacts& b) { return a.name < b.name; });
    return true;
}

EntryFacts FactsOf(const std::string& path, std::string& reason) {
    // AT_FDCWD makes a relative path start at the current directory; an absolute one ignores it.
    return FactsAt(AT_FDCWD, path.c_str(), reason);
}

std::string JoinPath(const std::string& folder, const std::string& name) {
    // An empty folder adds no "/", which would turn a relative name into an absolute one.
    if (folder.empty()) return name;
    if (folder.back() == '/') return folder + name;
    return folder + '/' + name;
}

}  // namespace tolvane
