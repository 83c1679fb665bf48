// LoadedFile: an input file's lines in memory. The file is read once, whatever it is (a regular
// file, a pipe, a FIFO, a terminal), into one block that becomes its TextStore; every line is
// referred to in place through a table of where lines start. Each line keeps its end (LF, CR
// LF, or none for a last line without a newline); Line() gives its text without the end. A
// leading UTF-8 byte-order mark is not part of the first line, and a file that starts with a
// UTF-16 mark is decoded to UTF-8. A Ctrl-Z byte is text like any other; a NUL byte makes the
// file unfit for comparing.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/LineTable.h"
#include "engine/MappedInput.h"
#include "engine/TextFormat.h"
#include "engine/TextStore.h"

namespace tolvane {

// How a regular file is brought into memory. A batch run maps it (see MappedInput.h); a run of
// many files on threads maps only those of 1 MiB or more, since a copy of a smaller one costs
// less than mapping it and each unmapping interrupts every other thread of the process.
enum class FileReading { Read, Map, MapLarge };

class LoadedFile {
public:
    // Reads the file. On failure returns false, sets message to the text the user is shown (it
    // names the file and the reason) and leaves the file without a store. A regular file is
    // mapped into memory rather than read as reading says.
    bool Load(const std::string& fileName, std::string& message,
              FileReading reading = FileReading::Read);

    // Whether every byte used so far came from one version of the file: a mapped file is read
    // where its text is touched, so one written meanwhile fails here, its message (naming
    // fileName) set. A file read into memory is one version already.
    bool Unchanged(const std::string& fileName, std::string& message) const;

    // Takes other's lines, text and format without reading anything: for a name that stands
    // for the same file or stream as one already read. The text is shared, not copied.
    void ShareFrom(const LoadedFile& other);

    // Loads from bytes already in memory, by the same rules (for tests and fuzzing).
    bool LoadBytes(std::string_view bytes, const std::string& fileName, std::string& message);

    std::uint32_t LineCount() const { return lineCount; }
    std::string_view Line(std::uint32_t i) const { return table_.Text(i); }
    LineEnd EndOf(std::uint32_t i) const { return table_.End(i); }
    const LineTable& Lines() const { return table_; }
    const TextFormat& Format() const { return format_; }
    // For a mapped file, lets the system drop the text of the lines before line from memory;
    // it is read from the file again should it be needed. A file read into memory keeps it.
    void ForgetTextBefore(std::uint32_t line) const;
    void ForgetText() const { ForgetTextBefore(lineCount); }
    bool HasStore() const { return store != nullptr; }

    std::unique_ptr<TextStore> store;
    std::uint32_t lineCount = 0;
    std::int32_t currentIndex = 0;

private:
    // Takes the file's bytes, read into buffer (buffer[size] is room for a NUL) or mapped.
    bool Take(std::unique_ptr<char[]> buffer, std::shared_ptr<const MappedInput> mapped,
              std::size_t size, const std::string& fileName, std::string& message);
    void Reset();

    LineTable table_;
    TextFormat format_;
    std::shared_ptr<const MappedInput> mapped_;
    std::shared_ptr<const void> keeper_;   // of the text the store borrows
    std::string_view bytes_;               // that text, a NUL after it
    mutable std::size_t forgottenTo_ = 0;  // the text before it has been let go of
};

}  // namespace tolvane
