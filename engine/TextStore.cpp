/*
 * Stores text in heap chunks listed by two parallel vectors, one of starts and one of ends, with a
 * NUL behind each chunk's text. Short appends go through Reserve, which takes room in the last
 * chunk or opens a new one; ReplaceLines instead repacks the chunks it touches through
 * ChunkPacker. The end of a chunk also ends a line, so joining two chunks' texts can change the
 * lines. While borrowed_ is set, chunk 0 belongs to someone else: writers call OwnBorrowed first,
 * and Clear and ReleaseAll leave those bytes to the keeper. Changes to the text or its place raise
 * version_.
 */
#include "engine/TextStore.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <utility>

namespace tolvane {
namespace {

// Where the cursor of a store without chunks stands: the end of an empty text.
const char gNoText[1] = {'\0'};

// Where the line that starts at p ends: just past its line feed, or at end; ended tells which.
const char* PastLine(const char* p, const char* end, bool hasKindByte, bool& ended) {
    const char* text = hasKindByte ? p + 1 : p;
    const void* lf =
        text < end ? std::memchr(text, '\n', static_cast<std::size_t>(end - text)) : nullptr;
    ended = lf != nullptr;
    return lf ? static_cast<const char*>(lf) + 1 : end;
}

// Packs whole lines into chunks of the ordinary size; a line longer than that gets a chunk of its
// own, and a line without a line feed ends its chunk, so that it stays a line of its own.
class ChunkPacker {
public:
    explicit ChunkPacker(std::size_t chunkSize) : chunkSize_(chunkSize) {}

    // Adds the lines of text; returns how many there were.
    std::size_t Add(std::string_view text, bool hasKindByte) {
        std::size_t lines = 0;
        const char* p = text.data();
        const char* const end = p + text.size();
        while (p < end) {
            // As many whole lines as fit in the current chunk go in one copy.
            const char* run = p;
            bool endsChunk = false;
            while (p < end) {
                bool ended = false;
                const char* next = PastLine(p, end, hasKindByte, ended);
                const auto size = static_cast<std::size_t>(next - run);
                // The size counts from run, not from p: it is the whole copy so far plus this
                // line. With a run already gathered, the run is copied first and the line is tried
                // again on the next round.
                if (size > Room() && p != run) break;
                if (size > Room()) Finish();  // even alone the line needs a fresh chunk
                p = next;
                ++lines;
                if (!ended) {
                    endsChunk = true;
                    break;
                }
            }
            Copy(run, static_cast<std::size_t>(p - run));
            // Left open, the chunk would take the next text right behind this line: a last line b
            // followed by c would read as bc.
            if (endsChunk) Finish();
        }
        return lines;
    }

    // Closes the current chunk with its NUL and hands it to made_. The move leaves chunk_ null,
    // which makes Room answer for a fresh chunk; a second call does nothing, so no empty chunk is
    // made.
    void Finish() {
        if (!chunk_) return;
        chunk_[used_] = '\0';
        made_.push_back({std::move(chunk_), used_});
        used_ = capacity_ = 0;
    }

    struct Made {
        std::unique_ptr<char[]> bytes;
        std::size_t size;
    };
    std::vector<Made>& Chunks() { return made_; }

private:
    // Text a chunk can take: its last byte is never used, and one more holds the NUL.
    std::size_t Room() const { return chunk_ ? capacity_ - 2 - used_ : chunkSize_ - 2; }

    void Copy(const char* from, std::size_t size) {
        if (size == 0) return;
        if (!chunk_) {
            // A line too long for the ordinary size gets its own size plus two, so Room is 0
            // afterwards and the next line starts a new chunk.
            capacity_ = std::max(chunkSize_, size + 2);
            chunk_ = std::make_unique<char[]>(capacity_);
        }
        std::memcpy(chunk_.get() + used_, from, size);
        used_ += size;
    }

