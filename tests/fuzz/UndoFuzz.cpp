// Undo and Redo over the document's changes. Input: a header byte (bit 0: a merge of three files
// that follow, else a comparison of two, NUL-separated; bits 4-7: how many times over each file
// repeats its lines, up to 6001 times and 64 KiB, so results span chunks), then operations until
// the input ends: Include/Exclude and edits of arbitrary ranges, the four choices on arbitrary
// lines, Undo and Redo, each with or without exclusions shown. Every state a step leads to is kept:
// Undo must give the one before exactly, Redo the one after, each with its line count and
// unresolved conflicts; the rows a step reports exist; and the rows the document's index gives
// match the stored lines in both display modes.
#include <climits>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzSupport.h"
#include "document/CTolvaneDoc.h"
#include "document/ResultLine.h"
#include "support/StoredLines.h"

namespace tolvane::fuzz {
namespace {

constexpr std::size_t kMaxFileBytes = 512;
constexpr std::size_t kMaxRepeatedBytes = 65536;  // enough for a few chunks, quick to compare
constexpr int kMaxOperations = 48;

using testing::StoredLine;
using testing::StoredLines;
using StoredList = std::vector<StoredLine>;

// A state the history can lead back to.
struct State {
    StoredList lines;
    int unresolved;
};

State Now(CTolvaneDoc& doc) {
    return {StoredLines(doc.ResultLines()), doc.UnresolvedCount()};
}

void CheckState(CTolvaneDoc& doc, const State& expected) {
    const State now = Now(doc);
    FUZZ_CHECK(now.lines == expected.lines);
    FUZZ_CHECK(now.unresolved == expected.unresolved);
    FUZZ_CHECK(doc.LineCount() == static_cast<std::int32_t>(now.lines.size()));
}

void CheckRows(CTolvaneDoc& doc, const StoredList& lines) {
    for (const bool show : {false, true}) {
        int row = 0;
        for (const StoredLine& line : lines) {
            if (!show && IsExcluded(line.attribute)) continue;
            const std::string whole = std::string(1, static_cast<char>(line.attribute)) + line.text;
            const StoredLineParts parts = ParseStoredLine(whole);
            FUZZ_CHECK(doc.DisplayAttribute(row, show) == parts.attribute);
            FUZZ_CHECK(doc.DisplayText(row, show) == parts.text);
            ++row;
        }
        FUZZ_CHECK(doc.DisplayLineCount(show) == row);
    }
}

void CheckChangedRows(CTolvaneDoc& doc, int first, int last, bool show) {
    if (first < 0) {
        FUZZ_CHECK(last == -1);
        return;
    }
    FUZZ_CHECK(first <= last && last < doc.DisplayLineCount(show));
}

// A file of the input, its lines repeated, each copy's lines marked with the copy's number so
// that they stay distinct (repeated lines would make the comparison slow, not the undo).
std::string FileBytes(InputReader& input, int repeats) {
    const std::vector<std::string> lines =
        SplitLines(input.TakeUntil('\0').substr(0, kMaxFileBytes));
    std::string bytes;
    for (int r = 0; r < repeats && bytes.size() < kMaxRepeatedBytes; ++r) {
        for (const std::string& line : lines) {
            bytes += line;
            if (r > 0) bytes.append("#").append(std::to_string(r));
            bytes += '\n';
        }
    }
    return bytes;
}

bool Build(CTolvaneDoc& doc, InputReader& input, std::uint8_t header) {
    const bool merge = (header & 1) != 0;
    const int repeats = 1 + (header >> 4) * 400;
    std::vector<std::string> names;
    for (int f = 0; f < (merge ? 3 : 2); ++f) {
        names.push_back((ScratchDir() / ("undo-input-" + std::to_string(f))).string());
        WriteWholeFile(names.back(), FileBytes(input, repeats));
    }
    return doc.RunNamedFiles(true, {}, names);
}

}  // namespace

void FuzzOneInput(InputReader& input) {
    const std::uint8_t header = input.Byte();
    QuietHost host;
    CTolvaneDoc doc(host, DocumentSettings{});
    if (!Build(doc, input, header)) return;
    std::vector<State> states = {Now(doc)};
    std::size_t at = 0;
    for (int n = 0; n < kMaxOperations && !input.Empty(); ++n) {
        const std::uint8_t op = input.Byte();
        const bool show = (op & 8) != 0;
        int first = LineNumber(input);
        int last = LineNumber(input);
        switch (op & 7) {
            case 0:
                doc.ToggleExclusion(first, last, show);
                break;
            case 1: {
                std::string typed(input.Take(input.Byte() % 64));
                doc.ReplaceSelection(first, last, typed, show);
                break;
            }
            case 2: {
                int next = 0;
                int nextLast = 0;
                doc.ChooseSides(first, show, static_cast<SideChoice>(op >> 6), next, nextLast);
                CheckChangedRows(doc, next, nextLast, show);
                break;
            }
            case 3:
            case 4:
                FUZZ_CHECK(doc.Undo(show, first, last) == (at > 0));
                if (at > 0) {
                    --at;
                    CheckChangedRows(doc, first, last, show);
                }
                CheckState(doc, states[at]);
                continue;
            case 5:
                FUZZ_CHECK(doc.Redo(show, first, last) == (at + 1 < states.size()));
                if (at + 1 < states.size()) {
                    ++at;
                    CheckChangedRows(doc, first, last, show);
                }
                CheckState(doc, states[at]);
                continue;
            default:
                CheckRows(doc, states[at].lines);
                continue;
        }
        // A step that changed the lines or what is resolved was recorded; the states that had
        // been undone are gone. A step that changed nothing leaves the history as it was.
        const State now = Now(doc);
        if (now.lines != states[at].lines || now.unresolved != states[at].unresolved) {
            states.resize(at + 1);
            states.push_back(now);
            ++at;
            FUZZ_CHECK(doc.CanUndo() && !doc.CanRedo());
        }
        if (op & 0x10) CheckRows(doc, now.lines);
    }
    while (at > 0) {
        int first = 0;
        int last = 0;
        FUZZ_CHECK(doc.Undo(true, first, last));
        CheckState(doc, states[--at]);
    }
    CheckRows(doc, states[0].lines);
}

}  // namespace tolvane::fuzz
