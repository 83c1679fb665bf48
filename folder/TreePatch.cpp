#include "folder/TreePatch.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>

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

}  // namespace

TreePatch::TreePatch(CTolvaneDoc& doc, const std::array<std::string, 2>& roots,
                     const FolderRules& rules, OutputFile& out)
    : doc_(doc), roots_(roots), switches_(rules.switches), filter_(rules), out_(out) {}

void TreePatch::Fail(const std::string& message) {
    doc_.Host().ShowMessage(message);
    failed_ = true;
}

void TreePatch::Line(const std::string& line) {
    // A blank line keeps git from reading the line as the binary form of the part before it.
    if (lastHadNoHunk_ && line.starts_with("Binary files ")) out_.Write("\n");
    out_.Write(line);
    lastHadNoHunk_ = false;
}

void TreePatch::Write(const PatchHeader& header) {
    switch (doc_.AppendUnifiedDiff(header, out_)) {
        case PatchOutcome::Written:
            lastHadNoHunk_ = false;
            return;
        case PatchOutcome::WriteFailed:
            Fail(out_.Error());
            return;
        case PatchOutcome::FirstFileIncomplete:
            break;
    }
    Fail(kEditedPatchMessage);
}

bool TreePatch::IsText(const std::string& name, bool& empty) {
    std::string bytes;
    std::string message;
    if (!ReadFileBytes(name, bytes, message)) {
        Fail(message);
        return false;
    }
    empty = bytes.empty();
    // Only a NUL byte, raw or in UTF-16 text, keeps a file from being compared.
    if (bytes.find('\0') == std::string::npos) return true;
    LoadedFile text;
    return text.LoadBytes(bytes, name, message);
}

std::string TreePatch::Label(const Side& file) {
    return PatchLabel(file.path, file.facts.modifiedSeconds, file.facts.modifiedNanoseconds);
}

void TreePatch::Pair(const Side& first, const Side& second) {
    bool empty = false;
    const bool texts = IsText(first.path, empty) && IsText(second.path, empty);
    if (failed_) return;
    if (!texts) {
        Line("Binary files " + first.path + " and " + second.path + " differ\n");
        return;
    }
    // The document has shown why a comparison failed.
    if (!doc_.RunNamedFiles(true, switches_, {first.path, second.path})) {
        failed_ = true;
        return;
    }
    Write({GitLine(first.path, second.path), Label(first), Label(second)});
}

void TreePatch::Lone(unsigned side, const Side& file, const std::string& otherPath) {
    const bool removed = side == 0;
    const std::string& path = file.path;
    const std::string& first = removed ? path : otherPath;
    const std::string& second = removed ? otherPath : path;
    bool empty = false;
    const bool text = IsText(path, empty);
    if (failed_) return;
    if (!text) {
        Line(removed ? "Binary files " + path + " and " + kNoFile + " differ\n"
                     : std::string("Binary files ") + kNoFile + " and " + path + " differ\n");
        return;
    }
    const std::string preamble = GitLine(first, second) +
                                 (removed ? "deleted file mode " : "new file mode ") +
                                 ModeOf(path) + "\n";
    if (empty) {
        // No hunk can say it: the mode line and the empty object do.
        out_.Write(preamble + "index " + (removed ? kEmptyObject : kNoObject) + ".." +
                   (removed ? kNoObject : kEmptyObject) + "\n");
        lastHadNoHunk_ = true;
        return;
    }
    const std::vector<std::string> names =
        removed ? std::vector<std::string>{path, kNoFile} : std::vector<std::string>{kNoFile, path};
    if (!doc_.RunNamedFiles(true, switches_, names)) {
        failed_ = true;
        return;
    }
    Write({preamble, removed ? Label(file) : kNoFile, removed ? kNoFile : Label(file)});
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
        Fail("Unable to read folder " + path + " (" + reason + ")");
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
                Fail("Unable to read " + inside + " (" + named.reason + ")");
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
    const std::string first = SidePath(roots_[0], entry);
    const std::string second = SidePath(roots_[1], entry);
    const EntryKind firstKind = entry.sides[0].kind;
    const EntryKind secondKind = entry.sides[1].kind;
    // Only the entries the patch writes and the folders it goes into are looked at.
    const bool writes = entry.status != EntryStatus::Same ||
                        entry.pairs[PairIndex(0, 1)] == PairVerdict::Same ||
                        firstKind == EntryKind::Folder || secondKind == EntryKind::Folder;
    if (writes && entry.status != EntryStatus::Unreadable &&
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
            Fail(entry.reason);
            break;
        case EntryStatus::Pending:
            break;
    }
}

}  // namespace tolvane
