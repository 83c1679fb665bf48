// Reading conflict markers on arbitrary bytes. Input: the file. A file with markers yields three
// versions, each made of the file's own lines in order, none of them a marker of the size found
// outside its place; a file without markers or with wrong ones yields none, and wrong ones say
// which line.
#include <string>
#include <string_view>
#include <vector>

#include "FuzzSupport.h"
#include "document/ConflictMarkerReader.h"
#include "engine/LoadedFile.h"

namespace tolvane::fuzz {
namespace {

// The lines of bytes, each with its end.
std::vector<std::string_view> LinesOf(std::string_view bytes) {
    std::vector<std::string_view> lines;
    while (!bytes.empty()) {
        const std::size_t lf = bytes.find('\n');
        const std::size_t end = lf == std::string_view::npos ? bytes.size() : lf + 1;
        lines.push_back(bytes.substr(0, end));
        bytes.remove_prefix(end);
    }
    return lines;
}

// Whether every line of part is a line of whole, in order.
bool IsSubsequence(const std::vector<std::string_view>& part,
                   const std::vector<std::string_view>& whole) {
    std::size_t at = 0;
    for (const std::string_view line : part) {
        while (at < whole.size() && whole[at] != line)
            ++at;
        if (at == whole.size()) return false;
        ++at;
    }
    return true;
}

}  // namespace

void FuzzOneInput(InputReader& input) {
    const std::string_view bytes = input.Take(1 << 16);
    LoadedFile file;
    std::string message;
    if (!file.LoadBytes(bytes, "f", message)) return;
    if (file.Format().encoding != TextEncoding::Bytes) return;  // decoded: not the same bytes
    const MarkedText read = ReadConflictMarkers(file, "f");
    switch (read.found) {
        case MarkedText::Found::Markers: {
            FUZZ_CHECK(read.blocks >= 1);
            FUZZ_CHECK(read.markers.labels.size() == 3);
            FUZZ_CHECK(read.markers.size >= 1);
            const std::vector<std::string_view> lines = LinesOf(bytes);
            for (const std::string& version : read.versions)
                FUZZ_CHECK(IsSubsequence(LinesOf(version), lines));
            break;
        }
        case MarkedText::Found::Malformed:
            FUZZ_CHECK(read.problem.find(" conflict marker at line ") != std::string::npos);
            [[fallthrough]];
        case MarkedText::Found::None:
        case MarkedText::Found::Unreadable:
            FUZZ_CHECK(read.blocks == 0);
            for (const std::string& version : read.versions)
                FUZZ_CHECK(version.empty());
            break;
    }
}

}  // namespace tolvane::fuzz
