// FolderReader: the entries of one folder, read once: every name that is not left out, with the
// facts of what it names (links followed), in byte order of the names.
#pragma once

#include <string>
#include <vector>

#include "folder/EntryFacts.h"
#include "folder/NameFilter.h"

namespace tolvane {

struct NamedFacts {
    std::string name;
    EntryFacts facts;
    std::string reason;  // why the kind is Unreadable
};

// False, with reason set ("Permission denied"), when the folder cannot be opened or read.
bool ListFolder(const std::string& path, const NameFilter& filter, std::vector<NamedFacts>& out,
                std::string& reason);

// The facts of a path, links followed; Unreadable, with reason set, when they cannot be had.
EntryFacts FactsOf(const std::string& path, std::string& reason);

// "a/b" from "a" and "b"; a root written with a final "/" gets no second one.
std::string JoinPath(const std::string& folder, const std::string& name);

}  // namespace tolvane
