/*
 * Checks how a stored result is turned into plain, annotated and conditional text, and how that
 * text reaches the disk. The results come from a real comparison through Diff or are put together
 * line by line with Build, which allows attribute sequences chosen by hand. The later tests call
 * WriteOutput directly and look at the target file, the reported message and the modified flag,
 * after success as well as after failure.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>

#include "DocumentFixture.h"
#include "document/OutputFile.h"
#include "document/ResultLine.h"
#include "support/ResultAttributes.h"

namespace tolvane::testing {
namespace {

using namespace attrparts;

using Output = DocumentTest;

// Builds a result from attributes and texts, as the merge builder would.
void Build(CTolvaneDoc& doc, const std::vector<StoredLine>& lines) {
    // Starting a new result drops the lines of the one before, so a test can call Build repeatedly
    // on the same doc.
    doc.StartResult();
    for (const StoredLine& line : lines)
        doc.AppendResultLine(line.attribute, line.text);
}

TEST_F(Output, ThreeFormsOfAComparison) {
    Diff({"a", "old", "b", "gone", "c"}, {"a", "new", "b", "c", "added"});
    EXPECT_EQ(Saved(OutputMode::Plain), "a\nnew\nb\nc\nadded\n");
    EXPECT_EQ(Saved(OutputMode::Annotated),
              "  |a\n c|old\n C|new\n  |b\n -|gone\n  |c\n +|added\n");
    EXPECT_EQ(Saved(OutputMode::Conditional),
              "a\n#ifndef SYM\nold\n#else\nnew\n#endif\nb\n#ifndef SYM\ngone\n#endif\nc\n"
              "#ifdef SYM\nadded\n#endif\n");
}

TEST_F(Output, IncludingTheOldVersionChangesThePlainText) {
    Diff({"a", "old", "b"}, {"a", "new", "b"});
    // Flips the marks of both halves of the change: old becomes included and new excluded. Plain
    // output follows the marks, while annotated output shows both lines either way.
    doc.ToggleExclusion(1, 2, true);
    EXPECT_EQ(Saved(OutputMode::Plain), "a\nold\nb\n");
    EXPECT_EQ(Saved(OutputMode::Annotated), "  |a\n c|old\n C|new\n  |b\n");
}

TEST_F(Output, ConditionalRunsOfAMergeResult) {
    struct Case {
        const char* name;
        std::vector<StoredLine> lines;
        std::string expected;
    };
    // The kind of a line picks its branch, not its side: old text goes under #ifndef, new or
    // edited text under #ifdef. A block has at most one #else, so in the first row f1 opens it, s1
    // takes the #else, and f2 must close it and open another. A block still open after the last
    // line is closed too.
    const std::vector<Case> cases = {
        {"first, second and first side without a common line between",
         {{Attribute(Common), "c"},
          {Attribute(Deleted, First, kExcluded), "f1"},
          {Attribute(Added, Second), "s1"},
          {Attribute(ChangeFrom, First, kExcluded), "f2"},
          {Attribute(Common), "c2"}},
         "c\n#ifndef X\nf1\n#else\ns1\n#endif\n#ifndef X\nf2\n#endif\nc2\n"},
        {"second, first, second side",
         {{Attribute(Added, First), "s1"},
          {Attribute(Deleted, Both, kExcluded), "f1"},
          {Attribute(Edited), "e"}},
         "#ifdef X\ns1\n#else\nf1\n#endif\n#ifdef X\ne\n#endif\n"},
        {"ends inside a block",
         {{Attribute(Common), "c"}, {Attribute(Deleted, Second, kExcluded), "d"}},
         "c\n#ifndef X\nd\n#endif\n"},
        {"only common lines", {{Attribute(Common), "c"}}, "c\n"},
        {"empty result", {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Build(doc, c.lines);
        EXPECT_EQ(Saved(OutputMode::Conditional, "X"), c.expected);
    }
}

TEST_F(Output, AnnotatedMergeSymbolsAndEmptySymbol) {
    Build(doc, {{Attribute(Added, First), "mine"},
                {Attribute(Added, Second), "theirs"},
                {Attribute(Added, Both), "both"},
                {Attribute(ChangeFrom, Both, kExcluded), "old"},
                {Attribute(ChangeTo, Second, kConflict), "mark"}});
    // Lines from both sides get = in the first column. The conflict mark on the last line leaves
    // no trace in its symbols.
    EXPECT_EQ(Saved(OutputMode::Annotated), "<+|mine\n>+|theirs\n=+|both\n=c|old\n>C|mark\n");
    Build(doc, {{Attribute(Added), "x"}});
    EXPECT_EQ(Saved(OutputMode::Conditional, ""), "#ifdef \nx\n#endif\n");
}

TEST_F(Output, LongLinesAndEmptyResultsAreWrittenExactly) {
    const std::string longLine(200000, 'w');
    Diff({"a", longLine}, {"a", longLine, ""});
    EXPECT_EQ(Saved(OutputMode::Plain), "a\n" + longLine + "\n\n");
    Diff({}, {});
    EXPECT_EQ(Saved(OutputMode::Plain), "");
}

TEST_F(Output, SuccessfulWriteClearsTheModifiedFlagAndKeepsPermissions) {
    Diff({"a"}, {"b"});
    // The target exists beforehand with mode 0640, which differs from the 0644 a new file gets
    // under the common umask 022, so lost permissions would show.
    const std::string path = dir.Write("out", "old contents\n");
    ::chmod(path.c_str(), 0640);
    doc.SetModifiedFlag();
    EXPECT_TRUE(doc.WriteOutput(path, OutputMode::Plain, ""));
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(ReadFile(path), "b\n");
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640u);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Root()), {}), 3)
        << "no temporary file may be left behind";
}

TEST_F(Output, WritingThroughASymbolicLinkReplacesItsTarget) {
    Diff({"a"}, {"b"});
    const std::string target = dir.Write("target", "old\n");
    const std::string link = dir.Path("link");
    std::filesystem::create_symlink(target, link);
    EXPECT_TRUE(doc.WriteOutput(link, OutputMode::Plain, ""));
    // Renaming a finished file over the link's own path would replace the link, so both the link
    // and its target are checked.
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(ReadFile(target), "b\n");
}

TEST_F(Output, FailuresAreReportedAndLeaveTheOldFileAndTheFlag) {
    Diff({"a"}, {"b"});
    doc.SetModifiedFlag();
    const std::string missingFolder = dir.Path("no/such/folder/out");
    EXPECT_FALSE(doc.WriteOutput(missingFolder, OutputMode::Plain, ""));
    EXPECT_EQ(host.messages.back(),
              "Unable to open output file " + missingFolder + " (No such file or directory)");
    // On Linux /dev/full can be opened but fails writes with ENOSPC, which reaches the write error
    // rather than the open error above.
    EXPECT_FALSE(doc.WriteOutput("/dev/full", OutputMode::Plain, ""));
    EXPECT_EQ(host.messages.back(),
              "Unable to write output file /dev/full (No space left on device)");
    EXPECT_TRUE(doc.IsModified());
}

TEST_F(Output, AFileThatCannotBeWrittenInFullKeepsItsOldContents) {
    // A file-size limit makes the disk "full" part-way through the write.
    std::vector<std::string> lines;
    for (int i = 0; i < 20000; ++i)
        lines.push_back("line " + std::to_string(i));
    // Must run before the limit is set, since its own input file is far larger than 4096 bytes.
    Diff({}, lines);
    const std::string path = dir.Write("out", "precious\n");
    // By default SIGXFSZ ends the process. When it is ignored, the write past the limit fails with
    // an error instead.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit saved{};
    ::getrlimit(RLIMIT_FSIZE, &saved);
    rlimit small = saved;
    // Lowers the soft limit alone; with the hard limit unchanged, the process may raise it again.
    // The limit is restored before the checks because it holds for the whole process.
    small.rlim_cur = 4096;
    ::setrlimit(RLIMIT_FSIZE, &small);
    const bool wrote = doc.WriteOutput(path, OutputMode::Plain, "");
    ::setrlimit(RLIMIT_FSIZE, &saved);
    EXPECT_FALSE(wrote);
    EXPECT_EQ(ReadFile(path), "precious\n");
    EXPECT_EQ(host.messages.back().rfind("Unable to write output file " + path + " (", 0), 0u);
    // The two compared files and the old output make 3, so the failed attempt left no partial file
    // behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Root()), {}), 3);
}

}  // namespace
}  // namespace tolvane::testing
