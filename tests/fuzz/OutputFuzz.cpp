// The output writer and the document's display-line operations. Input: a header byte (bit 0:
// start from a two-way result of two files that follow, NUL-separated; bit 1: save through a
// real file beside a temporary one instead of an inherited descriptor; bits 2-3: the outer and
// case switches of that comparison), then operations until the input ends: append result lines
// with arbitrary attributes (once or many times over, to fill chunks), BlockAround,
// ToggleExclusion, EditSelection and ReplaceSelection with arbitrary line numbers and text, and
// saves in any of the three forms. Each operation is checked against a model of the display
// lines, and so are the rows the document's index gives (after some operations, and at the
// end); each save is read back: Plain is the included lines, Annotated every line behind its
// margin, Conditional the first side with the symbol undefined and the second side defined.
#include <sys/mman.h>
#include <unistd.h>

#include <climits>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzSupport.h"
#include "document/CTolvaneDoc.h"
#include "document/OutputFile.h"
#include "document/OutputWriter.h"
#include "document/ResultLine.h"
#include "engine/LoadedFile.h"
#include "support/StoredLines.h"

namespace tolvane::fuzz {
namespace {

constexpr int kMaxOperations = 64;

using testing::ResultLinesOf;
using testing::SameReadBack;
using testing::StoredLine;
using testing::StoredLines;
using StoredList = std::vector<StoredLine>;

// Display numbers: a drawn line its own, a hidden one that of the next drawn line.
struct Display {
    std::vector<int> number;
    std::vector<bool> drawn;
    int count = 0;
};

Display DisplayOf(const StoredList& lines, bool showExclusions) {
    Display d;
    for (const StoredLine& line : lines) {
        const bool drawn = showExclusions || !IsExcluded(line.attribute);
        d.number.push_back(d.count);
        d.drawn.push_back(drawn);
        if (drawn) ++d.count;
    }
    return d;
}

bool InRange(int value, int first, int last) {
    return first <= value && value <= last;
}

// Typed text's lines end at CR LF, a lone CR or a lone LF; a final break starts no line.
std::vector<std::string> TypedLines(std::string_view text) {
    std::vector<std::string> lines;
    std::string current;
    bool open = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            lines.push_back(current);
            current.clear();
            open = false;
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            current.push_back(c);
            open = true;
        }
    }
    if (open) lines.push_back(current);
    return lines;
}

enum class Side { Neither, First, Second };

Side SideOf(std::uint8_t attribute) {
    switch (KindOf(attribute)) {
        case LineKind::ChangeFrom:
        case LineKind::Deleted:
            return Side::First;
        case LineKind::ChangeTo:
        case LineKind::Added:
        case LineKind::Edited:
            return Side::Second;
        default:
            return Side::Neither;
    }
}

// Where saves go: a memory file reached by its /proc/self/fd name, which OutputFile writes
// directly, as it does /dev/stdout.
class MemoryTarget {
public:
    MemoryTarget() {
        fd_ = ::memfd_create("tolvane-fuzz-output", MFD_CLOEXEC);
        FUZZ_CHECK(fd_ >= 0);
        name_ = "/proc/self/fd/" + std::to_string(fd_);
    }
    const std::string& Name() const { return name_; }
    // What was written since the last call.
    std::string Take() {
        const off_t end = ::lseek(fd_, 0, SEEK_END);
        FUZZ_CHECK(end >= 0);
        std::string text(static_cast<std::size_t>(end), '\0');
        if (end > 0) FUZZ_CHECK(::pread(fd_, text.data(), text.size(), 0) == end);
        FUZZ_CHECK(::ftruncate(fd_, 0) == 0);
        FUZZ_CHECK(::lseek(fd_, 0, SEEK_SET) == 0);
        return text;
    }

private:
    int fd_ = -1;
    std::string name_;
};

