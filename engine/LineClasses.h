// LineClasses: the first file's lines grouped by comparison key. Each class lists its first-file
// line numbers in increasing order; each second-file line is mapped to the class of its key, or
// to none when the first file has no line with that key. Keys are hashed once per line.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "engine/ComparisonKey.h"
#include "engine/LoadedFile.h"

namespace tolvane {

class LineClasses {
public:
    static constexpr std::int32_t kNoClass = -1;

    explicit LineClasses(KeySwitches switches) : switches_(switches), keys_(switches) {}

    // Groups the first file's lines; call once, before MapSecondFile.
    void ClassifyFirstFile(const LoadedFile& first);
    // Finds each second-file line's class; afterwards the keys are released.
    void MapSecondFile(const LoadedFile& second);

    std::span<const std::uint32_t> Members(std::int32_t cls) const {
        return {members_.data() + starts_[cls], members_.data() + starts_[cls + 1]};
    }
    std::int32_t ClassOfSecond(std::uint32_t j) const { return classOfSecond_[j]; }
    std::size_t ClassCount() const { return starts_.size() - 1; }

private:
    template <typename Visit>
    void ForEachKey(const LoadedFile& file, Visit visit);
    std::int32_t Find(std::string_view key, std::uint64_t hash) const;
    std::int32_t Insert(std::string_view key, std::uint64_t hash);
    std::string_view KeepKey(std::string_view key);

    KeySwitches switches_;
    ComparisonKeyBuilder keys_;
    // Open addressing: 0 for an empty slot, else the key's upper hash bits above class id + 1,
    // so a probe rarely looks at a key that is not the one sought.
    std::vector<std::uint64_t> slots_;
    std::uint64_t mask_ = 0;
    std::vector<std::string_view> classKeys_;
    std::vector<std::unique_ptr<char[]>> keyArena_;
    std::size_t arenaLeft_ = 0;
    char* arenaNext_ = nullptr;

    std::vector<std::uint32_t> starts_;  // class c's members are members_[starts_[c], starts_[c+1])
    std::vector<std::uint32_t> members_;  // first-file line numbers, increasing within a class
    std::vector<std::int32_t> classOfSecond_;
};

}  // namespace tolvane
