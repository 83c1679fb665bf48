// What a comparison or merge keeps of its files' bytes: every line ends as it ended in its file,
// a missing final newline stays missing, a Ctrl-Z is text, byte-order marks and UTF-16 are
// written back, and none of it makes a difference between lines.
#include <gtest/gtest.h>

#include <algorithm>

#include "DocumentFixture.h"

namespace tolvane::testing {
namespace {

class ByteFidelity : public DocumentTest {
protected:
    CTolvaneDoc& DiffBytes(const std::string& a, const std::string& b) {
        EXPECT_TRUE(doc.RunDiff(true, false, false, false, dir.Write("a", a), dir.Write("b", b)));
        return doc;
    }
    CTolvaneDoc& MergeBytes(const std::string& base, const std::string& first,
                            const std::string& second) {
        EXPECT_TRUE(doc.RunMerge(true, false, false, false, dir.Write("base", base),
                                 dir.Write("first", first), dir.Write("second", second)));
        return doc;
    }
};

std::string WithCrLf(const std::string& lf) {
    std::string crlf;
    for (char c : lf) {
        if (c == '\n') crlf += '\r';
        crlf += c;
    }
    return crlf;
}

std::string Utf16(const std::string& ascii, bool bigEndian) {
    std::string out = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (char c : ascii) {
        out += bigEndian ? std::string{'\0', c} : std::string{c, '\0'};
    }
    return out;
}

// Second files of every kind, each against a first file that differs from it.
struct SecondFileCase {
    const char* name;
    std::string first;
    std::string second;
};

const std::vector<SecondFileCase>& SecondFiles() {
    static const std::vector<SecondFileCase> cases = {
        {"CR LF", "one\ntwo\nthree\n", "one\r\nTWO\r\nthree\r\nfour\r\n"},
        {"mixed ends", "a\r\nb\nc\n", "a\nb\r\nX\nc\r\n"},
        {"empty CR LF lines among LF lines", "a\n\r\nb\n", "a\n\r\nb\n\r\nc\n"},
        {"no final newline", "a\nb\nc\n", "a\nB\nc"},
        {"no final newline after a deletion", "a\nb\nc", "a\nb"},
        {"first without final newline", "a\nb", "a\nb\nc\n"},
        {"lone CR at the end", "a\nb\n", "a\nb\r"},
        {"Ctrl-Z in the middle", "a\n\x1A\nb\n", "a\n\x1A\x1A\nb\n\x1A"},
        {"UTF-8 mark", "a\nb\n",
         "\xEF\xBB\xBF"
         "a\nc\n"},
        {"UTF-16LE", "one\ntwo\n", Utf16("one\r\nTWO\r\n", false)},
        {"UTF-16BE without final newline", "one\ntwo\n", Utf16("one\ntwo\nthree", true)},
        {"empty second file", "a\n", ""},
    };
    return cases;
}

TEST_F(ByteFidelity, AnUntouchedComparisonSavesTheSecondFileByteForByte) {
    for (const SecondFileCase& c : SecondFiles()) {
        SCOPED_TRACE(c.name);
        DiffBytes(c.first, c.second);
        EXPECT_EQ(Saved(OutputMode::Plain), c.second);
    }
}

TEST_F(ByteFidelity, AMergeWhereOneSideChangedNothingSavesTheOtherSide) {
    for (const SecondFileCase& c : SecondFiles()) {
        SCOPED_TRACE(c.name);
        MergeBytes(c.first, c.second, c.first);
        EXPECT_EQ(doc.ConflictCount(), 0);
        EXPECT_EQ(Saved(OutputMode::Plain), c.second) << "the first file changed";
        MergeBytes(c.first, c.first, c.second);
        EXPECT_EQ(Saved(OutputMode::Plain), c.second) << "the second file changed";
    }
}

TEST_F(ByteFidelity, AllCrLfInputsGiveTheLfResultsWithCrLfEnds) {
    const std::vector<std::vector<std::string>> comparisons = {
        {"a\nb\nc\nd\n", "a\nB\nc\ne\nf\n"},
        {"x\ny\n", "y\nz\n"},
    };
    const std::vector<std::vector<std::string>> merges = {
        {"a\nb\nc\nd\n", "a\nB\nc\nd\n", "a\nb\nc\nD\nE\n"},
        {"a\nb\nc\n", "a\nX\nc\n", "a\nY\nc\n"},
    };
    const OutputMode modes[] = {OutputMode::Plain, OutputMode::Annotated, OutputMode::Conditional};
    for (const auto& files : comparisons) {
        for (OutputMode mode : modes) {
            SCOPED_TRACE(files[0] + " / " + files[1]);
            DiffBytes(files[0], files[1]);
            const std::string lf = Saved(mode);
            const int differences = doc.DifferenceCount();
            DiffBytes(WithCrLf(files[0]), WithCrLf(files[1]));
            EXPECT_EQ(Saved(mode), WithCrLf(lf));
            EXPECT_EQ(doc.DifferenceCount(), differences);
        }
    }
    for (const auto& files : merges) {
        for (OutputMode mode : modes) {
            SCOPED_TRACE(files[1] + " / " + files[2]);
            MergeBytes(files[0], files[1], files[2]);
            const std::string lf = Saved(mode);
            const int conflicts = doc.ConflictCount();
            MergeBytes(WithCrLf(files[0]), WithCrLf(files[1]), WithCrLf(files[2]));
            EXPECT_EQ(Saved(mode), WithCrLf(lf));
            EXPECT_EQ(doc.ConflictCount(), conflicts);
        }
    }
}

TEST_F(ByteFidelity, LineEndsAndMarksAreNoDifference) {
    struct Case {
        const char* name;
        std::string a;
        std::string b;
    };
    const std::vector<Case> cases = {
        {"CR LF against LF", "a\r\nb\r\n", "a\nb\n"},
        {"missing final newline", "a\nb", "a\nb\n"},
        {"UTF-8 mark against none",
         "\xEF\xBB\xBF"
         "a\nb\n",
         "a\nb\n"},
        {"UTF-16LE against UTF-8", Utf16("a\r\nb\r\n", false), "a\nb\n"},
        {"UTF-16BE against UTF-8", Utf16("a\nb\n", true), "a\nb\n"},
        {"UTF-16 accented against UTF-8", std::string("\xFF\xFE\xE9\0\n\0", 6), "\xC3\xA9\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DiffBytes(c.a, c.b);
        EXPECT_EQ(doc.DifferenceCount(), 0);
        EXPECT_EQ(Saved(OutputMode::Plain), c.b) << "written as the second file is";
        DiffBytes(c.b, c.a);
        EXPECT_EQ(doc.DifferenceCount(), 0);
        EXPECT_EQ(Saved(OutputMode::Plain), c.a);
    }
}

TEST_F(ByteFidelity, LinesWithoutAnEndOfTheirOwnTakeTheOutputs) {
    // The last line of the first file has no end; kept by the user before a line that follows,
    // it takes the end most of the second file's lines have.
    DiffBytes("a\r\nold", "a\r\nnew\r\nmore\r\n");
    doc.ToggleExclusion(1, 1, true);
    EXPECT_EQ(Saved(OutputMode::Plain), "a\r\nold\r\nnew\r\nmore\r\n");
    // Last of what is written, it stays without an end.
    doc.ToggleExclusion(2, 3, true);
    EXPECT_EQ(Saved(OutputMode::Plain), "a\r\nold");
    // Markers take the output's end too.
    EXPECT_EQ(Saved(OutputMode::Conditional),
              "a\r\n#ifndef SYM\r\nold\r\n#else\r\nnew\r\nmore\r\n#endif\r\n");

    // Typed lines have no end of their own.
    DiffBytes("x\r\ny\r\n", "x\r\nz\r\n");
    doc.ReplaceSelection(1, 2, "typed\none\n", true);
    EXPECT_EQ(Saved(OutputMode::Plain), "x\r\ntyped\r\none\r\n");
}

// A line the user brings into the plain output (a choice, an Include/Exclude) from a file whose
// line ends are all of one kind takes the output's end when the file the output stands for is
// all of one kind too; where either file mixes its ends, each line keeps its own; lines left as
// the result was built keep theirs.
TEST_F(ByteFidelity, LinesBroughtInTakeTheOutputsEndWhereBothFilesAreUniform) {
    // On row 1, or UseFirstOnRow2: on the conflict, which begins after the line both changed.
    enum class Act { UseFirst, UseSecond, UseFirstOnRow2, IncludeRow1, Nothing };
    struct Case {
        const char* name;
        std::vector<std::string> files;  // the predecessor first in a merge
        Act act;
        std::string saved;
    };
    const std::vector<Case> cases = {
        {"an LF file's line chosen into a UTF-16 CR LF comparison",
         {"line one\nline two\n", Utf16("line one\r\nline 2\r\n", false)},
         Act::UseFirst,
         Utf16("line one\r\nline two\r\n", false)},
        {"an LF deletion included into a CR LF comparison",
         {"a\nb\nc\n", "a\r\nc\r\n"},
         Act::IncludeRow1,
         "a\r\nb\r\nc\r\n"},
        {"a CR LF line chosen into an LF comparison",
         {"a\r\nold\r\n", "a\nnew\n"},
         Act::UseFirst,
         "a\nold\n"},
        {"the first file mixes its ends: the line keeps its own",
         {"a\r\nold\nz\r\n", "a\r\nnew\r\nz\r\n"},
         Act::UseFirst,
         "a\r\nold\nz\r\n"},
        {"the second file mixes its ends: the line keeps its own",
         {"a\nold\nz\n", "a\r\nnew\r\nz\n"},
         Act::UseFirst,
         "a\r\nold\nz\n"},
        {"a merge: the predecessor's LF line chosen into a CR LF output",
         {"a\nb\nc\n", "a\r\nB\r\nc\r\n", "a\r\nb\r\nc\r\n"},
         Act::UseSecond,
         "a\r\nb\r\nc\r\n"},
        {"a merge: a CR LF side chosen in a conflict of an LF output",
         {"a\r\nb\r\nc\r\n", "a\r\nB1\r\nc\r\n", "a\nB2\nc\n"},
         Act::UseFirstOnRow2,
         "a\nB1\nc\n"},
        {"a merge: an untouched conflict keeps each side's ends",
         {"a\r\nb\r\nc\r\n", "a\r\nB1\r\nc\r\n", "a\nB2\nc\n"},
         Act::Nothing,
         "a\nB1\r\nB2\nc\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.files.size() == 2)
            DiffBytes(c.files[0], c.files[1]);
        else
            MergeBytes(c.files[0], c.files[1], c.files[2]);
        int next = 0, nextLast = 0;
        if (c.act == Act::UseFirst || c.act == Act::UseSecond || c.act == Act::UseFirstOnRow2) {
            const int row = c.act == Act::UseFirstOnRow2 ? 2 : 1;
            const SideChoice choice =
                c.act == Act::UseSecond ? SideChoice::Second : SideChoice::First;
            ASSERT_TRUE(doc.ChooseSides(row, true, choice, next, nextLast));
        }
        if (c.act == Act::IncludeRow1) doc.ToggleExclusion(1, 1, true);
        EXPECT_EQ(Saved(OutputMode::Plain), c.saved);
    }
}

TEST_F(ByteFidelity, CtrlZAndBinaryLikeBytesMergeWhole) {
    // Image-like bytes without NUL: every byte is kept, whatever its value.
    std::string base;
    for (int i = 1; i < 256; ++i)
        base += static_cast<char>(i);
    const std::string first = "\x1A" + base;
    const std::string second = base + "\x1A\x1A tail";
    MergeBytes(base, first, second);
    const std::string merged = Saved(OutputMode::Plain);
    EXPECT_NE(merged.find("\x1A\x1A tail"), std::string::npos);
    EXPECT_GT(merged.size(), base.size());
    // A side that changed nothing: the other side, whole.
    MergeBytes(base, base, second);
    EXPECT_EQ(Saved(OutputMode::Plain), second);
}

TEST_F(ByteFidelity, TheDocumentSaysWhatEachFileIs) {
    MergeBytes("a\nb\n", "a\r\nb\r\n", Utf16("a\nb\n", false));
    EXPECT_EQ(doc.predecessorFormat.LineEndsText(), "LF");
    EXPECT_EQ(doc.firstFormat.LineEndsText(), "CRLF");
    EXPECT_EQ(doc.secondFormat.EncodingText(), "UTF-16LE");
    EXPECT_EQ(doc.DisplayText(0, true), "a");
    EXPECT_EQ(doc.DisplayLineEnd(0, true), LineEnd::CRLF) << "from the first file";
}

}  // namespace
}  // namespace tolvane::testing
