#include "folder/TreePatch.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <thread>

#include "document/PatchLabel.h"
#include "engine/LoadedFile.h"
#include "folder/FileBytes.h"
#include "folder/FolderReader.h"
#include "folder/FolderScan.h"

namespace tolvane {
namespace {

constexpr const char* kNoFile = "/dev/null";
// The object names git gives no file and an empty one.
constexpr const char* kNoObject = "0000000";
constexpr const char* kEmptyObject = "e69de29";

// The git mode of a file: executable or not.
std::string ModeOf(const std::string& name) {
    struct stat info {};
    const bool executable = ::stat(name.c_str(), &info) == 0 && (info.st_mode & 0111) != 0;
    return executable ? "100755" : "100644";
}

// A name of the "diff --git" line: in double quotes, C-style, when it holds a blank, a quote, a
// backslash or a control character, since GNU patch splits the line at blanks where no "---"
// line names the file.
std::string GitName(const std::string& name) {
    const bool plain = std::none_of(name.begin(), name.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte <= ' ' || byte == 0x7F || c == '"' || c == '\\';
    });
    if (plain) return name;
    std::string quoted = "\"";
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            quoted += '\\';
            quoted += c;
        } else if (c == '\t') {
            quoted += "\\t";
        } else if (c == '\n') {
            quoted += "\\n";
        } else if (byte < ' ' || byte == 0x7F) {
            char octal[5];
            std::snprintf(octal, sizeof octal, "\\%03o", byte);
            quoted += octal;
        } else {
            quoted += c;
        }
    }
    return quoted + "\"";
}

bool IsLink(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

std::string GitLine(const std::string& first, const std::string& second) {
    return "diff --git " + GitName(first) + " " + GitName(second) + "\n";
}

// Reads the file to learn whether a comparison can take it: only a NUL byte, raw or in UTF-16
// text, keeps it from one. False, with the part's failure set, when it cannot be read.
bool ReadText(const std::string& name, bool& text, bool& empty, PatchPart& part) {
    std::string bytes;
    std::string message;
    if (!ReadFileBytes(name, bytes, message)) {
        part.failures.push_back(message);
        return false;
    }
    empty = bytes.empty();
    text = bytes.find('\0') == std::string::npos;
    if (!text) {
        LoadedFile loaded;
        text = loaded.LoadBytes(bytes, name, message);
    }
    return true;
}

void BinaryLine(const std::string& first, const std::string& second, PatchPart& part) {
    part.text = "Binary files " + first + " and " + second + " differ\n";
    part.binaryLine = true;
}

// The comparison of names, just run in doc, as the part.
bool DiffPart(CTolvaneDoc& doc, const PatchHeader& header, PatchPart& part) {
    if (doc.AppendUnifiedDiff(header, part.text) == PatchOutcome::Written) return true;
    part.failures.push_back(kEditedPatchMessage);
    return false;
}

std::string Label(const std::string& path, const EntryFacts& facts) {
    return PatchLabel(path, facts.modifiedSeconds, facts.modifiedNanoseconds);
}

// Files compared at the same time: enough to keep up with the walk.
unsigned PartThreads() {
    return std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
}

}  // namespace

TreePatch::TreePatch(CTolvaneDoc& doc, const std::array<std::string, 2>& roots,
                     const FolderRules& rules, OutputFile& out)
    : doc_(doc),
      roots_(roots),
      switches_(rules.switches),
      filter_(rules),
      out_(out),
      parts_(doc, PartThreads()) {}

void TreePatch::Fail(const std::string& message) {
    doc_.Host().ShowMessage(message);
    failed_ = true;
}

void TreePatch::Write(PatchPart& part) {
    for (const std::string& failure : part.failures)
        Fail(failure);
    if (!part.failures.empty() || part.text.empty()) return;
    // A blank line keeps git from reading the line as the binary form of the part before it.
    if (part.binaryLine && lastHadNoHunk_) out_.Write("\n");
    // The file's error is told once: every write after a failed one fails too.
    if (!out_.Write(part.text) && !writeFailed_) {
        writeFailed_ = true;
        Fail(out_.Error());
    }
    lastHadNoHunk_ = part.noHunk;
}

void TreePatch::Line(std::string line) {
    PatchPart part;
    part.text = std::move(line);
    parts_.AddMade(std::move(part));
}

void TreePatch::Failure(const std::string& message) {
    PatchPart part;
    part.failures.push_back(message);
    parts_.AddMade(std::move(part));
}

void TreePatch::Pair(const Side& first, const Side& second) {
    PatchHeader header{GitLine(first.path, second.path), Label(first.path, first.facts),
                       Label(second.path, second.facts)};
    parts_.Add([switches = switches_, names = std::vector<std::string>{first.path, second.path},
                header = std::move(header)](CTolvaneDoc& doc, PatchPart& part) {
        bool firstText = false;
        bool secondText = false;
        bool empty = false;
        if (!ReadText(names[0], firstText, empty, part) ||
            !ReadText(names[1], secondText, empty, part))
            return false;
        if (!firstText || !secondText) {
            BinaryLine(names[0], names[1], part);
            return true;
        }
        return doc.RunNamedFiles(true, switches, names) && DiffPart(doc, header, part);
    });
}

