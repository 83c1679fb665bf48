/*
 * Merges the sorted listings of the sides into one stream of entries with a stack of levels, one
 * for each folder the walk is inside. Start fills the bottom level from the roots and begins the
 * reading ahead, so it has to succeed before Next yields anything. Next takes the smallest name
 * left on the top level, then lets Enter push a level for it, which is why a folder's contents
 * follow it directly. A level with nothing left is popped, and the walk goes on in the folder
 * above.
 */
#include "folder/FolderWalk.h"

#include <algorithm>
#include <thread>

#include "engine/Parallel.h"

#include "folder/FolderScan.h"

namespace tolvane {

// The count is taken from roots_, as roots has been moved from by then; this holds because roots_
// is declared before leastFolders_. One folder is enough only with two roots and intoLoneFolders;
// three roots need two whatever the rules say.
FolderWalk::FolderWalk(std::vector<std::string> roots, const FolderRules& rules)
    : roots_(std::move(roots)),
      filter_(rules),
      leastFolders_(rules.intoLoneFolders && roots_.size() == 2 ? 1 : 2) {}

FolderWalk::~FolderWalk() = default;

std::vector<std::vector<ListingPrefetch::Identity>> FolderWalk::Above(
    const FolderEntry* entry) const {
    std::vector<std::vector<ListingPrefetch::Identity>> above(roots_.size());
    for (std::size_t side = 0; side < roots_.size(); ++side) {
        for (const Level& level : stack_) {
            // An absent side keeps the identity 0, 0 from resize and adds nothing, so a side's
            // chain can be shorter than the stack.
            if (level.identity[side].second != 0) above[side].push_back(level.identity[side]);
        }
        if (entry && entry->sides[side].kind == EntryKind::Folder)
            above[side].emplace_back(entry->sides[side].device, entry->sides[side].inode);
    }
    return above;
}

bool FolderWalk::Start(std::string& failure) {
    stack_.clear();
    Level top;
    top.listings.resize(roots_.size());
    top.next.assign(roots_.size(), 0);
    top.identity.resize(roots_.size());
    const auto sides = static_cast<unsigned>(roots_.size());
    std::vector<std::string> reasons(sides);
    // The roots at the same time: a large folder takes long to list.
    RunParts(sides, [&](unsigned side) {
        std::string& reason = reasons[side];
        const EntryFacts facts = FactsOf(roots_[side], reason);
        if (facts.kind == EntryKind::File || facts.kind == EntryKind::Other)
            reason = "Not a directory";
        if (reason.empty()) ListFolder(roots_[side], filter_, top.listings[side], reason);
        top.identity[side] = {facts.device, facts.inode};
    });
    for (unsigned side = 0; side < sides; ++side) {
        if (!reasons[side].empty()) {
            failure = "Unable to read folder " + roots_[side] + " (" + reasons[side] + ")";
            return false;
        }
    }
    stack_.push_back(std::move(top));
    // Threads that read folders ahead; the walk itself and the files' readers need the rest.
    const unsigned threads = std::clamp(std::thread::hardware_concurrency() / 2, 1u, 4u);
    prefetch_ = std::make_unique<ListingPrefetch>(roots_, filter_, threads);
    prefetch_->Offer("", stack_.back().listings, Above(nullptr));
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
        // A merge of sorted lists: with a, c on one side and b, c on the other, the calls give a,
        // b and then c with both sides set.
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
        // A copy, since smallest points into a listing whose entry is cleared below.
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
            // Marking it unreadable makes Enter stop at it, without which the walk would go round
            // the loop without end; the other sides are not gone into either.
            if (facts.kind == EntryKind::Folder && LeadsBack(side, facts)) {
                facts.kind = EntryKind::Unreadable;
                named.reason = "it leads back to a folder that holds it";
            }
            if (facts.kind == EntryKind::Unreadable && entry.reason.empty())
                entry.reason = "Unable to read " + JoinPath(roots_[side], entry.path) + " (" +
                               named.reason + ")";
            named = NamedFacts{};
        }
        // Last, because Enter may push onto stack_ and so move the levels that level refers to; it
        // may also turn a side of entry unreadable before the caller sees it.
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
    if (folders < leastFolders_) return;
    Level below;
    below.path = entry.path;
    below.depth = entry.depth + 1;
    below.listings.resize(sides);
    below.next.assign(sides, 0);
    below.identity.resize(sides);
    std::vector<bool> listed(sides, false);
    for (unsigned side = 0; side < sides; ++side) {
        const EntryFacts& facts = entry.sides[side];
        if (facts.kind != EntryKind::Folder) {
            // One number is enough: at least two folders of three, or one of two, leave one side
            // at most without a folder.
            below.absentSide = static_cast<std::int8_t>(side);
            continue;
        }
        listed[side] = true;
        below.identity[side] = {facts.device, facts.inode};
    }
    ListingPrefetch::Listed listing = prefetch_->Take(entry.path, listed, Above(&entry));
    // One side's failure drops the listings of all: no level is pushed, and the entry itself
    // carries the reason.
    if (listing.failedSide >= 0) {
        const auto side = static_cast<unsigned>(listing.failedSide);
        entry.sides[side].kind = EntryKind::Unreadable;
        entry.reason = "Unable to read folder " + JoinPath(roots_[side], entry.path) + " (" +
                       listing.reason + ")";
        return;
    }
    below.listings = std::move(listing.sides);
    entry.descended = true;
    stack_.push_back(std::move(below));
}

std::string SidePath(const std::string& root, const FolderEntry& entry) {
    return JoinPath(root, entry.path);
}

}  // namespace tolvane
