/*
 * Checks a text store that keeps its lines in chunks, by filling it, reading it back and comparing
 * the result with plain strings and vectors. Text goes in through the append calls or a range
 * replacement. It comes out through the store's own cursor, which Rewind, Seek and SkipLine move,
 * or through a LineWalk held by the caller, which leaves that cursor alone. Pointers to lines and
 * the store's version number show whether text stayed in place, and the later tests carry this
 * over to borrowed read-only memory.
 */
#include "engine/TextStore.h"

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace tolvane {
namespace {

// Reads with the store's cursor and leaves it at the end. The loop stops on the NUL that ends the
// text, so an empty store gives no lines, while a blank line starts with a line feed and still
// counts. With hasKindByte the leading byte stays part of the returned line.
std::vector<std::string> ReadAll(TextStore& store, bool hasKindByte = false) {
    std::vector<std::string> lines;
    std::string line;
    for (const char* at = store.Rewind(); *at != '\0';) {
        at = store.ReadLine(line, hasKindByte);
        lines.push_back(line);
    }
    return lines;
}

TEST(TextStore, NewAndClearedStoresReadAsEmpty) {
    TextStore store;
    EXPECT_EQ(*store.Rewind(), '\0');
    for (int i = 0; i < 100; ++i)
        store.AppendText(std::string(1000, 'x') + "\n");
    ASSERT_GT(store.ChunkCount(), 1);
    store.Clear();
    EXPECT_EQ(store.ChunkCount(), 1);
    EXPECT_EQ(*store.Rewind(), '\0');
    EXPECT_TRUE(ReadAll(store).empty());
}

TEST(TextStore, EmptyAppendAllocatesNothing) {
    TextStore store;
    store.AppendText("");
    EXPECT_EQ(store.ChunkCount(), 1);
    EXPECT_TRUE(store.Empty());
}

// Each piece is 1000 bytes with its line feed. After 32 of them the chunk holds 32000 bytes, and a
// further 1000 would make 33000, so the whole piece goes to a new chunk and the reader still sees
// 33 unbroken lines.
TEST(TextStore, ThirtyThirdThousandByteStringStartsASecondChunk) {
    TextStore store;
    const std::string piece(999, 'a');
    for (int i = 0; i < 32; ++i)
        store.AppendText(piece + "\n");
    EXPECT_EQ(store.ChunkCount(), 1);
    store.AppendText(piece + "\n");
    EXPECT_EQ(store.ChunkCount(), 2);
    EXPECT_EQ(ReadAll(store).size(), 33u);
}

TEST(TextStore, KindByteIsDataWhateverItsValue) {
    TextStore store;
    store.AppendText(std::string("\x0A") + "text\n");
    store.AppendText(std::string("\x01") + "\n");
    const std::vector<std::string> lines = ReadAll(store, true);
    ASSERT_EQ(lines.size(), 2u);
    // The first byte is skipped when the end of the line is looked for. Read without a kind byte,
    // the same text would give an empty line and then "text", so writer and reader have to agree
    // on the flag.
    EXPECT_EQ(lines[0], "\ntext");
    EXPECT_EQ(lines[1], "\x01");
}

TEST(TextStore, EmptyLinesAndChunkEndsEndLines) {
    TextStore store;
    store.AppendText("a\n\nb\n");
    EXPECT_EQ(ReadAll(store), (std::vector<std::string>{"a", "", "b"}));

    // Text and line feed appended apart may straddle a chunk boundary: the reader then sees
    // the text and an empty line. Appending them as one piece never splits them.
    TextStore split;
    // These 32766 bytes leave no room for one more, so the line feed lands at the start of the
    // next chunk and reads as an empty line there.
    split.AppendText(std::string(32766, 'x'));
    split.AppendText("\n");
    EXPECT_EQ(ReadAll(split).size(), 2u);
    TextStore whole;
    whole.AppendText(std::string(32000, 'y'));
    whole.AppendPieces(std::string(766, 'x'), "\n");
    EXPECT_EQ(ReadAll(whole).size(), 2u);
}

TEST(TextStore, LineLongerThanAChunkIsKeptWhole) {
    TextStore store;
    const std::string longLine(100000, 'L');
    store.AppendText("before\n");
    store.AppendPieces(longLine, "\n");
    store.AppendText("after\n");
    EXPECT_EQ(ReadAll(store), (std::vector<std::string>{"before", longLine, "after"}));
}

TEST(TextStore, AppendStore) {
    TextStore empty;
    TextStore target;
    target.AppendText("kept\n");
    target.AppendStore(empty);
    EXPECT_EQ(target.ToString(), "kept\n");

    TextStore big;
    for (int i = 0; i < 100; ++i)
        big.AppendText(std::string(999, 'b') + "\n");
    TextStore into;
    into.AppendStore(big);
    EXPECT_EQ(into.ChunkCount(), big.ChunkCount());
    EXPECT_EQ(into.ToString(), big.ToString());
    EXPECT_EQ(ReadAll(into).size(), 100u);

    TextStore small;
    small.AppendText("one\n");
    target.AppendStore(small);
    EXPECT_EQ(target.ChunkCount(), 1);
    EXPECT_EQ(ReadAll(target), (std::vector<std::string>{"kept", "one"}));
}

TEST(TextStore, SeekAndWalk) {
    TextStore store;
    store.AppendText("one\n\nthree\n");
    store.Rewind();
    const char* second = store.SkipLine(false);
    // Moves the cursor on to "three", so that Seek has to bring it back to the empty line rather
    // than find it already there.
    store.SkipLine(false);
    store.Seek(second);
    std::vector<std::string> rest;
    for (const char* at = store.Cursor(); *at != '\0'; at = store.SkipLine(false))
        rest.emplace_back(store.CurrentLine(false));
    EXPECT_EQ(rest, (std::vector<std::string>{"", "three"}));

    // The walker reads the same lines without the cursor, which stays where it was.
    std::vector<std::string> walked;
    TextStore::LineWalk walk;
    const char* line = nullptr;
    std::size_t length = 0;
    while (store.WalkLine(walk, false, line, length))
        walked.emplace_back(line, length);
    EXPECT_EQ(walked, (std::vector<std::string>{"one", "", "three"}));
    EXPECT_TRUE(store.AtEnd());
}

// Lines walked without the cursor, with where each is stored.
struct Walked {
    std::vector<std::string> lines;
    std::vector<const char*> at;
};
Walked WalkAll(const TextStore& store, bool hasKindByte) {
    Walked walked;
    TextStore::LineWalk walk;
    const char* line = nullptr;
    std::size_t length = 0;
    while (store.WalkLine(walk, hasKindByte, line, length)) {
        walked.lines.emplace_back(line, length);
        walked.at.push_back(line);
    }
    return walked;
}

// Every line gets a line feed, the last one too, so a text with an open last line has to be built
// by hand.
TextStore StoreOf(const std::vector<std::string>& lines) {
    TextStore store;
    for (const std::string& line : lines)
        store.AppendPieces(line, "\n");
    return store;
}

// Replaces lines [first, first + count) of store, found by walking it, by lines.
TextStore::Rewrite Replace(TextStore& store, std::size_t first, std::size_t count,
                           const std::vector<std::string>& lines, bool hasKindByte) {
    // The positions are taken right before the replacement because an earlier one may have moved
    // lines. A start or end past the last line becomes null: a null start appends, and a null end
    // reaches to the end of the text. In a store of two lines, first 2 and count 0 therefore give
    // two nulls.
    const Walked walked = WalkAll(store, hasKindByte);
    const char* from = first < walked.at.size() ? walked.at[first] : nullptr;
    const char* to = first + count < walked.at.size() ? walked.at[first + count] : nullptr;
    return store.ReplaceLines(from, to, StoreOf(lines), hasKindByte);
}

TEST(TextStore, ReplaceLinesRewritesOnlyTheChunksThatHoldThem) {
    // Lines of mixed lengths over many chunks; kind bytes of every value, the line feed
    // among them.
    std::mt19937 random(7);
    std::vector<std::string> model;
    // The kind byte runs from 1 to 255 and leaves out 0, which would end the text early. The rest
    // is letters only, so a line feed can occur in no other place than the kind byte.
    auto makeLine = [&] {
        std::string line(1, static_cast<char>(1 + random() % 255));
        for (std::size_t i = 0, n = random() % 300; i < n; ++i)
            line += static_cast<char>('a' + i % 26);
        return line;
    };
    for (int i = 0; i < 3000; ++i)
        model.push_back(makeLine());
    TextStore store = StoreOf(model);
    ASSERT_GT(store.ChunkCount(), 10);

    for (int round = 0; round < 300; ++round) {
        SCOPED_TRACE(round);
        // The range may start one past the last line, which makes the round a plain insertion at
        // the end; count is then cut to 0.
        const std::size_t first = random() % (model.size() + 1);
        const std::size_t count = std::min<std::size_t>(random() % 40, model.size() - first);
        std::vector<std::string> lines;
        // Every fiftieth round puts in a first line of 40000 bytes, more than a chunk holds,
        // provided the round has lines to insert.
        for (std::size_t i = 0, n = random() % 30; i < n; ++i)
            lines.push_back(round % 50 == 0 && i == 0 ? std::string(40000, 'L') : makeLine());
        // Has to be taken before the replacement: these addresses are later compared with the new
        // ones, but not read through.
        const Walked before = WalkAll(store, true);
        const int chunksBefore = store.ChunkCount();
        const TextStore::Rewrite rewrite = Replace(store, first, count, lines, true);
        model.erase(model.begin() + static_cast<std::ptrdiff_t>(first),
                    model.begin() + static_cast<std::ptrdiff_t>(first + count));
        model.insert(model.begin() + static_cast<std::ptrdiff_t>(first), lines.begin(),
                     lines.end());

        const Walked after = WalkAll(store, true);
        ASSERT_EQ(after.lines, model);
        EXPECT_EQ(store.ChunkCount(), chunksBefore - rewrite.removedChunks + rewrite.addedChunks);
        // Lines outside the rewritten text are where they were.
        const std::size_t headStart = first - rewrite.headLines;
        const std::size_t tailEnd = first + lines.size() + rewrite.tailLines;
        ASSERT_LE(tailEnd, after.at.size());
        for (std::size_t i = 0; i < headStart; ++i)
            ASSERT_EQ(after.at[i], before.at[i]) << i;
        for (std::size_t i = tailEnd; i < after.at.size(); ++i)
            ASSERT_EQ(after.at[i], before.at[i - lines.size() + count]) << i;
    }
    // The cursor reads what the walker reads, and appending goes on from the last line.
    store.AppendPieces("\x05tail", "\n");
    model.push_back("\x05tail");
    EXPECT_EQ(ReadAll(store, true), model);
}

TEST(TextStore, ReplaceLinesAtTheEdges) {
    struct Case {
        const char* name;
        std::vector<std::string> lines;
        std::size_t first, count;
        std::vector<std::string> replacement;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"at the start", {"a", "b"}, 0, 1, {"x", "y"}, {"x", "y", "b"}},
        {"appended at the end", {"a", "b"}, 2, 0, {"x"}, {"a", "b", "x"}},
        {"inserted between", {"a", "b"}, 1, 0, {"x"}, {"a", "x", "b"}},
        {"removed", {"a", "b", "c"}, 1, 1, {}, {"a", "c"}},
        {"all removed", {"a", "b"}, 0, 2, {}, {}},
        {"into an empty store", {}, 0, 0, {"x", ""}, {"x", ""}},
        {"a line longer than a chunk",
         {"a", "b"},
         1,
         1,
         {std::string(70000, 'L')},
         {"a", std::string(70000, 'L')}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TextStore store = StoreOf(c.lines);
        Replace(store, c.first, c.count, c.replacement, false);
        EXPECT_EQ(ReadAll(store), c.expected);
        EXPECT_EQ(store.Empty(), c.expected.empty());
        // Appending afterwards shows that the replacement left a usable end of text, even where it
        // removed every line.
        store.AppendText("more\n");
        std::vector<std::string> more = c.expected;
        more.push_back("more");
        EXPECT_EQ(ReadAll(store), more);
    }

    // A last line without a line feed stays a line of its own when lines follow it.
    TextStore open;
    open.AppendText("a\nno end");
    open.ReplaceLines(nullptr, nullptr, StoreOf({"x"}), false);
    EXPECT_EQ(ReadAll(open), (std::vector<std::string>{"a", "no end", "x"}));
}

TEST(TextStore, AMovedFromStoreIsEmptyAndWritable) {
    TextStore from;
    from.AppendText("kept\n");
    TextStore to(std::move(from));
    EXPECT_EQ(to.ToString(), "kept\n");
    EXPECT_TRUE(from.Empty());
    EXPECT_EQ(*from.Rewind(), '\0');
    from.AppendText("again\n");
    EXPECT_EQ(ReadAll(from), std::vector<std::string>{"again"});
}

// Readers are handed read-only text, whatever the store holds.
static_assert(std::is_same_v<decltype(std::declval<TextStore&>().Rewind()), const char*>);
static_assert(std::is_same_v<decltype(std::declval<const TextStore&>().Cursor()), const char*>);
static_assert(std::is_same_v<decltype(TextStore::LineWalk::at), const char*>);

// A store over a page the process may only read, as a file mapped for a batch run is: any
// write into the page itself ends the test with a fault.
TEST(TextStore, ABorrowedReadOnlyTextIsCopiedBeforeAnyWrite) {
    const std::string text = "1a\n2b\n";
    const auto pageSize = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    struct Case {
        const char* name;
        std::function<void(TextStore&)> write;
        std::string expected;
    };
    // The kind byte and replace cases pass a pointer into the read-only page itself. The store has
    // to carry that position over to its copy, or the change would miss its place or fault.
    const Case cases[] = {
        {"kind byte", [](TextStore& s) { s.SetKindByte(s.Rewind(), '3'); }, "3a\n2b\n"},
        {"append", [](TextStore& s) { s.AppendText("4c\n"); }, text + "4c\n"},
        {"append store", [](TextStore& s) { s.AppendStore(StoreOf({"4c"})); }, text + "4c\n"},
        {"replace", [](TextStore& s) { s.ReplaceLines(s.Rewind(), nullptr, StoreOf({"z"}), true); },
         "z\n"},
        {"clear", [](TextStore& s) { s.Clear(); }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        void* page =
            mmap(nullptr, pageSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        ASSERT_NE(page, MAP_FAILED);
        std::memcpy(page, text.data(), text.size() + 1);
        ASSERT_EQ(mprotect(page, pageSize, PROT_READ), 0);
        {
            // The store lives in a block of its own so that it is gone before the page is
            // unmapped. The shared pointer handed over owns a mere int, so it does not keep the
            // page alive; the test does that itself.
            TextStore store = TextStore::Borrow(static_cast<const char*>(page), text.size(),
                                                std::make_shared<int>(0));
            const std::uint64_t version = store.Version();
            c.write(store);
            EXPECT_EQ(store.ToString(), c.expected);
            EXPECT_NE(store.Version(), version) << "the text moved";
            store.AppendText("5d\n");
            EXPECT_EQ(store.ToString(), c.expected + "5d\n");
        }
        EXPECT_EQ(std::string(static_cast<const char*>(page), text.size()), text);
        munmap(page, pageSize);
    }
}

// The counterpart to the borrowed text: a store that owns its text changes the byte in place, so
// the version stays the same and pointers from an earlier walk can still be read.
TEST(TextStore, AKindByteIsWrittenWhereItIs) {
    TextStore store;
    store.AppendText("1a\n2b\n");
    TextStore::LineWalk walk;
    const char* first = nullptr;
    const char* second = nullptr;
    std::size_t length = 0;
    ASSERT_TRUE(store.WalkLine(walk, true, first, length));
    ASSERT_TRUE(store.WalkLine(walk, true, second, length));
    const std::uint64_t version = store.Version();
    store.SetKindByte(second, '7');
    EXPECT_EQ(store.ToString(), "1a\n7b\n");
    EXPECT_EQ(store.Version(), version) << "pointers into the store stay good";
    EXPECT_EQ(*second, '7');
}

}  // namespace
}  // namespace tolvane
