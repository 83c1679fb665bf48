// TreePatch: one unified diff of two folders, written as the entries are decided, in walk order,
// for GNU patch and git apply alike. Every file's part opens with a "diff --git" line naming its
// two paths, by which both tools tell the parts apart. A changed file, or one whose text is the
// same but whose bytes are not, is the unified diff of the pair; a file one side lacks is made or
// removed ("new file mode" or "deleted file mode", the side that lacks it "/dev/null"), an empty
// one by those lines alone; a folder one side lacks stands for every file in it. A file holding a
// NUL byte is GNU diff's "Binary files A and B differ" line, and a file against a folder GNU
// diff's "File A is a regular file while file B is a directory" line: neither tool applies
// those. Symbolic links are left aside, and all that is reached through one: the comparison
// follows them, but a patch through a link would change what it leads to twice. Entries of
// other kinds, and empty folders, no patch can carry: they are left out. The files' parts are
// made on threads of their own (see PatchParts.h).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "document/CTolvaneDoc.h"
#include "document/OutputFile.h"
#include "folder/EntryFacts.h"
#include "folder/FolderEntry.h"
#include "folder/FolderRules.h"
#include "folder/NameFilter.h"
#include "folder/PatchParts.h"

namespace tolvane {

class TreePatch {
public:
    // doc shows the messages, and its settings are those the files are compared with; the patch
    // goes to out.
    TreePatch(CTolvaneDoc& doc, const std::array<std::string, 2>& roots, const FolderRules& rules,
              OutputFile& out);

    // Asks for what the entry needs, and writes the parts that are ready.
    void Take(const FolderEntry& entry);
    // Writes the parts still to come; false when something could not be read, compared or
    // written.
    bool Finish();

private:
    using Identity = std::pair<std::uint64_t, std::uint64_t>;

    // The file on each side, with the facts its folder listed.
    struct Side {
        const std::string& path;
        const EntryFacts& facts;
    };

    void Pair(const Side& first, const Side& second);
    // A file that only side `side` has; otherPath is where the other side lacks it.
    void Lone(unsigned side, const Side& file, const std::string& otherPath);
    // A folder that only side `side` has: every file in it, and in the folders in it.
    void LoneFolder(unsigned side, const std::string& path, const std::string& otherPath,
                    std::vector<Identity>& above);
    // A line of its own, or a failure, in its turn among the parts.
    void Line(std::string line);
    void Failure(const std::string& message);
    void Write(PatchPart& part);
    void Fail(const std::string& message);

    CTolvaneDoc& doc_;
    std::array<std::string, 2> roots_;
    KeySwitches switches_;
    NameFilter filter_;
    OutputFile& out_;
    PatchParts parts_;
    // The last part had no hunk, so that git would take a "Binary files" line right after it
    // for that part's own.
    bool lastHadNoHunk_ = false;
    // The path of a linked folder whose entries, which follow it, are left aside.
    std::string linkedFolder_;
    bool writeFailed_ = false;
    bool failed_ = false;
};

}  // namespace tolvane
