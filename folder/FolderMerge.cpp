/*
 * Writes the merge of three folder trees into an output folder, one entry at a time.
 * PrepareOutputFolder has to succeed first; Take then sorts an entry by its kinds, pair verdicts
 * and origin and hands it to Copy or to MergeFiles, which falls back to MergeBytes when a side
 * does not load as text. Folders above an entry are made on demand by MakeParents. A failure does
 * not end the run: it sets a flag that stays set, while conflicts from entries and from merged
 * files add up in one counter.
 */
#include "folder/FolderMerge.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "engine/LoadedFile.h"
#include "folder/FileBytes.h"
#include "folder/FolderReader.h"
#include "folder/FolderScan.h"
#include "folder/TreeCopy.h"

namespace tolvane {
namespace {

std::string Reason(int error) {
    return std::string(" (") + std::strerror(error) + ")";
}

bool Identical(PairVerdict verdict) {
    return verdict == PairVerdict::Identical;
}

bool Alike(PairVerdict verdict) {
    return verdict == PairVerdict::Identical || verdict == PairVerdict::Same;
}

// The path as the system resolves it, or "" when it cannot.
std::string Resolved(const std::string& path) {
    char resolved[PATH_MAX];
    return ::realpath(path.c_str(), resolved) ? std::string(resolved) : std::string();
}

// False means either "not empty" or "cannot be opened"; error tells them apart, being 0 in the
// first case and the system's code in the second.
bool FolderIsEmpty(const std::string& path, int& error) {
    DIR* folder = ::opendir(path.c_str());
    if (!folder) {
        error = errno;
        return false;
    }
    bool empty = true;
    while (const dirent* entry = ::readdir(folder)) {
        if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0) {
            empty = false;
            break;
        }
    }
    ::closedir(folder);
    error = 0;
    return empty;
}

}  // namespace

bool PrepareOutputFolder(const std::string& output, const std::array<std::string, 3>& roots,
                         std::string& message) {
    struct stat info {};
    bool made = false;
    if (::stat(output.c_str(), &info) == 0) {
        int error = S_ISDIR(info.st_mode) ? 0 : ENOTDIR;
        // The second test of error is needed because FolderIsEmpty may have set it: a folder that
        // cannot be opened falls through to the message below.
        if (error == 0 && !FolderIsEmpty(output, error) && error == 0) {
            message = "The output folder " + output + " is not empty";
            return false;
        }
        if (error != 0) {
            message = "Unable to use output folder " + output + Reason(error);
            return false;
        }
    } else if (::mkdir(output.c_str(), 0777) != 0) {
        message = "Unable to create output folder " + output + Reason(errno);
        return false;
    } else {
        made = true;
    }
    // Resolved only now, since realpath needs the folder to exist. Links and ".." are gone from
    // both paths, so comparing their text is enough.
    const std::string resolved = Resolved(output);
    for (const std::string& root : roots) {
        const std::string folder = Resolved(root);
        if (folder.empty()) continue;
        // An empty input passes for an output, and would be written while it is read.
        if (resolved == folder) {
            message = "The output folder " + output + " is the input folder " + root;
            return false;
        }
        // The "/" is part of the comparison: with the root /a/in, /a/in/out is refused but
        // /a/input is not.
        if (resolved.compare(0, folder.size() + 1, folder + "/") == 0) {
            message = "The output folder " + output + " is inside the folder " + root;
            // Only a folder made by this call is removed again; one that stood there before is
            // left.
            if (made) ::rmdir(output.c_str());
            return false;
        }
    }
    return true;
}

FolderMerge::FolderMerge(CTolvaneDoc& doc, const std::array<std::string, 3>& roots,
                         std::string output, OutputMode mode, const FolderRules& rules)
    : doc_(doc),
      roots_(roots),
      output_(std::move(output)),
      mode_(mode),
      switches_(rules.switches),
      filter_(rules) {}

void FolderMerge::Fail(const std::string& message) {
    doc_.Host().ShowMessage(message);
    failed_ = true;
}

// For the path a/b/c.txt this makes a, then a/b, and leaves c.txt to the caller. A folder that
// exists already is fine, as an earlier entry may have made it.
bool FolderMerge::MakeParents(const FolderEntry& entry) {
    for (std::size_t slash = entry.path.find('/'); slash != std::string::npos;
         slash = entry.path.find('/', slash + 1)) {
        const std::string folder = JoinPath(output_, entry.path.substr(0, slash));
        if (::mkdir(folder.c_str(), 0777) != 0 && errno != EEXIST) {
            Fail("Unable to create folder " + folder + Reason(errno));
            return false;
        }
    }
    return true;
}

