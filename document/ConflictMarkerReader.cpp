#include "document/ConflictMarkerReader.h"

#include <string_view>
#include <unordered_map>

namespace tolvane {
namespace {

// The run of sign at the start of text when a blank or nothing follows it, else 0.
std::size_t MarkerRun(std::string_view text, char sign) {
    const std::size_t run = std::min(text.find_first_not_of(sign), text.size());
    return run > 0 && (run == text.size() || text[run] == ' ') ? run : 0;
}

// A marker line of the size found: which one, and its label.
struct Marker {
    char sign = 0;  // '<', '|', '=', '>', or 0 for a line of text
    std::string_view label;
};

Marker MarkerOf(std::string_view text, std::size_t size) {
    for (const char sign : {'<', '|', '=', '>'}) {
        if (MarkerRun(text, sign) != size) continue;
        const std::string_view rest = text.substr(size);
        return {sign, rest.empty() ? rest : rest.substr(1)};
    }
    return {};
}

// The size of the markers: that of the first opening marker followed by a separator of the
// same size, or 7 where a line opens with seven and none is followed so; 0 when the file has
// no markers.
std::size_t MarkerSize(const LoadedFile& file) {
    std::unordered_map<std::size_t, std::uint32_t> lastSeparator;  // by size
    for (std::uint32_t i = 0; i < file.LineCount(); ++i) {
        if (const std::size_t size = MarkerRun(file.Line(i), '='); size > 0)
            lastSeparator[size] = i;
    }
    std::size_t sevens = 0;
    for (std::uint32_t i = 0; i < file.LineCount(); ++i) {
        const std::size_t size = MarkerRun(file.Line(i), '<');
        if (size == 0) continue;
        const auto separator = lastSeparator.find(size);
        if (separator != lastSeparator.end() && separator->second > i) return size;
        if (size == kDefaultMarkerSize) sevens = size;
    }
    return sevens;
}

std::string AtLine(std::uint32_t line, const std::string& name) {
    return " at line " + std::to_string(line + 1) + " of " + name;
}

}  // namespace

MarkedText ReadConflictMarkers(const LoadedFile& file, const std::string& name) {
    MarkedText read;
    const std::size_t size = MarkerSize(file);
    if (size == 0) return read;
    read.found = MarkedText::Found::Markers;
    read.markers.size = static_cast<int>(size);
    enum Section { Outside = -1, Predecessor = 0, First = 1, Second = 2 };
    Section at = Outside;
    std::uint32_t opened = 0;
    auto malformed = [&](std::string problem) {
        read = {};
        read.found = MarkedText::Found::Malformed;
        read.problem = std::move(problem);
        return read;
    };
    for (std::uint32_t i = 0; i < file.LineCount(); ++i) {
        const std::string_view text = file.Line(i);
        const Marker marker = MarkerOf(text, size);
        // Outside a block only an opening marker counts: a line of "=" is text there.
        const bool isMarker = marker.sign != 0 && (at != Outside || marker.sign != '=') &&
                              (at != Outside || marker.sign != '|');
        if (!isMarker) {
            const std::string_view end = LineEndBytes(file.EndOf(i));
            for (int k = 0; k < 3; ++k) {
                if (at == Outside || at == k) {
                    read.versions[k] += text;
                    read.versions[k] += end;
                }
            }
            continue;
        }
        const bool firstBlock = read.blocks == 0;
        auto label = [&](std::size_t k) {
            if (firstBlock) read.markers.labels[k] = std::string(marker.label);
        };
        if (marker.sign == '<' && at == Outside) {
            at = First;
            opened = i;
            if (firstBlock) read.markers.labels.assign(3, "");
            label(1);
        } else if (marker.sign == '|' && at == First) {
            at = Predecessor;
            read.markers.style = ConflictStyle::Diff3;
            label(0);
        } else if (marker.sign == '=' && (at == First || at == Predecessor)) {
            at = Second;
        } else if (marker.sign == '>' && at == Second) {
            at = Outside;
            label(2);
            ++read.blocks;
        } else {
            return malformed("Misplaced conflict marker" + AtLine(i, name));
        }
    }
    if (at != Outside) return malformed("Unclosed conflict marker" + AtLine(opened, name));
    read.format = file.Format();
    return read;
}

MarkedText ReadMarkedFile(const std::string& fileName) {
    LoadedFile file;
    MarkedText read;
    if (!file.Load(fileName, read.problem)) {
        read.found = MarkedText::Found::Unreadable;
        return read;
    }
    return ReadConflictMarkers(file, fileName);
}

}  // namespace tolvane