    std::size_t chunkSize_;
    std::unique_ptr<char[]> chunk_;
    std::size_t used_ = 0;
    std::size_t capacity_ = 0;
    std::vector<Made> made_;
};

}  // namespace

TextStore::TextStore() {
    AllocateChunk(kChunkSize);
    cursor_ = chunkStarts_[0];
}

TextStore::~TextStore() {
    ReleaseAll();
}

TextStore::TextStore(TextStore&& other) noexcept {
    TakeFrom(other);
}

TextStore& TextStore::operator=(TextStore&& other) noexcept {
    if (this != &other) {
        ReleaseAll();
        TakeFrom(other);
    }
    return *this;
}

// The caller must have released its own chunks. The chunks stay where they are in memory and only
// the lists of pointers change hands, so the cursor stays valid.
void TextStore::TakeFrom(TextStore& other) noexcept {
    chunkStarts_ = std::move(other.chunkStarts_);
    chunkEnds_ = std::move(other.chunkEnds_);
    chunkCount_ = other.chunkCount_;
    cursor_ = other.cursor_;
    cursorChunk_ = other.cursorChunk_;
    // Above both counters, so a version noted earlier from either store cannot match: 3 and 7 give
    // 8.
    version_ = std::max(version_, other.version_) + 1;
    borrowed_ = std::move(other.borrowed_);
    // The other store is left without chunks, which it reads as an empty text.
    other.chunkStarts_.clear();
    other.chunkEnds_.clear();
    other.chunkCount_ = 0;
    other.cursor_ = gNoText;
    other.cursorChunk_ = 0;
    ++other.version_;
}

TextStore TextStore::Adopt(std::unique_ptr<char[]> bytes, std::size_t size) {
    TextStore store;
    delete[] store.chunkStarts_[0];
    char* const chunk = bytes.release();
    chunk[size] = '\0';
    store.chunkStarts_[0] = chunk;
    store.chunkEnds_[0] = chunk + size;
    store.cursor_ = chunk;
    ++store.version_;
    return store;
}

TextStore TextStore::Borrow(const char* bytes, std::size_t size,
                            std::shared_ptr<const void> keeper) {
    TextStore store;
    delete[] store.chunkStarts_[0];
    // Held as a chunk like the others, but never written: every writer copies it first
    // (OwnBorrowed), and readers are given read-only text.
    char* const chunk = const_cast<char*>(bytes);
    store.chunkStarts_[0] = chunk;
    store.chunkEnds_[0] = chunk + size;
    store.cursor_ = chunk;
    // keeper must not be null: borrowed_ is also the mark that chunk 0 is not the store's, and
    // without it ReleaseAll would delete the bytes.
    store.borrowed_ = std::move(keeper);
    ++store.version_;
    return store;
}

void TextStore::OwnBorrowed(std::initializer_list<const char**> positions) {
    if (!borrowed_) return;
    const std::size_t size = static_cast<std::size_t>(chunkEnds_[0] - chunkStarts_[0]);
    // At least kChunkSize, because Reserve goes by that size when it judges whether an append
    // fits.
    char* const copy = new char[std::max(kChunkSize, size + 1)];
    std::memcpy(copy, chunkStarts_[0], size);
    copy[size] = '\0';
    // Offsets are taken from the old start, so the cursor and the positions move before
    // chunkStarts_[0] changes: a place 40 bytes in lands at copy + 40. borrowed_ is dropped last,
    // since that may free the old bytes.
    if (cursorChunk_ == 0) cursor_ = copy + (cursor_ - chunkStarts_[0]);
    for (const char** position : positions) {
        if (*position) *position = copy + (*position - chunkStarts_[0]);
    }
    chunkStarts_[0] = copy;
    chunkEnds_[0] = copy + size;
    borrowed_.reset();
}

// Leaves the store without chunks and does not raise version_; callers that go on using the store
// do that themselves.
void TextStore::ReleaseAll() {
    // A borrowed first chunk goes back to its keeper, not to the allocator.
    if (borrowed_ && !chunkStarts_.empty()) chunkStarts_.erase(chunkStarts_.begin());
    borrowed_.reset();
    for (char* chunk : chunkStarts_)
        delete[] chunk;
    chunkStarts_.clear();
    chunkEnds_.clear();
    chunkCount_ = 0;
    cursor_ = gNoText;
    cursorChunk_ = 0;
}

char* TextStore::AllocateChunk(std::size_t capacity) {
    // Growing both lists first means the push_backs below cannot fail and lose the new chunk or
    // leave the lists unequal.
    chunkStarts_.reserve(chunkStarts_.size() + 1);
    chunkEnds_.reserve(chunkEnds_.size() + 1);
    char* chunk = new char[capacity];
    chunk[0] = '\0';
    chunkStarts_.push_back(chunk);
    chunkEnds_.push_back(chunk);
    ++chunkCount_;
    return chunk;
}

void TextStore::Clear() {
    ++version_;
    if (chunkCount_ == 0) return;
    if (borrowed_) {
        chunkStarts_[0] = chunkEnds_[0] = new char[kChunkSize];
        borrowed_.reset();
    }
    for (int c = 1; c < chunkCount_; ++c)
        delete[] chunkStarts_[c];
    chunkStarts_.resize(1);
    chunkEnds_.resize(1);
    chunkCount_ = 1;
    chunkEnds_[0] = chunkStarts_[0];
    chunkStarts_[0][0] = '\0';
    Rewind();
}

// Makes room for n bytes at the end of the last chunk and counts them as text at once, so the
// caller must fill all of them.
char* TextStore::Reserve(std::size_t n) {
    ++version_;
    OwnBorrowed();
    if (chunkCount_ == 0) {
        AllocateChunk(std::max(kChunkSize, n + 1));
        cursor_ = chunkStarts_[0];
    }
    const std::size_t used = static_cast<std::size_t>(chunkEnds_.back() - chunkStarts_.back());
    // With 32700 bytes used, 66 more still fit (32767 is below 32768), while 67 open a new chunk.
    if (used + n + 1 >= kChunkSize) {
        // An empty chunk would read as an empty line: an empty last chunk is replaced instead.
        if (used == 0) {
            const bool cursorHere = cursor_ == chunkStarts_.back();
            char* const replacement = new char[n + 1];
            delete[] chunkStarts_.back();
            chunkStarts_.back() = chunkEnds_.back() = replacement;
            if (cursorHere) cursor_ = replacement;
        } else {
            AllocateChunk(std::max(kChunkSize, n + 1));
        }
    }
    char* at = chunkEnds_.back();
    chunkEnds_.back() = at + n;
    at[n] = '\0';
    return at;
}

void TextStore::AppendText(std::string_view text) {
    if (text.empty()) return;
    std::memcpy(Reserve(text.size()), text.data(), text.size());
}

const char* TextStore::AppendPieces(std::string_view a, std::string_view b, std::string_view c) {
    const std::size_t n = a.size() + b.size() + c.size();
    if (n == 0) return chunkCount_ == 0 ? gNoText : chunkEnds_.back();
    char* const start = Reserve(n);
    char* at = start;
    // An empty view may carry a null pointer, which memcpy must not be given.
    for (std::string_view piece : {a, b, c}) {
        if (piece.empty()) continue;
        std::memcpy(at, piece.data(), piece.size());
        at += piece.size();
    }
    return start;
}

void TextStore::AppendKindLine(char kind, std::string_view text, bool crlf) {
    // Kind byte, text and line end are reserved together: abc with CR LF takes 1 + 3 + 2 = 6
    // bytes.
    const std::size_t n = 1 + text.size() + (crlf ? 2 : 1);
    char* at = Reserve(n);
    *at++ = kind;
    if (!text.empty()) std::memcpy(at, text.data(), text.size());
    at += text.size();
    if (crlf) *at++ = '\r';
    *at = '\n';
}

void TextStore::AppendStore(const TextStore& other) {
    if (other.Empty()) return;
    const std::size_t used =
        chunkCount_ == 0 ? 0 : static_cast<std::size_t>(chunkEnds_.back() - chunkStarts_.back());
    if (other.chunkCount_ == 1) {
        const std::size_t len =
            static_cast<std::size_t>(other.chunkEnds_[0] - other.chunkStarts_[0]);
        // std::min keeps the unsigned subtraction from wrapping when the last chunk is longer than
        // kChunkSize; the room then counts as 0 and the text gets a chunk of its own.
        if (len < kChunkSize - std::min(used, kChunkSize)) {
            AppendText(std::string_view(other.chunkStarts_[0], len));
            return;
        }
    }
    ++version_;
    OwnBorrowed();
    // Copied chunk by chunk: the end of a chunk also ends a line, so joining two chunks' texts
    // could join lines that the other store keeps apart.
    const bool wasEmpty = Empty();
    // The empty first chunk would otherwise stay in front of the copies. ReleaseAll parks the
    // cursor on gNoText, hence the Rewind at the end.
    if (wasEmpty) ReleaseAll();
    for (int c = 0; c < other.chunkCount_; ++c) {
        const std::size_t len =
            static_cast<std::size_t>(other.chunkEnds_[c] - other.chunkStarts_[c]);
        char* chunk = AllocateChunk(std::max(kChunkSize, len + 1));
        std::memcpy(chunk, other.chunkStarts_[c], len);
        chunk[len] = '\0';
        chunkEnds_.back() = chunk + len;
    }
    if (wasEmpty) Rewind();
}

// Falls back to the last chunk for null and for a place no chunk holds, such as the end of the
// text. std::less is used because plain < between pointers into separate arrays has no specified
// result.
int TextStore::ChunkHolding(const char* position) const {
    if (!position) return chunkCount_ - 1;
    const std::less<const char*> before;
    for (int c = 0; c < chunkCount_; ++c) {
        if (!before(position, chunkStarts_[c]) && before(position, chunkEnds_[c])) return c;
    }
    return chunkCount_ - 1;
}

// Packs anew everything from the start of from's chunk to the end of to's chunk: kept head lines,
// replacement, kept tail lines. The old chunks are deleted only after packing, because the packer
// copies out of them.
TextStore::Rewrite TextStore::ReplaceLines(const char* from, const char* to,
                                           const TextStore& replacement, bool hasKindByte) {
    ++version_;
    OwnBorrowed({&from, &to});
    if (chunkCount_ == 0) AllocateChunk(kChunkSize);
    Rewrite rewrite;
    const int first = ChunkHolding(from);
    const int last = ChunkHolding(to);
    if (!from) from = chunkEnds_[first];
    if (!to) to = chunkEnds_[last];

    ChunkPacker packer(kChunkSize);
    rewrite.headLines = packer.Add(
        std::string_view(chunkStarts_[first], static_cast<std::size_t>(from - chunkStarts_[first])),
        hasKindByte);
    for (int c = 0; c < replacement.chunkCount_; ++c) {
        packer.Add(std::string_view(replacement.chunkStarts_[c],
                                    static_cast<std::size_t>(replacement.chunkEnds_[c] -
                                                             replacement.chunkStarts_[c])),
                   hasKindByte);
    }
    rewrite.tailLines = packer.Add(
        std::string_view(to, static_cast<std::size_t>(chunkEnds_[last] - to)), hasKindByte);
    packer.Finish();

    std::vector<ChunkPacker::Made>& made = packer.Chunks();
    for (int c = first; c <= last; ++c)
        delete[] chunkStarts_[c];
    chunkStarts_.erase(chunkStarts_.begin() + first, chunkStarts_.begin() + last + 1);
    chunkEnds_.erase(chunkEnds_.begin() + first, chunkEnds_.begin() + last + 1);
    for (std::size_t k = 0; k < made.size(); ++k) {
        char* const bytes = made[k].bytes.release();
        chunkStarts_.insert(chunkStarts_.begin() + first + static_cast<std::ptrdiff_t>(k), bytes);
        chunkEnds_.insert(chunkEnds_.begin() + first + static_cast<std::ptrdiff_t>(k),
                          bytes + made[k].size);
    }
    chunkCount_ = static_cast<int>(chunkStarts_.size());
    rewrite.first = first;
    // Replacing chunks 2 to 4 by a single new one gives first 2, 3 removed and 1 added, so old
    // chunk 5 is now chunk 3.
    rewrite.removedChunks = last - first + 1;
    rewrite.addedChunks = static_cast<int>(made.size());
    // A store keeps one chunk even when it holds no text.
    if (chunkCount_ == 0) {
        AllocateChunk(kChunkSize);
        rewrite.addedChunks = 1;
    }
    // When nothing was packed and the last chunks went, no chunk has the index first; begin is
    // then the end of the last one, where WalkLine finds no further line.
    rewrite.begin = first < chunkCount_ ? LineWalk{first, chunkStarts_[first]}
                                        : LineWalk{chunkCount_ - 1, chunkEnds_[chunkCount_ - 1]};
    // The cursor may still point into a deleted chunk.
    Rewind();
    return rewrite;
}

const char* TextStore::Rewind() {
    cursorChunk_ = 0;
    cursor_ = chunkCount_ == 0 ? gNoText : chunkStarts_[0];
    return cursor_;
}

std::size_t TextStore::LineLength(const char* from, bool hasKindByte) const {
    if (chunkCount_ == 0) return 0;
    const char* end = chunkEnds_[cursorChunk_];
    // Checked before p steps over the kind byte, which would carry it past end and make the size
    // wrap.
    if (from == end) return 0;
    const char* p = hasKindByte ? from + 1 : from;
    const void* lf = std::memchr(p, '\n', static_cast<std::size_t>(end - p));
    return static_cast<std::size_t>((lf ? static_cast<const char*>(lf) : end) - from);
}

std::string_view TextStore::CurrentLine(bool hasKindByte) const {
    return std::string_view(cursor_, LineLength(cursor_, hasKindByte));
}

// Without this step a cursor at the end of an inner chunk would see that chunk's NUL, and AtEnd
// would take it for the end of the text.
void TextStore::StepToNextChunkIfAtEnd() {
    if (cursor_ == chunkEnds_[cursorChunk_] && cursorChunk_ + 1 < chunkCount_) {
        ++cursorChunk_;
        cursor_ = chunkStarts_[cursorChunk_];
    }
}

const char* TextStore::SkipLine(bool hasKindByte) {
    if (chunkCount_ == 0) return cursor_;
    const char* end = chunkEnds_[cursorChunk_];
    if (cursor_ != end) {
        cursor_ += LineLength(cursor_, hasKindByte);
        if (cursor_ != end) ++cursor_;  // the line feed that ended the line
    }
    StepToNextChunkIfAtEnd();
    return cursor_;
}

const char* TextStore::ReadLine(std::string& out, bool hasKindByte) {
    out.assign(CurrentLine(hasKindByte));
    return SkipLine(hasKindByte);
}

void TextStore::Seek(const char* position) {
    cursor_ = position;
    auto holds = [&](int c) { return chunkStarts_[c] <= position && position < chunkEnds_[c]; };
    // Readers seek back to a place they marked a little earlier: look there first.
    for (int c = std::min(cursorChunk_, chunkCount_ - 1); c >= 0; --c) {
        if (holds(c)) {
            cursorChunk_ = c;
            return;
        }
    }
    for (int c = cursorChunk_ + 1; c < chunkCount_; ++c) {
        if (holds(c)) {
            cursorChunk_ = c;
            return;
        }
    }
}

bool TextStore::WalkLine(LineWalk& walk, bool hasKindByte, const char*& line,
                         std::size_t& length) const {
    if (chunkCount_ == 0) return false;
    if (!walk.at) walk.at = chunkStarts_[0];
    // A walk left at the end of a chunk moves on here, so the caller sees one unbroken run of
    // lines.
    while (walk.at >= chunkEnds_[walk.chunk]) {
        if (walk.chunk + 1 >= chunkCount_) return false;
        ++walk.chunk;
        walk.at = chunkStarts_[walk.chunk];
    }
    const char* const end = chunkEnds_[walk.chunk];
    const char* const text = hasKindByte ? walk.at + 1 : walk.at;
    const char* const lf = text < end ? static_cast<const char*>(std::memchr(
                                            text, '\n', static_cast<std::size_t>(end - text)))
                                      : nullptr;
    line = walk.at;
    length = static_cast<std::size_t>((lf ? lf : end) - walk.at);
    // A line of a kind byte, ab and a line feed gives length 3 and moves walk by 4; a line ended
    // only by its chunk leaves walk at end.
    walk.at = lf ? lf + 1 : end;
    return true;
}

void TextStore::SetKindByte(const char* line, char kind) {
    if (borrowed_) {
        // Only the copy raises version_, since it moves the text; line is moved along, so the
        // write lands in the copy.
        ++version_;
        OwnBorrowed({&line});
    }
    // Every chunk the store owns was allocated writable; only a borrowed one was not.
    *const_cast<char*>(line) = kind;
}

std::size_t TextStore::TextSize() const {
    std::size_t total = 0;
    for (int c = 0; c < chunkCount_; ++c)
        total += static_cast<std::size_t>(chunkEnds_[c] - chunkStarts_[c]);
    return total;
}

// Chunks are joined without a mark, so a line that only the end of its chunk ended runs into the
// next one.
std::string TextStore::ToString() const {
    std::string text;
    text.reserve(TextSize());
    for (int c = 0; c < chunkCount_; ++c)
        text.append(chunkStarts_[c], chunkEnds_[c]);
    return text;
}

}  // namespace tolvane
