#include "engine/LineClasses.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <functional>

namespace tolvane {
namespace {

constexpr std::size_t kArenaBlock = 1 << 20;

std::uint64_t HashKey(std::string_view key) { return std::hash<std::string_view>{}(key); }

}  // namespace

std::string_view LineClasses::KeepKey(std::string_view key) {
    // Without switches the key is the line itself, which the loaded file keeps in place.
    if (!switches_.Any() || key.empty()) return key;
    if (key.size() > arenaLeft_) {
        const std::size_t size = std::max(kArenaBlock, key.size());
        keyArena_.emplace_back(new char[size]);
        arenaNext_ = keyArena_.back().get();
        arenaLeft_ = size;
    }
    std::memcpy(arenaNext_, key.data(), key.size());
    std::string_view kept(arenaNext_, key.size());
    arenaNext_ += key.size();
    arenaLeft_ -= key.size();
    return kept;
}

std::int32_t LineClasses::Find(std::string_view key, std::uint64_t hash) const {
    for (std::uint64_t slot = hash & mask_;; slot = (slot + 1) & mask_) {
        const std::uint32_t entry = slots_[slot];
        if (entry == 0) return kNoClass;
        const std::uint32_t cls = entry - 1;
        if (classHashes_[cls] == hash && classKeys_[cls] == key) return static_cast<std::int32_t>(cls);
    }
}

std::int32_t LineClasses::Insert(std::string_view key, std::uint64_t hash) {
    std::uint64_t slot = hash & mask_;
    while (slots_[slot] != 0) {
        const std::uint32_t cls = slots_[slot] - 1;
        if (classHashes_[cls] == hash && classKeys_[cls] == key) return static_cast<std::int32_t>(cls);
        slot = (slot + 1) & mask_;
    }
    const auto cls = static_cast<std::uint32_t>(classKeys_.size());
    classHashes_.push_back(hash);
    classKeys_.push_back(KeepKey(key));
    slots_[slot] = cls + 1;
    return static_cast<std::int32_t>(cls);
}

void LineClasses::ClassifyFirstFile(const LoadedFile& first) {
    const std::uint32_t m = first.LineCount();
    // At most half full, so probes stay short.
    const std::uint64_t capacity = std::bit_ceil(std::max<std::uint64_t>(16, 2ull * m));
    slots_.assign(capacity, 0);
    mask_ = capacity - 1;
    std::vector<std::uint32_t> classOfFirst(m);
    for (std::uint32_t i = 0; i < m; ++i) {
        const std::string_view key = keys_.MakeComparisonKey(first.Line(i));
        classOfFirst[i] = static_cast<std::uint32_t>(Insert(key, HashKey(key)));
    }
    // Counting sort by class: walking the lines in order keeps each class's members increasing.
    starts_.assign(classKeys_.size() + 1, 0);
    for (std::uint32_t cls : classOfFirst) ++starts_[cls + 1];
    for (std::size_t c = 1; c < starts_.size(); ++c) starts_[c] += starts_[c - 1];
    members_.resize(m);
    std::vector<std::uint32_t> fill(starts_.begin(), starts_.end() - 1);
    for (std::uint32_t i = 0; i < m; ++i) members_[fill[classOfFirst[i]]++] = i;
}

void LineClasses::MapSecondFile(const LoadedFile& second) {
    const std::uint32_t n = second.LineCount();
    classOfSecond_.resize(n);
    for (std::uint32_t j = 0; j < n; ++j) {
        const std::string_view key = keys_.MakeComparisonKey(second.Line(j));
        classOfSecond_[j] = Find(key, HashKey(key));
    }
}

}  // namespace tolvane
