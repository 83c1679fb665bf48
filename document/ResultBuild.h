// ResultBuild: a result while it is built, with the counts that appending keeps. A run builds
// into one of its own and the document takes it over whole once it is complete, so a run that
// fails on the way leaves the previous result as it was. Appending is the one place where
// differences are counted: a difference is a run of non-common lines with one attribute, and
// the new side of a change adds nothing to its old side's count.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/TextFormat.h"
#include "engine/TextStore.h"

namespace tolvane {

// Whether a run keeps its result's lines or only counts them: a batch run that writes no
// output needs nothing but the count of differences or conflicts, its exit code.
enum class ResultText { Kept, Counted };

struct ResultCounts {
    std::int32_t lineCount = 0;
    std::int32_t differenceCount = 0;
    std::int32_t conflictCount = 0;
    std::uint8_t lastKind = 1;  // the attribute appended last
    bool inConflict = false;    // lines appended now carry the conflict mark

    // Counts one line of attribute and stores it in store, with the conflict mark when inside
    // a conflict region.
    void Append(std::uint8_t attribute, std::string_view text, LineEnd end, TextStore& store);
    // Counts one line as Append does, for a line stored later; returns the attribute to store.
    std::uint8_t Count(std::uint8_t attribute);
};

class ResultBuild {
public:
    ResultBuild() = default;
    explicit ResultBuild(ResultText text) : text_(text) {}
    bool KeepsText() const { return text_ == ResultText::Kept; }

    void Append(std::uint8_t attribute, std::string_view text, LineEnd end) {
        if (text_ == ResultText::Kept)
            counts.Append(attribute, text, end, lines);
        else
            counts.Count(attribute);
    }
    // A merge's conflict regions: entering one that is not open counts a conflict.
    void BeginConflict() {
        if (!counts.inConflict) {
            ++counts.conflictCount;
            if (KeepsText()) conflictStarts.push_back(static_cast<std::uint32_t>(counts.lineCount));
        }
        counts.inConflict = true;
    }
    void EndConflict() { counts.inConflict = false; }

    TextStore lines;  // empty when only counted
    ResultCounts counts;
    // Where each conflict begins, as the stored line appended next: conflicts that follow one
    // another with no line between are told apart, and one whose lines were all shared by both
    // files (identical insertions) still has its place.
    std::vector<std::uint32_t> conflictStarts;

private:
    ResultText text_ = ResultText::Kept;
};

}  // namespace tolvane
