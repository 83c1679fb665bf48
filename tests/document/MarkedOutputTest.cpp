// The marked output: a merge with its unresolved conflicts between git's conflict markers, in
// the three styles, and what holds for any merge written so.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "DocumentFixture.h"
#include "document/MarkedOutputWriter.h"
#include "document/OutputFile.h"
#include "support/MemoryFile.h"
#include "support/ResultAttributes.h"

namespace tolvane::testing {
namespace {

using namespace attrparts;

class MarkedOutput : public DocumentTest {
protected:
    bool RunMerge(CTolvaneDoc& into, const std::string& base, const std::string& first,
                  const std::string& second) {
        return into.RunMerge(true, false, false, false, dir.Write("base", base),
                             dir.Write("first", first), dir.Write("second", second));
    }
    std::string Written(CTolvaneDoc& from, OutputMode mode) {
        EXPECT_TRUE(from.WriteOutput(memory.Path(), mode, ""));
        return memory.Take();
    }
    std::string Marked(CTolvaneDoc& from, ConflictStyle style) {
        from.markers.style = style;
        return Written(from, OutputMode::Markers);
    }

    MemoryFile memory;
};

TEST_F(MarkedOutput, Table) {
    struct Case {
        const char* name;
        ConflictStyle style;
        std::string base, first, second;
        std::string expected;
        int conflicts = 1;
        int size = 7;
        std::vector<std::string> labels = {"base", "ours", "theirs"};
    };
    using enum ConflictStyle;
    const std::string a = "a\nb\nc\n", x = "a\nB1\nc\n", y = "a\nB2\nc\n";
    const std::string sharedX = "a\nX\nB1\nY\nc\n", sharedY = "a\nX\nB2\nY\nc\n";
    const std::vector<Case> cases = {
        {"merge style", Merge, a, x, y, "a\n<<<<<<< ours\nB1\n=======\nB2\n>>>>>>> theirs\nc\n"},
        {"diff3 shows the predecessor's lines", Diff3, a, x, y,
         "a\n<<<<<<< ours\nB1\n||||||| base\nb\n=======\nB2\n>>>>>>> theirs\nc\n"},
        {"diff3 keeps the lines both sides begin with", Diff3, a, sharedX, sharedY,
         "a\n<<<<<<< ours\nX\nB1\nY\n||||||| base\nb\n=======\nX\nB2\nY\n>>>>>>> theirs\nc\n"},
        {"zdiff3 moves shared lines out at both ends", ZDiff3, a, sharedX, sharedY,
         "a\nX\n<<<<<<< ours\nB1\n||||||| base\nb\n=======\nB2\n>>>>>>> theirs\nY\nc\n"},
        {"merge style leaves what both begin with before the block", Merge, a, sharedX, sharedY,
         "a\nX\n<<<<<<< ours\nB1\nY\n=======\nB2\nY\n>>>>>>> theirs\nc\n"},
        {"size and empty labels",
         Diff3,
         a,
         x,
         y,
         "a\n<<<\nB1\n|||\nb\n===\nB2\n>>>\nc\n",
         1,
         3,
         {"", "", ""}},
        {"a file without a label is named as it was given",
         Merge,
         a,
         x,
         y,
         "a\n<<<<<<< ours\nB1\n=======\nB2\n>>>>>>> SECOND\nc\n",
         1,
         7,
         {"base", "ours"}},
        {"CR LF files: markers end as the lines do", Diff3, "a\r\nb\r\nc\r\n", "a\r\nB1\r\nc\r\n",
         "a\r\nB2\r\nc\r\n",
         "a\r\n<<<<<<< ours\r\nB1\r\n||||||| base\r\nb\r\n=======\r\nB2\r\n>>>>>>> "
         "theirs\r\nc\r\n"},
        {"a block at the start", Merge, "a\nb\n", "A1\nb\n", "A2\nb\n",
         "<<<<<<< ours\nA1\n=======\nA2\n>>>>>>> theirs\nb\n"},
        {"a block at the end of files without a final newline", Diff3, "a\nb", "a\nB1", "a\nB2",
         "a\n<<<<<<< ours\nB1\n||||||| base\nb\n=======\nB2\n>>>>>>> theirs\n"},
        {"an empty side", Merge, "a\nc\n", "a\nn\nc\n", "a\nn\nm\nc\n",
         "a\nn\n<<<<<<< ours\n=======\nm\n>>>>>>> theirs\nc\n"},
        {"identical insertions: a conflict with nothing in it", Merge, "a\nc\n", "a\nn\nc\n",
         "a\nn\nc\n", "a\nn\n<<<<<<< ours\n=======\n>>>>>>> theirs\nc\n"},
        // The plain output drops "3", which the first file kept and the second changed.
        {"a side keeps the lines the other side changed", Diff3, "1\n2\n3\n4\n", "1\nX\n3\n4\n",
         "1\nY\n4\n", "1\n<<<<<<< ours\nX\n3\n||||||| base\n2\n3\n=======\nY\n>>>>>>> theirs\n4\n"},
        {"two blocks and a clean change between", Merge, "a\nb\nc\nd\ne\n", "A1\nb\nC\nd\nE1\n",
         "A2\nb\nc\nd\nE2\n",
         "<<<<<<< ours\nA1\n=======\nA2\n>>>>>>> theirs\nb\nC\nd\n<<<<<<< ours\nE1\n=======\nE2\n"
         ">>>>>>> theirs\n",
         2},
        {"no conflict: the plain output", Diff3, a, x, a, x, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CTolvaneDoc merged(host, DocumentSettings{});
        ASSERT_TRUE(RunMerge(merged, c.base, c.first, c.second));
        merged.secondName = "SECOND";
        merged.markers.size = c.size;
        merged.markers.labels = c.labels;
        EXPECT_EQ(Marked(merged, c.style), c.expected);
        EXPECT_EQ(merged.ConflictCount(), c.conflicts);
    }
}

// Conflicts settled in the window are written as their included lines; the others keep their
// markers.
TEST_F(MarkedOutput, ResolvedConflictsAreWrittenAsChosen) {
    ASSERT_TRUE(RunMerge(doc, "a\nb\nc\nd\ne\n", "a\nB1\nc\nD1\ne\n", "a\nB2\nc\nD2\ne\n"));
    doc.markers.labels = {"base", "ours", "theirs"};
    int next = 0, nextLast = 0;
    // Rows: a, b (both removed), B1, B2, c, d, D1, D2, e.
    ASSERT_TRUE(doc.ChooseSides(3, true, SideChoice::Second, next, nextLast));
    EXPECT_EQ(Marked(doc, ConflictStyle::Merge),
              "a\nB2\nc\n<<<<<<< ours\nD1\n=======\nD2\n>>>>>>> theirs\ne\n");
    ASSERT_TRUE(doc.ChooseSides(next, true, SideChoice::Both, next, nextLast));
    EXPECT_EQ(Marked(doc, ConflictStyle::Merge), "a\nB2\nc\nD1\nD2\ne\n");
    EXPECT_EQ(doc.UnresolvedCount(), 0);
}

// Regions given by hand: adjacent ones, empty ones at either end, a settled one, and lines outside
// written as the plain output.
TEST(MarkedOutputWriter, AdjacentAndEmptyBlocks) {
    TextStore lines;
    const std::pair<std::uint8_t, const char*> stored[] = {
        {Attribute(Added, First, kConflict), "f1"},
        {Attribute(Added, Second, kConflict), "s1"},
        {Attribute(Deleted, First, kConflict | kExcluded), "p2"},
        {Attribute(Added, Second, kConflict), "s2"},
        {Attribute(Common), "c"},
        {Attribute(Deleted, Second, kExcluded), "gone"},
    };
    for (const auto& [attribute, text] : stored)
        StoreResultLine(lines, attribute, text, LineEnd::LF);
    // The last but one is settled: written as the plain output writes it.
    const ConflictRegions::Region regions[] = {
        {0, 0, false}, {0, 2, false}, {2, 4, false}, {4, 6, true}, {6, 6, false}};
    const ConflictMarkers markers{ConflictStyle::Diff3, 2, {"p", "f", "s"}};
    TempDir dir;
    OutputFile out;
    ASSERT_TRUE(out.Open(dir.Path("out")));
    ASSERT_TRUE(WriteMarkedLines(lines, regions, markers, out));
    ASSERT_TRUE(out.Commit());
    EXPECT_EQ(ReadFile(dir.Path("out")),
              "<< f\n|| p\n==\n>> s\n"
              "<< f\nf1\n|| p\n==\ns1\n>> s\n"
              "<< f\n|| p\np2\n==\np2\ns2\n>> s\n"
              "c\n"
              "<< f\n|| p\n==\n>> s\n");
}

// A marked output read the simple way: its lines outside the blocks and, for each block, the
// three sections.
struct ReadBack {
    struct Block {
        Lines first, predecessor, second;
    };
    Lines outside;  // in order, with kBlockHere where each block stands
    std::vector<Block> blocks;
    bool wellFormed = true;

    static constexpr const char* kBlockHere = "\x01block";

    explicit ReadBack(const std::string& text) {
        enum { Outside, First, Predecessor, Second } at = Outside;
        std::size_t start = 0;
        while (start < text.size()) {
            const std::size_t end = text.find('\n', start);
            const std::string line = text.substr(start, end - start);
            start = end + 1;
            if (line.rfind("<<<<<<< ", 0) == 0) {
                wellFormed = wellFormed && at == Outside;
                blocks.emplace_back();
                outside.push_back(kBlockHere);
                at = First;
            } else if (line.rfind("||||||| ", 0) == 0 && at == First) {
                at = Predecessor;
            } else if (line == "=======" && at != Outside) {
                at = Second;
            } else if (line.rfind(">>>>>>> ", 0) == 0) {
                wellFormed = wellFormed && at == Second;
                at = Outside;
            } else if (at == Outside) {
                outside.push_back(line);
            } else {
                Block& b = blocks.back();
                (at == First         ? b.first
                 : at == Predecessor ? b.predecessor
                                     : b.second)
                    .push_back(line);
            }
        }
        wellFormed = wellFormed && at == Outside;
    }

    // The lines outside with each block's side in its place.
    Lines Version(Lines Block::*side) const {
        Lines version;
        std::size_t k = 0;
        for (const std::string& line : outside) {
            if (line != kBlockHere) {
                version.push_back(line);
                continue;
            }
            const Lines& lines = blocks[k++].*side;
            version.insert(version.end(), lines.begin(), lines.end());
        }
        return version;
    }
};

bool IsRunOf(const Lines& part, const Lines& file) {
    return part.empty() ||
           std::search(file.begin(), file.end(), part.begin(), part.end()) != file.end();
}

Lines LinesOf(const std::string& text) {
    return ReadBack(text).outside;
}

// Random merges in every style. The marked output has one block per conflict; taking every
// block's first (second) side gives what Use First (Use Second) on every conflict saves; each
// side is a run of consecutive lines of its file; no line of the plain output is missing; and
// the styles differ only in how they show the same versions. The outputs are written to a file
// in memory: a file on disk is made safe at every save, which costs more than the merges.
TEST_F(MarkedOutput, NothingLostOnRandomMerges) {
    std::mt19937 random(2111u);
    int blocks = 0;
    for (int k = 0; k < 200; ++k) {
        const Lines base = RandomLines(random, static_cast<int>(random() % 30));
        const Lines first = RandomlyEdited(random, base);
        const Lines second = RandomlyEdited(random, base);
        SCOPED_TRACE(::testing::PrintToString(base) + " to " + ::testing::PrintToString(first) +
                     " and " + ::testing::PrintToString(second));
        const std::string b = JoinLines(base), x = JoinLines(first), y = JoinLines(second);
        ASSERT_TRUE(RunMerge(doc, b, x, y));
        doc.markers.labels = {"base", "ours", "theirs"};
        const Lines plain = LinesOf(Written(doc, OutputMode::Plain));
        std::vector<ReadBack> styles;
        for (const ConflictStyle style :
             {ConflictStyle::Merge, ConflictStyle::Diff3, ConflictStyle::ZDiff3})
            styles.emplace_back(Marked(doc, style));
        Lines chosen[2];
        for (const SideChoice choice : {SideChoice::First, SideChoice::Second}) {
            int next = 0, nextLast = 0;
            for (int row = 0; row < doc.DisplayLineCount(true); ++row) {
                if (HasConflictMark(doc.DisplayAttribute(row, true)))
                    doc.ChooseSides(row, true, choice, next, nextLast);
            }
            chosen[choice == SideChoice::Second] = LinesOf(Written(doc, OutputMode::Plain));
        }
        for (const ConflictStyle style :
             {ConflictStyle::Merge, ConflictStyle::Diff3, ConflictStyle::ZDiff3}) {
            SCOPED_TRACE(std::string(ConflictStyleName(style)));
            const ReadBack& marked = styles[static_cast<std::size_t>(style)];
            ASSERT_TRUE(marked.wellFormed);
            EXPECT_EQ(static_cast<int>(marked.blocks.size()), doc.ConflictCount());
            EXPECT_EQ(marked.Version(&ReadBack::Block::first), chosen[0]);
            EXPECT_EQ(marked.Version(&ReadBack::Block::second), chosen[1]);
            for (const ReadBack::Block& block : marked.blocks) {
                EXPECT_TRUE(IsRunOf(block.first, first));
                EXPECT_TRUE(IsRunOf(block.second, second));
                EXPECT_TRUE(IsRunOf(block.predecessor, base));
                if (style == ConflictStyle::Merge) {
                    EXPECT_TRUE(block.predecessor.empty());
                }
            }
            Lines all = marked.Version(&ReadBack::Block::first);
            const Lines seconds = marked.Version(&ReadBack::Block::second);
            all.insert(all.end(), seconds.begin(), seconds.end());
            for (const std::string& line : plain)
                EXPECT_NE(std::find(all.begin(), all.end(), line), all.end()) << line;
        }
        blocks += doc.ConflictCount();
    }
    EXPECT_GT(blocks, 15) << "the merges should conflict often";
}

}  // namespace
}  // namespace tolvane::testing