void TreePatch::Lone(unsigned side, const Side& file, const std::string& otherPath) {
    const bool removed = side == 0;
    const std::string& path = file.path;
    const std::string preamble = GitLine(removed ? path : otherPath, removed ? otherPath : path) +
                                 (removed ? "deleted file mode " : "new file mode ") +
                                 ModeOf(path) + "\n";
    const std::string label = Label(path, file.facts);
    PatchHeader header{preamble, removed ? label : kNoFile, removed ? kNoFile : label};
    parts_.Add([switches = switches_, removed, path, header = std::move(header)](CTolvaneDoc& doc,
                                                                                 PatchPart& part) {
        bool text = false;
        bool empty = false;
        if (!ReadText(path, text, empty, part)) return false;
        if (!text) {
            BinaryLine(removed ? path : kNoFile, removed ? kNoFile : path, part);
            return true;
        }
        if (empty) {
            // No hunk can say it: the mode line and the empty object do.
            part.text = header.preamble + "index " + (removed ? kEmptyObject : kNoObject) + ".." +
                        (removed ? kNoObject : kEmptyObject) + "\n";
            part.noHunk = true;
            return true;
        }
        const std::vector<std::string> names = removed ? std::vector<std::string>{path, kNoFile}
                                                       : std::vector<std::string>{kNoFile, path};
        return doc.RunNamedFiles(true, switches, names) && DiffPart(doc, header, part);
    });
}

void TreePatch::LoneFolder(unsigned side, const std::string& path, const std::string& otherPath,
                           std::vector<Identity>& above) {
    std::string reason;
    const EntryFacts facts = FactsOf(path, reason);
    const Identity identity{facts.device, facts.inode};
    for (const Identity& folder : above) {
        // A folder that leads back into one above it holds nothing new.
        if (folder == identity) return;
    }
    std::vector<NamedFacts> names;
    if (!ListFolder(path, filter_, names, reason)) {
        Failure("Unable to read folder " + path + " (" + reason + ")");
        return;
    }
    above.push_back(identity);
    for (const NamedFacts& named : names) {
        const std::string inside = JoinPath(path, named.name);
        const std::string otherInside = JoinPath(otherPath, named.name);
        if (IsLink(inside)) continue;
        switch (named.facts.kind) {
            case EntryKind::File:
                Lone(side, {inside, named.facts}, otherInside);
                break;
            case EntryKind::Folder:
                LoneFolder(side, inside, otherInside, above);
                break;
            case EntryKind::Unreadable:
                Failure("Unable to read " + inside + " (" + named.reason + ")");
                break;
            case EntryKind::None:
            case EntryKind::Other:
                break;
        }
    }
    above.pop_back();
}

void TreePatch::Take(const FolderEntry& entry) {
    if (!linkedFolder_.empty()) {
        if (entry.path.size() > linkedFolder_.size() && entry.path.starts_with(linkedFolder_) &&
            entry.path[linkedFolder_.size()] == '/')
            return;
        linkedFolder_.clear();
    }
    const EntryKind firstKind = entry.sides[0].kind;
    const EntryKind secondKind = entry.sides[1].kind;
    // Only the entries the patch writes and the folders it goes into are looked at: the walk
    // hands every entry of the trees here, one after the other.
    const bool writes = entry.status != EntryStatus::Same ||
                        entry.pairs[PairIndex(0, 1)] == PairVerdict::Same ||
                        firstKind == EntryKind::Folder || secondKind == EntryKind::Folder;
    if (!writes) return;
    const std::string first = SidePath(roots_[0], entry);
    const std::string second = SidePath(roots_[1], entry);
    if (entry.status != EntryStatus::Unreadable &&
        ((firstKind != EntryKind::None && IsLink(first)) ||
         (secondKind != EntryKind::None && IsLink(second)))) {
        if (firstKind == EntryKind::Folder || secondKind == EntryKind::Folder)
            linkedFolder_ = entry.path;
        return;
    }
    std::vector<Identity> above;
    switch (entry.status) {
        case EntryStatus::Same:
            // The same text in other bytes: line ends or a byte-order mark apart.
            if (entry.pairs[PairIndex(0, 1)] == PairVerdict::Same)
                Pair({first, entry.sides[0]}, {second, entry.sides[1]});
            break;
        case EntryStatus::Changed:
            Pair({first, entry.sides[0]}, {second, entry.sides[1]});
            break;
        case EntryStatus::OnlyFirst:
        case EntryStatus::OnlySecond: {
            const unsigned side = entry.status == EntryStatus::OnlyFirst ? 0 : 1;
            const EntryKind kind = side == 0 ? firstKind : secondKind;
            const std::string& path = side == 0 ? first : second;
            const std::string& otherPath = side == 0 ? second : first;
            if (kind == EntryKind::File) Lone(side, {path, entry.sides[side]}, otherPath);
            if (kind == EntryKind::Folder) LoneFolder(side, path, otherPath, above);
            break;
        }
        case EntryStatus::KindDiffers:
            if (firstKind == EntryKind::File && secondKind == EntryKind::Folder)
                Line("File " + first + " is a regular file while file " + second +
                     " is a directory\n");
            if (firstKind == EntryKind::Folder && secondKind == EntryKind::File)
                Line("File " + first + " is a directory while file " + second +
                     " is a regular file\n");
            break;
        case EntryStatus::Unreadable:
            Failure(entry.reason);
            break;
        case EntryStatus::Pending:
            break;
    }
    parts_.Take([this](PatchPart& part) { Write(part); }, false);
}

bool TreePatch::Finish() {
    parts_.Take([this](PatchPart& part) { Write(part); }, true);
    return !failed_;
}

}  // namespace tolvane
