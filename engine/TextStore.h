// TextStore: the one container of text. Lines ended by line feeds are kept in a list of chunks;
// appending never moves stored text, so a pointer into a chunk stays valid until Clear. A single
// cursor walks the lines in order, and a const walker reads them without it; a line may carry a
// leading kind byte that the reader is told about and takes as data whatever its value. Readers
// are handed read-only text: the store itself is the only writer, so a store that borrows bytes
// it must not write (a file mapped read-only) takes a copy before any change.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tolvane {

class TextStore {
public:
    // Room of an ordinary chunk. Its last byte is never used, so a chunk's text is at most
    // kChunkSize - 2 bytes; a string longer than that gets a chunk of its own size.
    static constexpr std::size_t kChunkSize = 32768;

    TextStore();
    ~TextStore();
    TextStore(const TextStore&) = delete;
    TextStore& operator=(const TextStore&) = delete;
    // The moved-from store holds no chunk until it is written again; it reads as empty.
    TextStore(TextStore&& other) noexcept;
    TextStore& operator=(TextStore&& other) noexcept;

    // A store whose one chunk is bytes[0, size); bytes[size] must be room for the terminating
    // NUL. Used to keep a whole file in place without copying it.
    static TextStore Adopt(std::unique_ptr<char[]> bytes, std::size_t size);
    // A store that reads bytes[0, size) where they are, followed by a NUL byte, for as long as
    // keeper lives; the bytes are never written. Writing to the store first gives it a copy.
    static TextStore Borrow(const char* bytes, std::size_t size,
                            std::shared_ptr<const void> keeper);

    // Releases every chunk but the first, empties it and rewinds the cursor.
    void Clear();

    // Appends the bytes of text after the last stored byte, never dividing them between chunks.
    void AppendText(std::string_view text);
    // Appends the pieces as one string (a line and its line feed always share a chunk) and
    // returns where they were stored.
    const char* AppendPieces(std::string_view a, std::string_view b, std::string_view c = {});
    // Appends one line that carries a kind byte: the byte, the text and the line's end (a line
    // feed, with a CR before it when crlf), in one piece.
    void AppendKindLine(char kind, std::string_view text, bool crlf);
    // Appends a copy of other's text; other is unchanged.
    void AppendStore(const TextStore& other);

    // Cursor operations. A store is read by Rewind, then SkipLine or ReadLine until the returned
    // pointer points at a NUL byte.
    const char* Rewind();
    const char* SkipLine(bool hasKindByte);
    const char* ReadLine(std::string& out, bool hasKindByte);
    void Seek(const char* position);
    const char* Cursor() const { return cursor_; }
    bool AtEnd() const { return *cursor_ == '\0'; }
    // The current line without its line feed (kind byte included), without moving the cursor.
    std::string_view CurrentLine(bool hasKindByte) const;

    // A place in the store for walking its lines without the cursor.
    struct LineWalk {
        int chunk = 0;
        const char* at = nullptr;  // null before the first line
    };
    // Sets line and length (without the line feed, with the kind byte) to the line at walk and
    // moves walk past it; false at the end of the text.
    bool WalkLine(LineWalk& walk, bool hasKindByte, const char*& line, std::size_t& length) const;

    // Writes the kind byte of the stored line that starts at line, in place: the text stays
    // where it is and Version does not change. A borrowed text is copied first (and so moves).
    void SetKindByte(const char* line, char kind);

    // What ReplaceLines rewrote: the chunks from chunk `first` on, `removedChunks` of them, became
    // `addedChunks` new ones (so later chunks moved by their difference), and the rewritten text
    // holds `headLines` kept lines before the replacement and `tailLines` after it.
    struct Rewrite {
        LineWalk begin;  // where the rewritten text begins
        int first = 0;
        int removedChunks = 0;
        int addedChunks = 0;
        std::size_t headLines = 0;
        std::size_t tailLines = 0;
    };
    // Replaces the lines from `from` up to `to` by replacement's lines. Both are line starts in
    // this store, to not before from, or null for the end of the text; every line of replacement
    // ends in a line feed. Only the chunks that hold from and to are rewritten, so every other
    // line stays where it is and the cost does not grow with the store. The cursor is rewound.
    Rewrite ReplaceLines(const char* from, const char* to, const TextStore& replacement,
                         bool hasKindByte);

    bool Empty() const {
        return chunkCount_ == 0 || (chunkCount_ == 1 && chunkEnds_[0] == chunkStarts_[0]);
    }
    int ChunkCount() const { return chunkCount_; }
    std::size_t TextSize() const;
    // Counts every change to the text or to where it is stored (appending, clearing, moving),
    // so that whoever keeps pointers into the store can tell they may be stale. Kind bytes
    // written in place are not counted.
    std::uint64_t Version() const { return version_; }
    // The whole text, for tests and small outputs.
    std::string ToString() const;

private:
    char* Reserve(std::size_t n);
    char* AllocateChunk(std::size_t capacity);
    std::size_t LineLength(const char* from, bool hasKindByte) const;
    void StepToNextChunkIfAtEnd();
    int ChunkHolding(const char* position) const;
    void ReleaseAll();
    // Gives a borrowed text a copy of the store's own; the positions given, places in the
    // borrowed text or null, move into the copy with the cursor.
    void OwnBorrowed(std::initializer_list<const char**> positions = {});
    void TakeFrom(TextStore& other) noexcept;

    std::vector<char*> chunkStarts_;
    std::vector<char*> chunkEnds_;
    int chunkCount_ = 0;
    const char* cursor_ = nullptr;
    int cursorChunk_ = 0;
    std::uint64_t version_ = 0;
    std::shared_ptr<const void> borrowed_;  // keeps chunk 0 alive when it is not the store's
};

}  // namespace tolvane