// The order of the cases matters: folders and files held by both sides are dealt with before the
// test for Same, because unchanged ones must reach the output too.
void FolderMerge::Take(const FolderEntry& entry) {
    // Its reason has been shown with its line.
    if (entry.status == EntryStatus::Unreadable) {
        failed_ = true;
        return;
    }
    const EntryKind base = entry.sides[kBaseSide].kind;
    const EntryKind first = entry.sides[1].kind;
    const EntryKind second = entry.sides[2].kind;
    const std::string to = JoinPath(output_, entry.path);
    if (first == EntryKind::Folder && second == EntryKind::Folder) {
        if (MakeParents(entry) && ::mkdir(to.c_str(), 0777) != 0)
            Fail("Unable to create folder " + to + Reason(errno));
        return;
    }
    if (first == EntryKind::File && second == EntryKind::File) {
        // Added alike where the base has no file: nothing to merge against.
        if (base != EntryKind::File && Alike(entry.pairs[PairIndex(1, 2)])) {
            Copy(1, entry, to);
        } else if (Identical(entry.pairs[PairIndex(0, 1)]) &&
                   Identical(entry.pairs[PairIndex(0, 2)])) {
            // Both sides equal the base byte for byte, so a copy is the whole result. A verdict of
            // Same does not suffice: the bytes still differ, and the merge has to settle them.
            Copy(1, entry, to);
        } else {
            MergeFiles(entry, to);
        }
        return;
    }
    // What agrees with its parent's line (a side's folder removed or replaced) or with the base
    // is neither here nor there.
    if (entry.status == EntryStatus::Same) return;
    if (entry.origin == ChangeOrigin::Conflict) ++conflicts_;
    const bool firstHas = first != EntryKind::None;
    // First and Both take side 1, Second takes side 2. A conflict takes side 1 if it has the
    // entry: where the first side deleted what the second changed, the second's entry is written.
    const unsigned side = entry.origin == ChangeOrigin::Second                  ? 2
                          : entry.origin == ChangeOrigin::Conflict && !firstHas ? 2
                                                                                : 1;
    Copy(side, entry, to);
}

void FolderMerge::Copy(unsigned side, const FolderEntry& entry, const std::string& to) {
    // A chosen side without the entry means a deletion, which is carried out by writing nothing.
    if (entry.sides[side].kind == EntryKind::None || !MakeParents(entry)) return;
    std::string message;
    if (!CopyEntry(SidePath(roots_[side], entry), to, filter_, message)) Fail(message);
}

void FolderMerge::MergeFiles(const FolderEntry& entry, const std::string& to) {
    const bool withBase = entry.sides[kBaseSide].kind == EntryKind::File;
    const std::string base = withBase ? SidePath(roots_[kBaseSide], entry) : "/dev/null";
    const std::string first = SidePath(roots_[1], entry);
    const std::string second = SidePath(roots_[2], entry);
    // Where the base has no file, an empty one stands for it, and that is text.
    const std::array<std::string, 3> names = {base, first, second};
    // Each side is loaded here only to learn whether it is text; the merge itself works from the
    // names. Without a base file the loop starts at side 1, because ReadFileBytes would refuse
    // /dev/null as not a regular file.
    for (unsigned side = withBase ? kBaseSide : 1; side < 3; ++side) {
        const std::string& name = names[side];
        std::string bytes;
        std::string message;
        if (!ReadFileBytes(name, bytes, message)) {
            Fail(message);
            return;
        }
        LoadedFile text;
        if (!text.LoadBytes(bytes, name, message)) {
            MergeBytes(entry, to);
            return;
        }
    }
    if (!MakeParents(entry)) return;
    // The document has shown why a merge or its writing failed.
    if (!doc_.RunNamedFiles(true, switches_, {base, first, second}) ||
        !doc_.WriteOutput(to, mode_, "")) {
        failed_ = true;
        return;
    }
    // A negative count must not lower the total of the entries before.
    conflicts_ += std::max(0, doc_.ConflictCount());
    struct stat info {};
    // The merged file gets the first side's permissions; the mask drops the set-id and sticky
    // bits.
    if (::stat(first.c_str(), &info) == 0) ::chmod(to.c_str(), info.st_mode & 0777);
}

void FolderMerge::MergeBytes(const FolderEntry& entry, const std::string& to) {
    std::array<std::string, 3> bytes;
    // A side without a file keeps an empty string, so a missing base compares as an empty file.
    for (unsigned side = 0; side < 3; ++side) {
        std::string message;
        if (entry.sides[side].kind == EntryKind::File &&
            !ReadFileBytes(SidePath(roots_[side], entry), bytes[side], message)) {
            Fail(message);
            return;
        }
    }
    unsigned side = 1;
    // With base A, first A and second B, side 2 is taken; with first B and second A, side 1 stays.
    // A, B and C all differ, so side 1 is written and one conflict counted. Equal sides need no
    // look at the base.
    if (bytes[1] != bytes[2]) {
        if (bytes[1] == bytes[kBaseSide]) {
            side = 2;
        } else if (bytes[2] != bytes[kBaseSide]) {
            ++conflicts_;
        }
    }
    Copy(side, entry, to);
}

}  // namespace tolvane
