#include "engine/LineClasses.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <numeric>

#include "engine/ComparisonKey.h"
#include "engine/LineHash.h"
#include "engine/Parallel.h"
#include "engine/ReleaseMemory.h"

namespace tolvane {
namespace {

constexpr std::size_t kArenaBlock = 1 << 20;
constexpr std::uint64_t kTagMask = 0xFFFFFFFF00000000ull;
constexpr std::uint64_t kFirstSlots = 1 << 14;
constexpr std::size_t kSampleLines = 1024;

// The key of a line: the line itself without switches, else a key built into a buffer of the
// builder's, valid until the next call.
class KeyMaker {
public:
    KeyMaker(const LoadedFile& file, KeySwitches switches)
        : file_(file), any_(switches.Any()), builder_(switches) {}
    std::string_view operator()(std::uint32_t line) {
        const std::string_view text = file_.Line(line);
        return any_ ? builder_.MakeComparisonKey(text) : text;
    }

private:
    const LoadedFile& file_;
    bool any_;
    ComparisonKeyBuilder builder_;
};

}  // namespace

// One part's classes: an open-addressing table whose slots hold a hash's upper bits above the
// part's own class number + 1 (0 is an empty slot), and each class's key: without switches the
// text of the class's first line, which the file keeps, else a copy of the key. Parts are worked
// on by threads of their own, so each has cache lines of its own.
struct alignas(64) LineClasses::Part {
    const LoadedFile* file = nullptr;
    bool rewritten = false;
    std::vector<std::uint64_t> slots;
    std::uint64_t mask = 0;
    std::vector<std::uint32_t> firstLines;  // without switches
    std::vector<std::string_view> keys;     // with switches
    std::vector<std::unique_ptr<char[]>> arena;
    std::size_t arenaLeft = 0;
    char* arenaNext = nullptr;
    std::uint32_t base = 0;  // number of the part's class 0

    std::string_view KeyOf(std::uint32_t cls) const {
        return rewritten ? keys[cls] : file->Line(firstLines[cls]);
    }

    void Keep(std::string_view key, std::uint32_t line) {
        if (!rewritten) {
            firstLines.push_back(line);
            return;
        }
        if (key.empty()) {
            keys.push_back(key);
            return;
        }
        if (key.size() > arenaLeft) {
            const std::size_t size = std::max(kArenaBlock, key.size());
            arena.emplace_back(new char[size]);
            arenaNext = arena.back().get();
            arenaLeft = size;
        }
        std::memcpy(arenaNext, key.data(), key.size());
        keys.emplace_back(arenaNext, key.size());
        arenaNext += key.size();
        arenaLeft -= key.size();
    }

    std::uint32_t Count() const {
        return static_cast<std::uint32_t>(rewritten ? keys.size() : firstLines.size());
    }

    // The part's class of key, or -1.
    std::int32_t Find(std::string_view key, std::uint64_t hash) const {
        const std::uint64_t tag = hash & kTagMask;
        for (std::uint64_t slot = SlotOf(tag);; slot = (slot + 1) & mask) {
            const std::uint64_t entry = slots[slot];
            if (entry == 0) return -1;
            const auto cls = static_cast<std::uint32_t>(entry) - 1;
            if ((entry & kTagMask) == tag && KeyOf(cls) == key)
                return static_cast<std::int32_t>(cls);
        }
    }

    // The part's class of key (the key of line), made when it is new.
    std::uint32_t Insert(std::string_view key, std::uint32_t line, std::uint64_t hash, bool& made) {
        const std::uint64_t tag = hash & kTagMask;
        std::uint64_t slot = SlotOf(tag);
        for (; slots[slot] != 0; slot = (slot + 1) & mask) {
            const std::uint64_t entry = slots[slot];
            const auto cls = static_cast<std::uint32_t>(entry) - 1;
            if ((entry & kTagMask) == tag && KeyOf(cls) == key) {
                made = false;
                return cls;
            }
        }
        const std::uint32_t cls = Count();
        Keep(key, line);
        slots[slot] = tag | (cls + 1);
        made = true;
        // At most two thirds full, so probes stay short.
        if (3 * (static_cast<std::uint64_t>(cls) + 1) > 2 * (mask + 1)) Grow();
        return cls;
    }

