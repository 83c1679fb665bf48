// ResultSurvey: what the view needs to know about a whole result, learnt a slice of rows at a
// time: the rows likely to be the widest, where each difference and each conflict begins and
// ends (the blocks of ResultBlocks), and how many lines of each file come before a row. A short
// result is surveyed at once; a long one over a few turns of the event loop, so that a new result
// shows without waiting for the survey.
#pragma once

#include <cstdint>
#include <vector>

#include "document/CTolvaneDoc.h"
#include "view/RowsStamp.h"

namespace tolvane {

// The line of each file a row shows, counted from 1; 0 where the row is not in that file.
struct FileLines {
    int predecessor = 0;
    int first = 0;
    int second = 0;
    bool operator==(const FileLines&) const = default;
};

// Which files a line is in (1 for each), by its attribute byte: a predecessor line the first
// file changed is still in the second, and the other way round; a new line is in the file or
// files it came from.
FileLines LinesOwned(std::uint8_t attribute, bool merge);

class ResultSurvey {
public:
    struct Run {
        int first;
        int last;
    };
    static constexpr std::size_t kWidestKept = 8;

    // Starts over on the display rows of doc.
    void Start(CTolvaneDoc& doc, bool showExclusions, int tabSpacing);
    // The rows from `row` on changed (their lines, their marks or their numbering): they are
    // surveyed again, and what is known of the rows before it is kept.
    void Rewind(int row);
    // Whether only the rows changed since the survey began: the same document, display of
    // exclusions and tab spacing, and still a merge or still a comparison.
    bool SameRows(const CTolvaneDoc& doc, bool showExclusions, int tabSpacing) const;
    // The document's revision the survey is in step with.
    std::uint64_t Revision() const { return stamp_.Revision(); }
    // Surveys up to `rows` more rows; true once every row has been surveyed.
    bool Advance(int rows);
    bool Complete() const { return complete_; }
    // Whether a survey of these rows with these settings has been started.
    bool Covers(const CTolvaneDoc& doc, bool showExclusions, int tabSpacing) const;
    // As Covers, keeping in step with changes that leave the rows as they were.
    bool KeepUp(const CTolvaneDoc& doc, bool showExclusions, int tabSpacing);

    // So far: the rows of most characters (tabs expanded), most first.
    const std::vector<int>& WidestRows() const { return widest_; }
    const std::vector<Run>& Differences() const { return differences_; }
    const std::vector<Run>& Conflicts() const { return conflicts_; }

    // The file lines of a row, surveying as far as it when needed.
    FileLines LinesAt(int row);

private:
    void Survey(int row);
    FileLines Own(std::uint8_t attribute) const { return LinesOwned(attribute, merge_); }

    CTolvaneDoc* doc_ = nullptr;
    RowsStamp stamp_;
    bool showExclusions_ = true;
    int tabSpacing_ = 8;
    bool merge_ = false;
    int next_ = 0;  // the first row not surveyed yet
    bool complete_ = true;
    std::vector<std::pair<int, int>> widest_columns_;  // (columns, row), most first
    std::vector<int> widest_;
    std::vector<Run> differences_;
    std::vector<Run> conflicts_;
    FileLines counted_;                   // lines of each file before next_
    std::vector<FileLines> checkpoints_;  // lines before row k * kCheckpointRows
};

}  // namespace tolvane
