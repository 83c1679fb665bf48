// Reading a file with conflict markers as the three versions it stands for: the forms git and
// Tolvane write, their errors, and what reading back a marked output or git's own gives.
#include <gtest/gtest.h>

#include <random>

#include "DocumentFixture.h"
#include "document/ConflictMarkerReader.h"
#include "support/MemoryFile.h"
#include "support/RunProgram.h"

namespace tolvane::testing {
namespace {

// A name of "f" is handed on with the bytes, and the expected problem texts below end in "of f"
// for that reason.
MarkedText Read(const std::string& bytes) {
    LoadedFile file;
    std::string message;
    // EXPECT, not ASSERT, because ASSERT needs a function returning void. After a failed load the
    // reading still goes on, but the test has failed with the loader's message.
    EXPECT_TRUE(file.LoadBytes(bytes, "f", message)) << message;
    return ReadConflictMarkers(file, "f");
}

TEST(MarkerReading, Table) {
    struct Case {
        const char* name;
        std::string file;
        // predecessor, first and second version; all empty when the file has no markers
        std::string versions[3];
        // Zero stands for a file without markers: it makes the loop below expect Found::None and
        // skip the size check.
        int blocks = 1;
        ConflictStyle style = ConflictStyle::Merge;
        // In the order of versions: predecessor, first, second. Merge style writes no predecessor
        // marker, so the first label is empty by default.
        std::vector<std::string> labels = {"", "ours", "theirs"};
        int size = 7;
    };
    using enum ConflictStyle;
    // In the case of size 3, "<<< o" opens the block, so the seven-character "<<<<<<< x" must come
    // out as a line of the first version and "=======" as one of the second. In the label case one
    // blank ends the marker and the rest is the label, so a marker followed by two blanks has the
    // label " ".
    const std::vector<Case> cases = {
        {"merge style: no predecessor lines in a block",
         "a\n<<<<<<< ours\nB1\n=======\nB2\n>>>>>>> theirs\nc\n",
         {"a\nc\n", "a\nB1\nc\n", "a\nB2\nc\n"}},
        {"diff3 style",
         "a\n<<<<<<< ours\nB1\n||||||| base\nb\n=======\nB2\n>>>>>>> theirs\nc\n",
         {"a\nb\nc\n", "a\nB1\nc\n", "a\nB2\nc\n"},
         1,
         Diff3,
         {"base", "ours", "theirs"}},
        {"CR LF, a block at the start and one at the end, no final newline",
         "<<<<<<< ours\r\nA\r\n=======\r\n>>>>>>> theirs\r\nm\r\n<<<<<<< ours\r\n=======\r\nZ"
         "\r\n>>>>>>> theirs",
         {"m\r\n", "A\r\nm\r\n", "m\r\nZ\r\n"},
         2},
        {"adjacent blocks",
         "<<<<<<< ours\n1\n=======\n2\n>>>>>>> theirs\n<<<<<<< ours\n3\n=======\n4\n>>>>>>> "
         "theirs\n",
         {"", "1\n3\n", "2\n4\n"},
         2},
        {"any marker size; markers of other sizes are text",
         "<<< o\n<<<<<<< x\n|||\np\n===\n=======\n>>> t\n",
         {"p\n", "<<<<<<< x\n", "=======\n"},
         1,
         Diff3,
         {"", "o", "t"},
         3},
        {"a separator line outside a block is text",
         "=======\n<<<<<<<\nx\n=======\n>>>>>>>\n",
         {"=======\n", "=======\nx\n", "=======\n"},
         1,
         Merge,
         {"", "", ""}},
        {"labels keep their blanks",
         "<<<<<<< my file \n=======\n>>>>>>>  \n",
         {"", "", ""},
         1,
         Merge,
         {"", "my file ", " "}},
        {"no markers", "a\n<<<<<<<<\n< b\n", {}, 0, Merge, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const MarkedText read = Read(c.file);
        EXPECT_EQ(read.found, c.blocks ? MarkedText::Found::Markers : MarkedText::Found::None)
            << read.problem;
        // Without markers all three versions stay empty: the text of the file is not copied into
        // them.
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(read.versions[k], c.versions[k]) << "version " << k;
        EXPECT_EQ(read.blocks, c.blocks);
        EXPECT_EQ(read.markers.style, c.style);
        EXPECT_EQ(read.markers.labels, c.labels);
        if (c.blocks) {
            EXPECT_EQ(read.markers.size, c.size);
        }
    }
}

TEST(MarkerReading, WrongMarkersNameTheLine) {
    const std::pair<std::string, std::string> cases[] = {
        {"a\n<<<<<<< ours\nb\n", "Unclosed conflict marker at line 2 of f"},
        {"<<<<<<< ours\nb\n=======\nc\n", "Unclosed conflict marker at line 1 of f"},
        {"<<<<<<< ours\n<<<<<<< again\n=======\n>>>>>>> theirs\n",
         "Misplaced conflict marker at line 2 of f"},
        {"x\n>>>>>>> theirs\n<<<<<<< ours\n=======\n>>>>>>> theirs\n",
         "Misplaced conflict marker at line 2 of f"},
        {"<<<<<<< ours\n>>>>>>> theirs\n=======\n", "Misplaced conflict marker at line 2 of f"},
        {"<<<<<<< ours\n=======\n||||||| base\n>>>>>>> theirs\n",
         "Misplaced conflict marker at line 3 of f"},
        {"<<<<<<< ours\n=======\n=======\n>>>>>>> theirs\n",
         "Misplaced conflict marker at line 3 of f"},
    };
    for (const auto& [file, problem] : cases) {
        SCOPED_TRACE(file);
        const MarkedText read = Read(file);
        EXPECT_EQ(read.found, MarkedText::Found::Malformed);
        EXPECT_EQ(read.problem, problem);
        // An error must leave no partial text behind: the first case would otherwise give "a" and
        // "b" here.
        EXPECT_EQ(read.versions[1], "");
    }
}

class MarkerReadBack : public DocumentTest {
protected:
    // A merge written in the three marked styles, then as saved after Use First and after Use
    // Second on every conflict.
    struct Outputs {
        // Indexed by the value of ConflictStyle, so the three styles must keep the values 0 to 2.
        std::string marked[3];
        std::string firsts, seconds;
        int conflicts = 0;
    };
    Outputs Merged(const Lines& base, const Lines& first, const Lines& second) {
        // A new document for each merge, so that no style or choice carries over from the one
        // before.
        CTolvaneDoc merged(host, DocumentSettings{});
        EXPECT_TRUE(merged.RunMerge(true, false, false, false, dir.WriteLines("b", base),
                                    dir.WriteLines("x", first), dir.WriteLines("y", second)));
        Outputs out;
        out.conflicts = merged.ConflictCount();
        // The marked outputs must be written before any choice is made: a resolved conflict is
        // written as its chosen lines, without markers.
        for (const ConflictStyle style :
             {ConflictStyle::Merge, ConflictStyle::Diff3, ConflictStyle::ZDiff3}) {
            merged.markers.style = style;
            out.marked[static_cast<int>(style)] = Written(merged, OutputMode::Markers);
        }
        // Conflict marks outlast a choice, so the second pass finds the same conflicts and turns
        // them from First to Second without an undo.
        for (const SideChoice choice : {SideChoice::First, SideChoice::Second}) {
            int next = 0, nextLast = 0;
            // Exclusions are shown, so the rows a choice excludes keep their place in the count
            // during the walk.
            for (int row = 0; row < merged.DisplayLineCount(true); ++row) {
                // Only conflicts are chosen. A change made by one side alone must stay as merged,
                // since the marked output has it outside the blocks and so in both versions.
                if (HasConflictMark(merged.DisplayAttribute(row, true)))
                    merged.ChooseSides(row, true, choice, next, nextLast);
            }
            (choice == SideChoice::First ? out.firsts : out.seconds) =
                Written(merged, OutputMode::Plain);
        }
        return out;
    }
    std::string Written(CTolvaneDoc& from, OutputMode mode) {
        EXPECT_TRUE(from.WriteOutput(memory.Path(), mode, ""));
        return memory.Take();
    }

    MemoryFile memory;
};

// What -om writes reads back as the versions it was written from: the first (second) version
// is what Use First (Use Second) on every conflict saves, and each block stands once.
TEST_F(MarkerReadBack, MarkedOutputsReadBackAsTheirVersions) {
    // The fixed seed repeats the same cases on each run, so a failure can be reproduced.
    std::mt19937 random(5150u);
    int blocks = 0;
    for (int k = 0; k < 150; ++k) {
        const Lines base = RandomLines(random, static_cast<int>(random() % 16));
        // Two rounds of up to five edits each, on a base of at most 15 lines, make the sides
        // collide often.
        const Lines first = RandomlyEdited(random, RandomlyEdited(random, base));
        const Lines second = RandomlyEdited(random, RandomlyEdited(random, base));
        SCOPED_TRACE(::testing::PrintToString(base) + " to " + ::testing::PrintToString(first) +
                     " and " + ::testing::PrintToString(second));
        const Outputs out = Merged(base, first, second);
        for (const std::string& marked : out.marked) {
            const MarkedText read = Read(marked);
            // The random lines are a short text and a digit, such as "a0" or "}2", so none can
            // look like a marker. The versions are then empty and can't be compared with the saved
            // files.
            if (out.conflicts == 0) {
                EXPECT_EQ(read.found, MarkedText::Found::None);
                continue;
            }
            EXPECT_EQ(read.found, MarkedText::Found::Markers) << read.problem;
            EXPECT_EQ(read.blocks, out.conflicts);
            // The predecessor is not compared, because merge style leaves its lines out of the
            // blocks.
            EXPECT_EQ(read.versions[1], out.firsts);
            EXPECT_EQ(read.versions[2], out.seconds);
        }
        blocks += out.conflicts;
    }
    // Guards against a run that passes because hardly any merge had a conflict. Each conflict
    // counts once here, not once per style.
    EXPECT_GT(blocks, 20);
}

// git's own merge-file output, in merge and diff3 style: its blocks are git's conflict count,
// and the first (second) version is what git gives when told to take ours (theirs).
TEST_F(MarkerReadBack, GitsOwnOutputReadsBack) {
    if (RunProgram("git", {"--version"}).exitCode != 0) GTEST_SKIP() << "git missing";
    std::mt19937 random(808u);
    int blocks = 0;
    for (int k = 0; k < 50; ++k) {
        const Lines base = RandomLines(random, static_cast<int>(random() % 16));
        const std::string b = dir.WriteLines("b", base);
        const std::string x =
            dir.WriteLines("x", RandomlyEdited(random, RandomlyEdited(random, base)));
        const std::string y =
            dir.WriteLines("y", RandomlyEdited(random, RandomlyEdited(random, base)));
        SCOPED_TRACE(ReadFile(b) + "to\n" + ReadFile(x) + "and\n" + ReadFile(y));
        // With -p git prints the result instead of overwriting x, which the later calls read
        // again. The labels go in the order of the files: ours, base, theirs.
        auto git = [&](const std::string& option) {
            return RunProgram("git", {"merge-file", "-p", option, "-L", "ours", "-L", "base", "-L",
                                      "theirs", x, b, y});
        };
        // These options settle only the conflicts; clean changes from both sides remain, as they
        // do in the versions read back.
        const std::string ours = git("--ours").out;
        const std::string theirs = git("--theirs").out;
        for (const char* style : {"-q", "--diff3"}) {  // -q: merge style, quietly
            const ProgramResult merged = git(style);
            const MarkedText read = Read(merged.out);
            // The exit code of merge-file is its number of conflicts, so 0 is a clean merge
            // without markers. Git caps the number at 127, far above what files of at most 25
            // lines can reach.
            if (merged.exitCode == 0) {
                EXPECT_EQ(read.found, MarkedText::Found::None);
                continue;
            }
            EXPECT_EQ(read.found, MarkedText::Found::Markers) << read.problem;
            EXPECT_EQ(read.blocks, merged.exitCode);
            EXPECT_EQ(read.versions[1], ours);
            EXPECT_EQ(read.versions[2], theirs);
            // The predecessor's label is left out, since only the diff3 run writes it.
            EXPECT_EQ(read.markers.labels[1], "ours");
            EXPECT_EQ(read.markers.labels[2], "theirs");
            blocks += read.blocks;
        }
    }
    // Blocks are added once per style, so a conflict found in both runs counts twice.
    EXPECT_GT(blocks, 10);
}

}  // namespace
}  // namespace tolvane::testing