std::string Save(const TextStore& resultLines, OutputMode mode, const std::string& symbol,
                 bool realFile) {
    static MemoryTarget memory;
    const std::string path = realFile ? (ScratchDir() / "output").string() : memory.Name();
    OutputFile out;
    FUZZ_CHECK(out.Open(path));
    FUZZ_CHECK(WriteResultLines(resultLines, mode, symbol, out));
    FUZZ_CHECK(out.Commit());
    return realFile ? ReadWholeFile(path) : memory.Take();
}

// Appends a saved row, as stored (a CR LF line's text holds its CR): a line stored without an
// end is given one only where another row follows it, or where it would be nothing without one.
void AppendRow(std::string& saved, bool& open, std::string_view row, std::uint8_t stored) {
    if (open) saved += '\n';
    saved += row;
    open = (stored & attr::kNoLineEnd) != 0 && !row.empty();
    if (!open) saved += '\n';
}

void CheckSaves(const TextStore& resultLines, const std::string& symbol, bool realFile, int modes) {
    const StoredList lines = StoredLines(resultLines);
    if (modes & 1) {
        std::string plain;
        bool open = false;
        for (const StoredLine& line : lines) {
            if (!IsExcluded(line.attribute)) AppendRow(plain, open, line.text, line.attribute);
        }
        FUZZ_CHECK(Save(resultLines, OutputMode::Plain, symbol, realFile) == plain);
    }
    if (modes & 2) {
        std::string annotated;
        bool open = false;
        for (const StoredLine& line : lines) {
            const std::string row = std::string{OriginSymbol(OriginOf(line.attribute)),
                                                KindSymbol(KindOf(line.attribute)), '|'} +
                                    line.text;
            AppendRow(annotated, open, row, line.attribute);
        }
        FUZZ_CHECK(Save(resultLines, OutputMode::Annotated, symbol, realFile) == annotated);
    }
    if (modes & 4) {
        const std::string saved = Save(resultLines, OutputMode::Conditional, symbol, realFile);
        const std::string ifdef = "#ifdef " + symbol;
        const std::string ifndef = "#ifndef " + symbol;
        for (const StoredLine& line : lines) {
            // A line that reads as a marker makes the saved text ambiguous.
            if (line.text == ifdef || line.text == ifndef || line.text == "#else" ||
                line.text == "#endif")
                return;
        }
        for (const bool defined : {false, true}) {
            std::string expected;
            for (const StoredLine& line : lines) {
                if (SideOf(line.attribute) != (defined ? Side::First : Side::Second))
                    expected += line.text + "\n";
            }
            // The saved text as a preprocessor reads it: no nesting, at most one #else, no
            // empty part, every block closed.
            std::string kept;
            enum class Part { Outside, If, Else } part = Part::Outside;
            bool active = true;
            int partLines = 0;
            for (const std::string& row : SplitLines(saved)) {
                if (row == ifdef || row == ifndef) {
                    FUZZ_CHECK(part == Part::Outside);
                    part = Part::If;
                    active = (row == ifdef) == defined;
                    partLines = 0;
                } else if (row == "#else") {
                    FUZZ_CHECK(part == Part::If && partLines > 0);
                    part = Part::Else;
                    active = !active;
                    partLines = 0;
                } else if (row == "#endif") {
                    FUZZ_CHECK(part != Part::Outside && partLines > 0);
                    part = Part::Outside;
                    active = true;
                } else {
                    ++partLines;
                    if (active) kept += row + "\n";
                }
            }
            FUZZ_CHECK(part == Part::Outside);
            FUZZ_CHECK(kept == expected);
        }
    }
}

// A symbol made of identifier characters, never empty.
std::string Symbol(InputReader& input) {
    static constexpr std::string_view kChars =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_";
    std::string symbol;
    for (std::string_view raw = input.Take(input.Byte() % 12); char c : raw)
        symbol += kChars[static_cast<unsigned char>(c) % kChars.size()];
    return symbol.empty() ? "SYM" : symbol;
}

// A line's text as the document stores it: anything but a line feed.
std::string LineText(std::string_view raw) {
    std::string text(raw);
    for (char& c : text) {
        if (c == '\n') c = ' ';
    }
    return text;
}

