#include "engine/LineClasses.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <functional>

namespace tolvane {
namespace {

constexpr std::size_t kArenaBlock = 1 << 20;

std::uint64_t HashKey(std::string_view key) {
    return std::hash<std::string_view>{}(key);
}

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

namespace {

// Keys are hashed a batch ahead of their lookups, so the table's cache lines arrive in time.
constexpr std::size_t kBatch = 16;

std::uint64_t SlotOf(std::uint64_t hash, std::uint32_t cls) {
    return (hash & 0xFFFFFFFF00000000ull) | (cls + 1);
}

}  // namespace

template <typename Visit>
void LineClasses::ForEachKey(const LoadedFile& file, Visit visit) {
    const std::uint32_t count = file.LineCount();
    std::string_view keys[kBatch];
    std::uint64_t hashes[kBatch];
    std::string held[kBatch];  // keys that a switch rewrote live only until the next one is made
    for (std::uint32_t begin = 0; begin < count; begin += kBatch) {
        const std::uint32_t end = std::min<std::uint32_t>(count, begin + kBatch);
        for (std::uint32_t i = begin; i < end; ++i) {
            std::string_view key = keys_.MakeComparisonKey(file.Line(i));
            if (switches_.Any()) {
                held[i - begin].assign(key);
                key = held[i - begin];
            }
            keys[i - begin] = key;
            hashes[i - begin] = HashKey(key);
            __builtin_prefetch(&slots_[hashes[i - begin] & mask_]);
        }
        for (std::uint32_t i = begin; i < end; ++i)
            visit(i, keys[i - begin], hashes[i - begin]);
    }
}

std::int32_t LineClasses::Find(std::string_view key, std::uint64_t hash) const {
    const std::uint64_t tag = hash & 0xFFFFFFFF00000000ull;
    for (std::uint64_t slot = hash & mask_;; slot = (slot + 1) & mask_) {
        const std::uint64_t entry = slots_[slot];
        if (entry == 0) return kNoClass;
        const auto cls = static_cast<std::uint32_t>(entry) - 1;
        if ((entry & 0xFFFFFFFF00000000ull) == tag && classKeys_[cls] == key)
            return static_cast<std::int32_t>(cls);
    }
}

std::int32_t LineClasses::Insert(std::string_view key, std::uint64_t hash) {
    const std::uint64_t tag = hash & 0xFFFFFFFF00000000ull;
    std::uint64_t slot = hash & mask_;
    for (; slots_[slot] != 0; slot = (slot + 1) & mask_) {
        const std::uint64_t entry = slots_[slot];
        const auto cls = static_cast<std::uint32_t>(entry) - 1;
        if ((entry & 0xFFFFFFFF00000000ull) == tag && classKeys_[cls] == key)
            return static_cast<std::int32_t>(cls);
    }
    const auto cls = static_cast<std::uint32_t>(classKeys_.size());
    classKeys_.push_back(KeepKey(key));
    slots_[slot] = SlotOf(hash, cls);
    return static_cast<std::int32_t>(cls);
}

void LineClasses::ClassifyFirstFile(const LoadedFile& first) {
    const std::uint32_t m = first.LineCount();
    // At most half full, so probes stay short.
    const std::uint64_t capacity = std::bit_ceil(std::max<std::uint64_t>(16, 2ull * m));
    slots_.assign(capacity, 0);
    mask_ = capacity - 1;
    classKeys_.reserve(m / 2 + 16);
    std::vector<std::uint32_t> classOfFirst(m);
    ForEachKey(first, [&](std::uint32_t i, std::string_view key, std::uint64_t hash) {
        classOfFirst[i] = static_cast<std::uint32_t>(Insert(key, hash));
    });
    // Counting sort by class: walking the lines in order keeps each class's members increasing.
    starts_.assign(classKeys_.size() + 1, 0);
    for (std::uint32_t cls : classOfFirst)
        ++starts_[cls + 1];
    for (std::size_t c = 1; c < starts_.size(); ++c)
        starts_[c] += starts_[c - 1];
    members_.resize(m);
    std::vector<std::uint32_t> fill(starts_.begin(), starts_.end() - 1);
    for (std::uint32_t i = 0; i < m; ++i)
        members_[fill[classOfFirst[i]]++] = i;
}

void LineClasses::MapSecondFile(const LoadedFile& second) {
    classOfSecond_.resize(second.LineCount());
    ForEachKey(second, [&](std::uint32_t j, std::string_view key, std::uint64_t hash) {
        classOfSecond_[j] = Find(key, hash);
    });
    // The search needs the classes' members only; the keys and their table can go.
    slots_ = {};
    classKeys_ = {};
    keyArena_.clear();
}

}  // namespace tolvane
