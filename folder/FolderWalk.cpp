#include "folder/FolderWalk.h"

#include <algorithm>

#include "folder/FolderScan.h"

namespace tolvane {

FolderWalk::FolderWalk(std::vector<std::string> roots, const FolderRules& rules)
    : roots_(std::move(roots)), filter_(rules) {}

bool FolderWalk::Start(std::string& failure) {
    stack_.clear();
    Level top;
    top.listings.resize(roots_.size());
    top.next.assign(roots_.size(), 0);
    top.identity.resize(roots_.size());
    for (std::size_t side = 0; side < roots_.size(); ++side) {
        std::string reason;
        const EntryFacts facts = FactsOf(roots_[side], reason);
        if (facts.kind == EntryKind::File || facts.kind == EntryKind::Other)
            reason = "Not a directory";
        if (reason.empty()) ListFolder(roots_[side], filter_, top.listings[side], reason);
        if (!reason.empty()) {
            failure = "Unable to read folder " + roots_[side] + " (" + reason + ")";
            return false;
        }
        top.identity[side] = {facts.device, facts.inode};
    }
    stack_.push_back(std::move(top));
    return true;
}

bool FolderWalk::LeadsBack(unsigned side, const EntryFacts& facts) const {
    // No file has inode 0: that marks a side absent at a level.
    return std::any_of(stack_.begin(), stack_.end(), [&](const Level& level) {
        return level.identity[side].second != 0 &&
               level.identity[side] == std::pair{facts.device, facts.inode};
    });
}

bool FolderWalk::Next(FolderEntry& entry) {
    const auto sides = static_cast<unsigned>(roots_.size());
    while (!stack_.empty()) {
        Level& level = stack_.back();
        const std::string* smallest = nullptr;
        for (unsigned side = 0; side < sides; ++side) {
            const auto& listing = level.listings[side];
            const std::size_t at = level.next[side];
            if (at < listing.size() && (!smallest || listing[at].name < *smallest))
                smallest = &listing[at].name;
        }
        if (!smallest) {
            stack_.pop_back();
            continue;
        }
        const std::string name = *smallest;
        entry = FolderEntry{};
        entry.path = level.path.empty() ? name : level.path + "/" + name;
        entry.depth = level.depth;
        entry.sideCount = static_cast<std::uint8_t>(sides);
        entry.absentSide = level.absentSide;
        for (unsigned side = 0; side < sides; ++side) {
            auto& listing = level.listings[side];
            std::size_t& at = level.next[side];
            if (at >= listing.size() || listing[at].name != name) continue;
            NamedFacts& named = listing[at++];
            EntryFacts& facts = entry.sides[side];
            facts = named.facts;
            if (facts.kind == EntryKind::Folder && LeadsBack(side, facts)) {
                facts.kind = EntryKind::Unreadable;
                named.reason = "it leads back to a folder that holds it";
            }
            if (facts.kind == EntryKind::Unreadable && entry.reason.empty())
                entry.reason = "Unable to read " + JoinPath(roots_[side], entry.path) + " (" +
                               named.reason + ")";
            named = NamedFacts{};
        }
        Enter(entry);
        return true;
    }
    return false;
}

void FolderWalk::Enter(FolderEntry& entry) {
    const auto sides = static_cast<unsigned>(roots_.size());
    unsigned folders = 0;
    for (unsigned side = 0; side < sides; ++side) {
        if (entry.sides[side].kind == EntryKind::Unreadable) return;
        folders += entry.sides[side].kind == EntryKind::Folder;
    }
    if (folders < 2) return;
    Level below;
    below.path = entry.path;
    below.depth = entry.depth + 1;
    below.listings.resize(sides);
    below.next.assign(sides, 0);
    below.identity.resize(sides);
    for (unsigned side = 0; side < sides; ++side) {
        EntryFacts& facts = entry.sides[side];
        if (facts.kind != EntryKind::Folder) {
            below.absentSide = static_cast<std::int8_t>(side);
            continue;
        }
        const std::string path = JoinPath(roots_[side], entry.path);
        std::string reason;
        if (!ListFolder(path, filter_, below.listings[side], reason)) {
            facts.kind = EntryKind::Unreadable;
            entry.reason = "Unable to read folder " + path + " (" + reason + ")";
            return;
        }
        below.identity[side] = {facts.device, facts.inode};
    }
    entry.descended = true;
    stack_.push_back(std::move(below));
}

std::string SidePath(const std::string& root, const FolderEntry& entry) {
    return JoinPath(root, entry.path);
}

}  // namespace tolvane