void BuildFromFiles(CTolvaneDoc& doc, InputReader& input, bool outer, bool ignoreCase) {
    const std::string_view firstBytes = input.TakeUntil('\0');
    const std::string_view secondBytes = input.TakeUntil('\0');
    LoadedFile first;
    LoadedFile second;
    if (!LoadSmallFiles({{firstBytes, "first", first}, {secondBytes, "second", second}})) return;
    ComparisonOptions options;
    options.switches.ignoreOuterWhiteSpace = outer;
    options.switches.ignoreCase = ignoreCase;
    FUZZ_CHECK(doc.BuildDiffResult(options, first, second));

    // The old side is the first file, the included lines the second (as far as the switches
    // let the common lines stand for both).
    const StoredList lines = ResultLinesOf(doc.ResultLines());
    FUZZ_CHECK(doc.LineCount() == static_cast<std::int32_t>(lines.size()));
    std::vector<std::string> oldSide;
    std::vector<std::string> newSide;
    for (const StoredLine& line : lines) {
        const std::uint8_t a = line.attribute;
        FUZZ_CHECK(a == diffattr::kCommon || a == diffattr::kDeleted || a == diffattr::kAdded ||
                   a == diffattr::kChangeFrom || a == diffattr::kChangeTo);
        if (a == diffattr::kCommon || a == diffattr::kDeleted || a == diffattr::kChangeFrom)
            oldSide.push_back(line.text);
        if (!IsExcluded(a)) newSide.push_back(line.text);
    }
    FUZZ_CHECK(oldSide.size() == first.LineCount() && newSide.size() == second.LineCount());
    for (std::uint32_t i = 0; i < first.LineCount(); ++i)
        FUZZ_CHECK(SameReadBack(oldSide[i], first.Line(i)));
    if (!outer && !ignoreCase) {
        for (std::uint32_t j = 0; j < second.LineCount(); ++j)
            FUZZ_CHECK(SameReadBack(newSide[j], second.Line(j)));
    }
}

// A stored line's text as the document shows it: a CR before the line feed of a line from a
// file is the line's end, not its text.
std::string ShownText(const StoredLine& line) {
    const std::string whole = static_cast<char>(line.attribute) + line.text;
    return std::string(ParseStoredLine(whole).text);
}

// The rows the document draws, as its index gives them, in both display modes.
void CheckRows(CTolvaneDoc& doc, const StoredList& lines) {
    for (const bool show : {false, true}) {
        const Display display = DisplayOf(lines, show);
        FUZZ_CHECK(doc.DisplayLineCount(show) == display.count);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (!display.drawn[i]) continue;
            FUZZ_CHECK(doc.DisplayAttribute(display.number[i], show) ==
                       (lines[i].attribute & ~attr::kNoLineEnd));
            FUZZ_CHECK(doc.DisplayText(display.number[i], show) == ShownText(lines[i]));
        }
    }
}

