// LineClasses: the first file's lines grouped by comparison key. Each class lists its first-file
// line numbers in increasing order; each second-file line is mapped to the class of its key, or
// to none when the first file has no line with that key. Keys are hashed once per line. The
// classes of one first file can be shared by several LineClasses, each mapping a second file of
// its own (a merge compares one predecessor with two edited files). Large files are classed in
// parts at the same time: lines are dealt to parts by hash, each part keeps a table of its own,
// and class numbers run part after part.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "engine/ComparisonOptions.h"
#include "engine/LoadedFile.h"

namespace tolvane {

class LineClasses {
public:
    static constexpr std::int32_t kNoClass = -1;

    explicit LineClasses(KeySwitches switches);
    ~LineClasses();

    // Groups the first file's lines; call once, before MapSecondFile. The file must outlive
    // the mapping.
    void ClassifyFirstFile(const LoadedFile& first);
    // Uses the first file's classes of other instead of classifying a file.
    void ShareFirstFile(const LineClasses& other);
    // Finds each second-file line's class. Several LineClasses that share their first file may
    // map at the same time.
    void MapSecondFile(const LoadedFile& second);
    // Releases the keys and their tables, which only mapping needs, for every sharer.
    void ReleaseKeys();

    std::span<const std::uint32_t> Members(std::int32_t cls) const {
        const std::vector<std::uint32_t>& starts = first_->starts;
        return {first_->members.data() + starts[static_cast<std::size_t>(cls)],
                first_->members.data() + starts[static_cast<std::size_t>(cls) + 1]};
    }
    // Every class's members, class after class: class cls's begin at MembersStart(cls).
    std::span<const std::uint32_t> AllMembers() const { return first_->members; }
    std::uint32_t MembersStart(std::int32_t cls) const {
        return first_->starts[static_cast<std::size_t>(cls)];
    }
    // Asks for where class cls's members begin, ahead of Members or MembersStart.
    void PrefetchClass(std::int32_t cls) const { __builtin_prefetch(first_->starts.data() + cls); }
    std::int32_t ClassOfSecond(std::uint32_t j) const { return classOfSecond_[j]; }
    std::size_t ClassCount() const { return first_->starts.size() - 1; }

private:
    struct Part;
    struct FirstFile {
        KeySwitches switches;
        std::uint64_t seed = 0;
        const LoadedFile* file = nullptr;
        unsigned partBits = 0;
        std::vector<Part> parts;
        // class c's members are members[starts[c], starts[c + 1])
        std::vector<std::uint32_t> starts{0};
        std::vector<std::uint32_t> members;  // first-file line numbers, increasing within a class

        FirstFile();
        ~FirstFile();
        unsigned PartOf(std::uint64_t hash) const {
            return partBits == 0 ? 0 : static_cast<unsigned>(hash >> (64 - partBits));
        }
        std::int32_t Find(std::string_view key, std::uint64_t hash) const;
    };

    KeySwitches switches_;
    std::shared_ptr<FirstFile> first_;
    std::vector<std::int32_t> classOfSecond_;
};

}  // namespace tolvane
