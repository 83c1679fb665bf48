#include "engine/TextStore.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tolvane {
namespace {

std::vector<std::string> ReadAll(TextStore& store, bool hasKindByte = false) {
    std::vector<std::string> lines;
    std::string line;
    for (char* at = store.Rewind(); *at != '\0';) {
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
    char* second = store.SkipLine(false);
    store.SkipLine(false);
    store.Seek(second);
    std::vector<std::string> rest;
    for (char* at = store.Cursor(); *at != '\0'; at = store.SkipLine(false))
        rest.emplace_back(store.CurrentLine(false));
    EXPECT_EQ(rest, (std::vector<std::string>{"", "three"}));

    // The walker reads the same lines without the cursor, which stays where it was.
    std::vector<std::string> walked;
    TextStore::LineWalk walk;
    char* line = nullptr;
    std::size_t length = 0;
    while (store.WalkLine(walk, false, line, length))
        walked.emplace_back(line, length);
    EXPECT_EQ(walked, (std::vector<std::string>{"one", "", "three"}));
    EXPECT_TRUE(store.AtEnd());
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

}  // namespace
}  // namespace tolvane