void RunOperation(CTolvaneDoc& doc, QuietHost& host, InputReader& input, bool realFile) {
    const std::uint8_t op = input.Byte();
    const bool show = (op & 8) != 0;
    const StoredList before = StoredLines(doc.ResultLines());
    const Display display = DisplayOf(before, show);
    StoredList expected = before;
    switch (op & 7) {
        case 0:
        case 1: {
            // An attribute is never 0, nor 0 once its excluded mark is flipped: a 0 byte there
            // ends the result. Builders never make one without kind bits. Bit 7 is no part of
            // an attribute: it says how a line is stored.
            std::uint8_t attribute = input.Byte() & ~attr::kNoLineEnd;
            if ((attribute & ~attr::kExcluded) == 0) attribute |= diffattr::kCommon;
            int copies = (op & 7) == 0 ? 1 : input.Byte();
            if (before.size() > 4096) copies = 0;  // enough to span chunks; more only slows runs
            const std::string text = LineText(input.Take(input.Byte()));
            for (int c = 0; c < copies; ++c) {
                doc.AppendResultLine(attribute, text);
                expected.push_back({attribute, text});
            }
            break;
        }
        case 2: {
            const int line = LineNumber(input);
            int first = -2;
            int last = -2;
            doc.BlockAround(line, show, first, last);
            if (line < 0 || line >= display.count) {
                FUZZ_CHECK(first == -1 && last == -1);
            } else {
                FUZZ_CHECK(first <= line && line <= last);
                // first..last is the whole run of one block that holds the line.
                std::vector<std::uint8_t> blocks;
                for (std::size_t i = 0; i < before.size(); ++i) {
                    if (display.drawn[i]) blocks.push_back(before[i].attribute & attr::kBlockMask);
                }
                FUZZ_CHECK(last < static_cast<int>(blocks.size()));
                for (int d = first; d <= last; ++d)
                    FUZZ_CHECK(blocks[d] == blocks[line]);
                FUZZ_CHECK(first == 0 || blocks[first - 1] != blocks[line]);
                FUZZ_CHECK(last + 1 == static_cast<int>(blocks.size()) ||
                           blocks[last + 1] != blocks[line]);
            }
            break;
        }
        case 3: {
            const int first = LineNumber(input);
            const int last = LineNumber(input);
            doc.ToggleExclusion(first, last, show);
            for (std::size_t i = 0; i < before.size(); ++i) {
                if (display.drawn[i] && InRange(display.number[i], first, last))
                    expected[i].attribute ^= attr::kExcluded;
            }
            break;
        }
        case 4: {
            const int first = LineNumber(input);
            const int last = LineNumber(input);
            host.blockEdit = "(none)";
            doc.EditSelection(first, last, show);
            std::string text;
            for (std::size_t i = 0; i < before.size(); ++i) {
                if (display.drawn[i] && InRange(display.number[i], first, last))
                    text += ShownText(before[i]) + "\r\n";
            }
            FUZZ_CHECK(host.blockEdit == text);
            break;
        }
        case 5: {
            const int first = LineNumber(input);
            const int last = LineNumber(input);
            const std::string typed(input.Take(input.Word() % 512));
            doc.ReplaceSelection(first, last, typed, show);
            // The typed lines go where the range starts (at the end when it starts past it); the
            // lines numbered inside the range go.
            expected.clear();
            bool inserted = false;
            auto insert = [&] {
                for (const std::string& line : TypedLines(typed))
                    expected.push_back({kEditedAttribute, line});
                inserted = true;
            };
            for (std::size_t i = 0; i < before.size(); ++i) {
                if (!inserted && display.number[i] >= first) insert();
                if (!InRange(display.number[i], first, last)) expected.push_back(before[i]);
            }
            if (!inserted) insert();
            break;
        }
        case 6: {
            const std::string symbol = Symbol(input);
            CheckSaves(doc.ResultLines(), symbol, realFile, 1 << (input.Byte() % 3));
            break;
        }
        case 7:
            doc.StartResult();
            expected.clear();
            break;
    }
    const StoredList after = StoredLines(doc.ResultLines());
    FUZZ_CHECK(after == expected);
    FUZZ_CHECK(doc.LineCount() == static_cast<std::int32_t>(after.size()));
    // Now and then the rows are read at once, so the document's index of them is sometimes
    // fresh and sometimes stale when the next operation comes.
    if (op & 0x10) CheckRows(doc, after);
}

}  // namespace

void FuzzOneInput(InputReader& input) {
    const std::uint8_t header = input.Byte();
    const bool realFile = (header & 2) != 0;
    QuietHost host;
    CTolvaneDoc doc(host, DocumentSettings{});
    if (header & 1) BuildFromFiles(doc, input, (header & 4) != 0, (header & 8) != 0);
    for (int n = 0; n < kMaxOperations && !input.Empty(); ++n)
        RunOperation(doc, host, input, realFile);
    CheckRows(doc, StoredLines(doc.ResultLines()));
    CheckSaves(doc.ResultLines(), "SYM", realFile, 7);
}

}  // namespace tolvane::fuzz
