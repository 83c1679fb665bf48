// FolderMerge: the merged tree of three folders, written into an output folder as the entries
// are decided, in walk order. A file that both edited sides hold is merged as a merge of three
// files merges it (plainly or with markers), against the base's file or, where the base has none,
// against an empty one; a file none of whose sides can be taken as text is merged byte for byte
// (one side's bytes where the others agree, else a conflict). Anything else is taken from the side
// that changed it, or from both where they agree: added and kept entries are copied whole, deleted
// ones left out. Entries that were changed in different ways and are not both files are conflicts:
// the first side's entry is written where it has one, else the second's.
#pragma once

#include <array>
#include <string>

#include "document/CTolvaneDoc.h"
#include "folder/FolderEntry.h"
#include "folder/FolderRules.h"
#include "folder/NameFilter.h"

namespace tolvane {

class FolderMerge {
public:
    // doc runs the merges of files and shows the messages; output is a folder that exists and
    // is empty; merged files are written in mode, plain or with conflict markers (in the style,
    // size and labels of doc's markers).
    FolderMerge(CTolvaneDoc& doc, const std::array<std::string, 3>& roots, std::string output,
                OutputMode mode, const FolderRules& rules);

    // Writes what the entry asks for.
    void Take(const FolderEntry& entry);

    // Conflicts within merged files plus conflicting entries.
    long Conflicts() const { return conflicts_; }
    // Whether something could not be written, or read, as it should.
    bool Failed() const { return failed_; }

private:
    void MergeFiles(const FolderEntry& entry, const std::string& to);
    void MergeBytes(const FolderEntry& entry, const std::string& to);
    void Copy(unsigned side, const FolderEntry& entry, const std::string& to);
    // Makes the folders above to that the output does not hold yet.
    bool MakeParents(const FolderEntry& entry);
    void Fail(const std::string& message);

    CTolvaneDoc& doc_;
    std::array<std::string, 3> roots_;
    std::string output_;
    OutputMode mode_;
    KeySwitches switches_;
    NameFilter filter_;
    long conflicts_ = 0;
    bool failed_ = false;
};

// Makes the output folder of a merge: a new folder, or one that exists and is empty, not inside
// any of the roots nor one of them. False, with message set, when it cannot be had.
bool PrepareOutputFolder(const std::string& output, const std::array<std::string, 3>& roots,
                         std::string& message);

}  // namespace tolvane
