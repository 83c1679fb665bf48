// LoadedFile: an input file's lines in memory. The file is read in text mode (CR LF becomes LF,
// a lone CR stays as data, Ctrl-Z ends the input) into a TextStore; every line is kept whole,
// whatever its length, and is referred to in place by the lines array (text without its line
// feed).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/TextStore.h"

namespace tolvane {

class LoadedFile {
public:
    // Reads the file. On failure returns false, sets message to the text the user is shown and
    // leaves the file without a store.
    bool Load(const std::string& fileName, std::string& message);

    // Loads from bytes already in memory, with the same text-mode rules (for tests and fuzzing).
    bool LoadBytes(std::string_view bytes, const std::string& fileName, std::string& message);

    std::uint32_t LineCount() const { return lineCount; }
    std::string_view Line(std::uint32_t i) const { return lines[i]; }
    bool HasStore() const { return store != nullptr; }

    std::unique_ptr<TextStore> store;
    std::uint32_t lineCount = 0;
    std::int32_t currentIndex = 0;
    std::vector<std::string_view> lines;

private:
    class LineSplitter;
    void Reset();
    void Finish();
};

}  // namespace tolvane