    // Step step of what a lookup of hash will read, when its first slot holds a class of the
    // same tag: the class's first line, where that line starts, its text.
    static constexpr int kLookupSteps = 3;
    void PrefetchLookup(std::uint64_t hash, int step) const {
        const std::uint64_t tag = hash & kTagMask;
        const std::uint64_t entry = slots[SlotOf(tag)];
        if (entry == 0 || (entry & kTagMask) != tag) return;
        const auto cls = static_cast<std::uint32_t>(entry) - 1;
        if (rewritten) {
            if (step == 0) __builtin_prefetch(&keys[cls]);
            if (step == 1) __builtin_prefetch(keys[cls].data());
            return;
        }
        if (step == 0) __builtin_prefetch(&firstLines[cls]);
        if (step == 1) file->Lines().PrefetchStart(firstLines[cls]);
        if (step == 2) file->Lines().PrefetchText(firstLines[cls]);
    }

    // Slots are found from the tag alone, so that a larger table can place them again.
    std::uint64_t SlotOf(std::uint64_t tag) const { return (tag >> 32) & mask; }

    void Reserve(std::uint64_t capacity) {
        slots.assign(capacity, 0);
        mask = capacity - 1;
    }

    void Grow() {
        std::vector<std::uint64_t> old = std::move(slots);
        Reserve(2 * old.size());
        for (const std::uint64_t entry : old) {
            if (entry == 0) continue;
            std::uint64_t slot = SlotOf(entry & kTagMask);
            while (slots[slot] != 0)
                slot = (slot + 1) & mask;
            slots[slot] = entry;
        }
    }
};

LineClasses::FirstFile::FirstFile() = default;
LineClasses::FirstFile::~FirstFile() = default;

std::int32_t LineClasses::FirstFile::Find(std::string_view key, std::uint64_t hash) const {
    const Part& part = parts[PartOf(hash)];
    const std::int32_t local = part.Find(key, hash);
    return local < 0 ? kNoClass : static_cast<std::int32_t>(part.base + local);
}

LineClasses::LineClasses(KeySwitches switches) : switches_(switches) {}
LineClasses::~LineClasses() = default;

void LineClasses::ClassifyFirstFile(const LoadedFile& first) {
    auto classes = std::make_shared<FirstFile>();
    FirstFile& f = *classes;
    f.switches = switches_;
    f.seed = HashSeed();
    f.file = &first;
    const std::uint32_t m = first.LineCount();
    const unsigned threads = PartsFor(m);
    f.partBits = static_cast<unsigned>(std::bit_width(std::bit_ceil(threads)) - 1);
    const unsigned partCount = 1u << f.partBits;
    f.parts.resize(partCount);

    // Which part each line goes to, and how many lines each part will hold. Keys are hashed
    // again in their part: that costs less than keeping every hash. The first lines of each
    // range also tell roughly what share of the lines are distinct, which sizes the parts'
    // tables: too small a table grows, holding the old table and the new at once, and too
    // large a one is memory for nothing.
    std::vector<std::uint8_t> partOf(m);
    std::vector<std::uint32_t> perPart(static_cast<std::size_t>(threads) * partCount, 0);
    std::vector<std::uint32_t> sampled(threads, 0);
    std::vector<std::uint32_t> sampledDistinct(threads, 0);
    if (partCount > 1) {
        RunParts(threads, [&](unsigned t) {
            std::size_t begin = 0;
            std::size_t end = 0;
            PartRange(m, threads, t, begin, end);
            KeyMaker key(first, switches_);
            std::vector<std::uint32_t> counts(partCount, 0);
            std::vector<std::uint64_t> seen(2 * kSampleLines, 0);
            const std::size_t sampleEnd = std::min(end, begin + kSampleLines);
            for (std::size_t i = begin; i < end; ++i) {
                const std::uint64_t hash = HashKey(key(static_cast<std::uint32_t>(i)), f.seed);
                partOf[i] = static_cast<std::uint8_t>(f.PartOf(hash));
                ++counts[partOf[i]];
                if (i < sampleEnd) {
                    const std::uint64_t entry = hash | 1;
                    std::size_t slot = hash % seen.size();
                    while (seen[slot] != 0 && seen[slot] != entry)
                        slot = (slot + 1) % seen.size();
                    if (seen[slot] == 0) ++sampledDistinct[t];
                    seen[slot] = entry;
                }
            }
            sampled[t] = static_cast<std::uint32_t>(sampleEnd - begin);
            std::copy(counts.begin(), counts.end(), perPart.begin() + t * partCount);
        });
    } else {
        perPart[0] = m;
    }
    const std::uint64_t allSampled = std::accumulate(sampled.begin(), sampled.end(), 0ull);
    const std::uint64_t allDistinct =
        std::accumulate(sampledDistinct.begin(), sampledDistinct.end(), 0ull);
    auto firstSlots = [&](std::uint64_t lines) -> std::uint64_t {
        if (allSampled == 0) return std::clamp<std::uint64_t>(lines / 8, 16, kFirstSlots);
        const std::uint64_t classes = lines * allDistinct / allSampled;
        return std::max<std::uint64_t>(16, classes + classes / 2 + 1);
    };

    // Each part classes its own lines in file order, so its classes' members come out
    // increasing: for each of its lines in order, localOf holds the line's class. A part finds
    // its lines from partOf each time it walks them rather than keeping a list of them.
    struct alignas(64) PartLines {
        std::vector<std::uint32_t> localOf;
        std::vector<std::uint32_t> sizes;  // members of each of the part's classes
    };
    auto nextOf = [&](unsigned p, std::uint32_t from) {
        if (from >= m) return m;
        const void* at = std::memchr(partOf.data() + from, static_cast<int>(p), m - from);
        return at ? static_cast<std::uint32_t>(static_cast<const std::uint8_t*>(at) - partOf.data())
                  : m;
    };
    std::vector<PartLines> work(partCount);
    std::vector<std::uint32_t> partLines(partCount, 0);
    RunParts(partCount, [&](unsigned p) {
        std::uint32_t lines = 0;
        for (unsigned t = 0; t < threads; ++t)
            lines += perPart[t * partCount + p];
        partLines[p] = lines;
        Part& part = f.parts[p];
        part.file = &first;
        part.rewritten = switches_.Any();
        part.Reserve(std::bit_ceil(firstSlots(lines)));
        std::vector<std::uint32_t> localOf;
        localOf.reserve(lines);
        std::vector<std::uint32_t> sizes;
        KeyMaker key(first, switches_);
        // Hashed a few lines ahead, so that each slot's cache line is on its way when needed.
        constexpr std::size_t kAhead = 8;
        std::uint64_t ahead[kAhead];
        std::uint32_t aheadLine[kAhead];
        std::uint32_t found = nextOf(p, 0);
        auto fetch = [&](std::size_t k) {
            aheadLine[k % kAhead] = found;
            ahead[k % kAhead] = HashKey(key(found), f.seed);
            __builtin_prefetch(&part.slots[part.SlotOf(ahead[k % kAhead] & kTagMask)]);
            found = nextOf(p, found + 1);
        };
        for (std::size_t k = 0; k < lines && k < kAhead; ++k)
            fetch(k);
        for (std::size_t k = 0; k < lines; ++k) {
            const std::uint64_t hash = ahead[k % kAhead];
            const std::uint32_t line = aheadLine[k % kAhead];
            if (k + kAhead < lines) fetch(k + kAhead);
            bool made = false;
            const std::uint32_t cls = part.Insert(key(line), line, hash, made);
            if (made) sizes.push_back(0);
            ++sizes[cls];
            localOf.push_back(cls);
        }
        work[p] = {std::move(localOf), std::move(sizes)};
    });

    // Class numbers run part after part; so do the members.
    std::uint32_t classCount = 0;
    std::vector<std::uint32_t> memberBase(partCount + 1, 0);
    for (unsigned p = 0; p < partCount; ++p) {
        f.parts[p].base = classCount;
        classCount += static_cast<std::uint32_t>(work[p].sizes.size());
        memberBase[p + 1] = memberBase[p] + partLines[p];
    }
    f.starts.assign(static_cast<std::size_t>(classCount) + 1, 0);
    f.starts[classCount] = m;
    f.members.resize(m);
    RunParts(partCount, [&](unsigned p) {
        const Part& part = f.parts[p];
        PartLines& mine = work[p];
        std::uint32_t at = memberBase[p];
        std::vector<std::uint32_t> fill(mine.sizes.size());
        for (std::size_t c = 0; c < mine.sizes.size(); ++c) {
            f.starts[part.base + c] = fill[c] = at;
            at += mine.sizes[c];
        }
        std::uint32_t line = nextOf(p, 0);
        for (std::size_t k = 0; k < mine.localOf.size(); ++k, line = nextOf(p, line + 1))
            f.members[fill[mine.localOf[k]]++] = line;
        mine = {};
    });
    first_ = std::move(classes);
}

void LineClasses::ShareFirstFile(const LineClasses& other) {
    first_ = other.first_;
}

void LineClasses::MapSecondFile(const LoadedFile& second) {
    const std::uint32_t n = second.LineCount();
    classOfSecond_.resize(n);
    const FirstFile& f = *first_;
    const unsigned threads = PartsFor(n);
    RunParts(threads, [&](unsigned t) {
        std::size_t begin = 0;
        std::size_t end = 0;
        PartRange(n, threads, t, begin, end);
        KeyMaker key(second, f.switches);
        // Keys are hashed a batch ahead of their lookups, so the tables' cache lines arrive in
        // time. A key that a switch rewrote lives only until the next one is made: it is held.
        constexpr std::size_t kBatch = 16;
        std::uint64_t hashes[kBatch];
        std::string_view keys[kBatch];
        std::string held[kBatch];
        for (std::size_t from = begin; from < end; from += kBatch) {
            const std::size_t to = std::min(end, from + kBatch);
            for (std::size_t j = from; j < to; ++j) {
                std::string_view k = key(static_cast<std::uint32_t>(j));
                if (f.switches.Any()) {
                    held[j - from].assign(k);
                    k = held[j - from];
                }
                keys[j - from] = k;
                hashes[j - from] = HashKey(k, f.seed);
                const Part& part = f.parts[f.PartOf(hashes[j - from])];
                __builtin_prefetch(&part.slots[part.SlotOf(hashes[j - from] & kTagMask)]);
            }
            // A lookup that finds its class compares the key with the class's: the steps to
            // that text are each fetched for the whole batch before the next step needs them.
            for (int step = 0; step < Part::kLookupSteps; ++step) {
                for (std::size_t j = from; j < to; ++j)
                    f.parts[f.PartOf(hashes[j - from])].PrefetchLookup(hashes[j - from], step);
            }
            for (std::size_t j = from; j < to; ++j)
                classOfSecond_[j] = f.Find(keys[j - from], hashes[j - from]);
        }
    });
}

void LineClasses::ReleaseKeys() {
    for (Part& part : first_->parts) {
        ReleaseMemory(part.slots);
        ReleaseMemory(part.firstLines);
        ReleaseMemory(part.keys);
        part.arena.clear();
    }
}

}  // namespace tolvane
