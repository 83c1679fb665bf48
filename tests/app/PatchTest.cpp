// Unified diffs of file pairs in batch runs: applied with GNU patch and git apply they turn the
// first file into the second byte for byte; where the changes leave no choice of lines they
// are GNU diff's own output; and the cases that have no patch fail as they should.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "support/PatchTools.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"

namespace tolvane::testing {
namespace {

// A zone of its own, so that the header's time is written with an offset that is not zero.
const std::vector<std::string> kEnv = {"TOLVANE_INI=/nonexistent/tolvane.ini", "DISPLAY",
                                       "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "TZ=TST-05:30"};

// A pair written as a/x and b/x, compared from the folder holding a/ and b/, as patch -p1 and
// git apply -p1 want the names.
class Patch : public ::testing::Test {
protected:
    // Writes the pair afresh, runs the program from the folder's root and leaves the result in
    // "patch". PatchText, Hunks and ExpectBothToolsRebuild read that file, so they speak of the
    // latest call. Extra options go before -ou.
    ProgramResult Make(const std::string& first, const std::string& second,
                       const std::vector<std::string>& options = {}) {
        std::filesystem::create_directories(dir.Path("a"));
        std::filesystem::create_directories(dir.Path("b"));
        dir.Write("a/x", first);
        dir.Write("b/x", second);
        // Without this, a run that wrote nothing would leave the previous pair's patch to be read
        // as its own.
        std::filesystem::remove(dir.Path("patch"));
        std::vector<std::string> args = {"-n"};
        args.insert(args.end(), options.begin(), options.end());
        args.insert(args.end(), {"-ou", "patch", "a/x", "b/x"});
        return RunProgram(TOLVANE_BINARY, args, kEnv, dir.Root());
    }
    std::string PatchText() const { return ReadFile(dir.Path("patch")); }
    // The patch without its "---" and "+++" lines.
    std::string Hunks() const {
        const std::string text = PatchText();
        // The search includes the newline before the hunk, which belongs to the header, hence the
        // + 1 below. An empty patch has no match and comes back whole, so identical files compare
        // equal to "".
        const std::size_t at = text.find("\n@@ ");
        return at == std::string::npos ? text : text.substr(at + 1);
    }
    // Call after Make with the same pair: the patch is taken from disk, while the texts come from
    // the arguments. Pass noContext when the patch was made with zero context lines.
    void ExpectBothToolsRebuild(const std::string& first, const std::string& second,
                                bool noContext = false) {
        for (const std::string& tool : PatchTools()) {
            SCOPED_TRACE(tool);
            bool applied = false;
            EXPECT_EQ(ApplyPatch(tool, dir.Path("patch"), first, applied, noContext), second);
            EXPECT_TRUE(applied);
        }
    }

    // GoogleTest builds a new fixture for each test, so tests share no files; within one test,
    // each Make overwrites the last pair.
    TempDir dir;
};

enum class Ends { LF, CRLF, Mixed };

struct PairKind {
    const char* name;
    Ends firstEnds;
    Ends secondEnds;
    // An upper bound: the count is drawn from 0 to this number inclusive, so 1 gives an empty file
    // or a single line.
    int lines;        // of the first file, about
    bool firstEnded;  // the first file's last line has an end
    bool secondEnded;
    std::size_t longLine;  // 0, or lines this long
};

// Draws from the generator for Mixed alone, once per line end, so a file's ends can change from
// line to line.
std::string EndOf(Ends ends, std::mt19937& random) {
    switch (ends) {
        case Ends::LF:
            return "\n";
        case Ends::CRLF:
            return "\r\n";
        case Ends::Mixed:
            break;
    }
    return random() % 2 ? "\r\n" : "\n";
}

// Lines from a few texts, so that many repeat and the comparison has choices to make.
std::vector<std::string> RandomTexts(std::mt19937& random, int count, std::size_t longLine) {
    std::vector<std::string> texts;
    for (int i = 0; i < count; ++i) {
        // Four letters by three digits make 12 short texts, a0 to d2, so a file of more than 12
        // short lines must repeat some.
        std::string text =
            std::string(1, static_cast<char>('a' + random() % 4)) + std::to_string(random() % 3);
        // The filler follows the short text, so long lines differ within their first three
        // characters or not at all, and each is longLine + 2 bytes.
        if (longLine > 0) text += std::string(longLine, static_cast<char>('k' + random() % 2));
        texts.push_back(text);
    }
    return texts;
}

// Makes 0 to 7 random edits on its own copy, leaving the caller's texts as they were for the first
// file. With no edits the two files can still differ in their line ends.
std::vector<std::string> Edited(std::mt19937& random, std::vector<std::string> texts,
                                std::size_t longLine) {
    for (int edit = static_cast<int>(random() % 8); edit > 0; --edit) {
        const auto at = static_cast<std::ptrdiff_t>(random() % (texts.size() + 1));
        // The position may be one past the last line, where an insertion is valid but an erase is
        // not. That case goes to the insertion, as does every edit of an empty list.
        if (random() % 2 && at < static_cast<std::ptrdiff_t>(texts.size()))
            texts.erase(texts.begin() + at);
        else
            texts.insert(texts.begin() + at, RandomTexts(random, 1, longLine).front());
    }
    return texts;
}

std::string Bytes(const std::vector<std::string>& texts, Ends ends, bool ended,
                  std::mt19937& random) {
    std::string bytes;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        bytes += texts[i];
        // The last line gets an end only if ended is set: a0 and b1 with LF and ended false give
        // "a0\nb1". No texts give no bytes, whatever ended says.
        if (i + 1 < texts.size() || ended) bytes += EndOf(ends, random);
    }
    return bytes;
}

TEST_F(Patch, RandomPairsRebuildTheSecondFileWithBothTools) {
    if (!HavePatchTools()) GTEST_SKIP() << "patch or git missing";
    const std::vector<PairKind> kinds = {
        {"LF", Ends::LF, Ends::LF, 30, true, true, 0},
        {"CR LF", Ends::CRLF, Ends::CRLF, 30, true, true, 0},
        {"CR LF against LF", Ends::CRLF, Ends::LF, 20, true, true, 0},
        {"mixed", Ends::Mixed, Ends::Mixed, 30, true, true, 0},
        {"no final end on the first", Ends::LF, Ends::LF, 12, false, true, 0},
        {"no final end on the second", Ends::Mixed, Ends::Mixed, 12, true, false, 0},
        {"no final end on either", Ends::CRLF, Ends::Mixed, 12, false, false, 0},
        {"empty or nearly", Ends::LF, Ends::CRLF, 1, true, false, 0},
        {"long lines", Ends::Mixed, Ends::LF, 8, true, true, 70000},
    };
    // Each kind's pairs go round the contexts, none included: hunks without context are placed
    // by their numbers alone.
    const std::vector<std::string> contexts = {"3", "0", "1", "10"};
    // The fixed seed repeats the same sequence in each run. All kinds draw from this one
    // generator, so an added kind or draw changes the pairs that come after it.
    std::mt19937 random(2412);
    for (const PairKind& kind : kinds) {
        for (int pair = 0; pair < 6; ++pair) {
            // Six pairs over four contexts: they get 3, 0, 1, 10, 3, 0 in turn.
            const std::string& context = contexts[pair % contexts.size()];
            SCOPED_TRACE(std::string(kind.name) + " #" + std::to_string(pair) + ", context " +
                         context);
            const auto texts =
                RandomTexts(random, static_cast<int>(random() % (kind.lines + 1)), kind.longLine);
            const std::string first = Bytes(texts, kind.firstEnds, kind.firstEnded, random);
            // Line ends are drawn anew for the second file, so with Mixed even a line that was not
            // edited may need a change in the patch.
            const std::string second = Bytes(Edited(random, texts, kind.longLine), kind.secondEnds,
                                             kind.secondEnded, random);
            const ProgramResult r = Make(first, second, {"--unified=" + context});
            // Both 0 and 1 are accepted, since a pair that differs in line ends alone counts as
            // equal yet has a patch. 127 is the failure code.
            ASSERT_LT(r.exitCode, 127) << r.err;
            // Few edits or very short files can make the two equal; the patch must then be empty,
            // and there is nothing to apply.
            if (first == second) {
                EXPECT_EQ(PatchText(), "");
                continue;
            }
            ExpectBothToolsRebuild(first, second, context == "0");
        }
    }
    SCOPED_TRACE("one side empty");
    // The first pair spells out its type because the loop deduces the element type from it; bare
    // braces alone would give it nothing to deduce from.
    for (const auto& [first, second] :
         {std::pair<std::string, std::string>{"", "a\r\nb"}, {"a\nb\n", ""}}) {
        ASSERT_LT(Make(first, second).exitCode, 127);
        ExpectBothToolsRebuild(first, second);
    }
}

// All lines distinct, so the changes are the only ones there are: every hunk, its numbers and
// how near changes share one must be GNU diff's, for any context.
TEST_F(Patch, WhereTheChangesLeaveNoChoiceItIsGnuDiffsOutput) {
    std::mt19937 random(77);
    for (int pair = 0; pair < 12; ++pair) {
        std::vector<std::string> texts;
        for (int i = 0; i < 40; ++i)
            texts.push_back("line " + std::to_string(i));
        std::vector<std::string> edited;
        // One counter numbers both new and changed lines, so no text added to the second file
        // occurs twice.
        int fresh = 0;
        for (const std::string& text : texts) {
            const unsigned roll = random() % 10;
            if (roll == 0) continue;  // deleted
            if (roll == 1) edited.push_back("new " + std::to_string(fresh++));
            edited.push_back(roll == 2 ? "changed " + std::to_string(fresh++) : text);
        }
        // Pairs 0, 3, 6 and 9 lose the last byte of the second text, while the first stays whole.
        const bool ended = pair % 3 != 0;
        std::string first = JoinLines(texts);
        std::string second = JoinLines(edited);
        if (!ended) second.pop_back();
        for (const char* context : {"0", "1", "3", "10"}) {
            SCOPED_TRACE("pair " + std::to_string(pair) + ", context " + context);
            const ProgramResult r = Make(first, second, {"--unified=" + std::string(context)});
            ASSERT_LT(r.exitCode, 127) << r.err;
            // Must run on the files Make has just written, from the same folder and in the same
            // zone: the whole output is compared, header names and times included.
            const ProgramResult diff =
                RunProgram("diff", {"-U", context, "a/x", "b/x"}, kEnv, dir.Root());
            // diff exits with 1 when it finds differences and 2 on trouble, so this also proves
            // that the pair differs.
            ASSERT_EQ(diff.exitCode, 1);
            EXPECT_EQ(PatchText(), diff.out);
        }
    }
}

// Little-endian with a byte-order mark: each character is followed by a zero byte, so "o" becomes
// 6F 00. This holds for ASCII input alone.
std::string Utf16(const std::string& ascii) {
    std::string out = "\xFF\xFE";
    for (char c : ascii)
        out += std::string{c, '\0'};
    return out;
}

TEST_F(Patch, TheBytesTheComparisonDoesNotSee) {
    struct Case {
        const char* name;
        std::string first;
        std::string second;
        std::vector<std::string> options;
        // Tells whether the comparison saw a difference, not whether the patch is empty: changed
        // line ends or a dropped mark give 0 along with a hunk.
        int exitCode;
        std::string hunks;
        // False where there is nothing to apply, where context lines carry the first file's text
        // and so cannot yield the second's, or where the patch is in another encoding than the
        // files.
        bool rebuilds = true;  // the tools make the second file of the first
    };
    // Kept as a string of its own because a hex escape takes in all hex digits that follow: an "a"
    // written straight after \xBF would become part of it.
    const std::string mark = "\xEF\xBB\xBF";
    // Hunks are given without the header, whose times vary. A count of 1 is left out, so one line
    // against an empty file reads "-1 +0,0". In the -w case, "  b" is the context mark followed by
    // the line's own space.
    const std::vector<Case> cases = {
        {"identical files", "a\nb\n", "a\nb\n", {}, 0, "", false},
        {"a line whose end differs is removed and added",
         "a\nb\nc\n",
         "a\nb\r\nc\n",
         {},
         0,
         "@@ -1,3 +1,3 @@\n a\n-b\n+b\r\n c\n"},
        {"a final newline dropped",
         "a\nb\n",
         "a\nb",
         {},
         0,
         "@@ -1,2 +1,2 @@\n a\n-b\n+b\n\\ No newline at end of file\n"},
        {"both without a final newline, the last line common",
         "a\nb",
         "A\nb",
         {},
         1,
         "@@ -1,2 +1,2 @@\n-a\n+A\n b\n\\ No newline at end of file\n"},
        {"a byte-order mark dropped",
         mark + "a\nb\n",
         "a\nb\n",
         {},
         0,
         "@@ -1,2 +1,2 @@\n-" + mark + "a\n+a\n b\n"},
        {"a file of nothing but a byte-order mark",
         mark,
         "",
         {},
         0,
         "@@ -1 +0,0 @@\n-" + mark + "\n\\ No newline at end of file\n"},
        {"lines equal but for case are context under -c, in the first file's text",
         "A\nb\n",
         "a\nB\nc\n",
         {"-c"},
         1,
         "@@ -1,2 +1,3 @@\n A\n b\n+c\n",
         false},
        {"and under -w",
         "a\n b\n",
         "a \nb\nc\n",
         {"-w"},
         1,
         "@@ -1,2 +1,3 @@\n a\n  b\n+c\n",
         false},
        {"UTF-16 files give their text in UTF-8",
         Utf16("one\ntwo\n"),
         Utf16("one\nTWO\n"),
         {},
         1,
         "@@ -1,2 +1,2 @@\n one\n-two\n+TWO\n",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ProgramResult r = Make(c.first, c.second, c.options);
        EXPECT_EQ(r.exitCode, c.exitCode) << r.err;
        EXPECT_EQ(Hunks(), c.hunks);
        // Exit code and hunks are checked even where the tools are missing; just the rebuilding is
        // left out.
        if (c.rebuilds && HavePatchTools()) ExpectBothToolsRebuild(c.first, c.second);
    }
}

TEST_F(Patch, TheHeaderNamesTheFilesAsGivenWithTheirTimes) {
    Make("a\n", "b\n");
    const std::string text = PatchText();
    const ProgramResult diff = RunProgram("diff", {"-u", "a/x", "b/x"}, kEnv, dir.Root());
    // Cut at the first "@@", each side is its two header lines. They can match because diff reads
    // the same files, with the same modification times.
    EXPECT_EQ(text.substr(0, text.find("@@")), diff.out.substr(0, diff.out.find("@@")));
    EXPECT_NE(text.find("--- a/x\t"), std::string::npos);
    // POSIX zones count westward, so TST-05:30 lies east of Greenwich and prints as +0530. The
    // match runs from the end of the first header line into the second.
    EXPECT_NE(text.find(" +0530\n+++ b/x\t"), std::string::npos);
}

TEST_F(Patch, WhatHasNoPatchFailsAndWritesNothing) {
    const std::string a = dir.Write("one", "a\n");
    // The explicit length keeps all four bytes; without it the string would end at the NUL and
    // hold just "a".
    const std::string nul = dir.Write("nul", std::string("a\0b\n", 4));
    const std::string out = dir.Path("out");
    struct Case {
        const char* name;
        std::vector<std::string> args;
        std::string err;
    };
    const std::vector<Case> cases = {
        {"a merge",
         {"-n", "-ou", out, a, a, a},
         "tolvane: Unified diff output needs two files or two folders, not three\n"},
        {"a file holding NUL",
         {"-n", "--patch", out, a, nul},
         "tolvane: Unable to compare file " + nul +
             ": it holds a NUL byte (binary data?)\ntolvane: Diff failed\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ProgramResult r = RunProgram(TOLVANE_BINARY, c.args, kEnv);
        EXPECT_EQ(r.exitCode, 127);
        EXPECT_EQ(r.err, c.err);
        // Both cases name the same output path, which holds as long as neither creates it.
        EXPECT_FALSE(std::filesystem::exists(out));
    }
}

}  // namespace
}  // namespace tolvane::testing
