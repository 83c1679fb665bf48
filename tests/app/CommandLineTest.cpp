/*
 * Checks command-line handling as plain function calls on lists of tokens, without starting the
 * program. ParseCommandLine fills a CommandLineOptions and answers with an error text, and
 * CheckCommandLine then judges the filled options, asking a callback which files exist; for both,
 * an empty text means success. The first table runs the two in that order and keeps the first
 * error. FindStandingRequests is tested apart because it works on the raw tokens and must answer
 * even for a line that the parser refuses. The remaining tests cover what a single row cannot
 * show: stored switches, reused options, a single file with markers, and repeated options.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace tolvane {
namespace {

// The rows fill this by position, so a new field belongs at the end, with a default that suits the
// existing rows. The defaults are what a line without options leaves behind. Rows that expect an
// error stop after it, since nothing beyond the error is compared for them.
struct LineCase {
    const char* name;
    std::vector<std::string> tokens;
    std::string error;  // "" when the line is accepted
    std::vector<std::string> files = {};
    bool batch = false;
    // std::nullopt means that no output option was given, which differs from an empty name:
    // "--output=" is accepted and must leave "" here.
    std::optional<std::string> output = std::nullopt;
    OutputMode mode = OutputMode::Plain;
    // Given by position too. {false, false, true} is the outcome of "-cwe", where only the c
    // counts and the w and e behind it switch nothing on.
    KeySwitches switches = {};
    // Three lines of context hold unless --unified says otherwise. The number is compared for
    // every accepted line, even one that writes no unified diff: "--unified=5" with three files
    // and no output must still leave 5.
    std::size_t context = 3;
};

// The only names that count as existing files. "out", "x" and "p" are absent although accepted
// rows write to them, so an output file need not exist beforehand. The names that look like
// options are here for the rows in which "--" turns them into file names.
const std::set<std::string> kExisting = {"a", "b", "c", "d", "a\tb", "-c", "--output", "--"};

// Many rows settle which error wins when a line has several. With "a b c d -x" the scan ends at
// the fourth name, so the illegal -x is never reported. A missing file is reported before a
// missing symbol, before the refusal of a unified diff for a merge, and before the demand for
// three files with marker output.
TEST(CommandLine, Table) {
    // Short switches are told by their second letter alone, so "-cwe" is -c. For -o the third
    // letter picks the mode and the rest is ignored: "-oax" is -oa, while "-ox" names no mode and
    // is illegal. Long options must match in full, so "--out=x" is refused. An option that needs
    // an argument takes the next token even if it looks like an option. A context too large for an
    // integer is accepted and cut to 1 << 40, but a marker size above 1000 is an error.
    const std::vector<LineCase> cases = {
        {"batch comparison", {"-n", "a", "b"}, "", {"a", "b"}, true},
        {"batch with no files", {"-n"}, "", {}, true},
        {"batch output only", {"-n", "-o", "out"}, "", {}, true, "out"},
        {"three switches",
         {"-n", "-c", "-w", "-e", "a", "b"},
         "",
         {"a", "b"},
         true,
         std::nullopt,
         OutputMode::Plain,
         {true, true, true}},
        {"letters after c are ignored",
         {"-n", "-cwe", "a", "b"},
         "",
         {"a", "b"},
         true,
         std::nullopt,
         OutputMode::Plain,
         {false, false, true}},
        {"upper-case letter", {"-C", "a", "b"}, "Illegal command line option: -C"},
        {"unknown letter", {"-x", "a", "b"}, "Illegal command line option: -x"},
        {"lone dash", {"-", "a", "b"}, "Illegal command line option: -"},
        {"bad output mode", {"-ox", "out", "a", "b"}, "Illegal command line option: -ox"},
        {"output option last", {"a", "b", "-o"}, "Illegal command line option: -o"},
        {"symbol option last", {"a", "b", "-s"}, "Illegal command line option: -s"},
        {"one file", {"a"}, "Too few file names on command line, at least 2 required"},
        {"fourth file stops the scan",
         {"a", "b", "c", "d", "-x"},
         "Too many file names on command line"},
        {"files exist before the symbol is asked for",
         {"-oi", "out", "a", "missing"},
         "File name (missing) does not exist"},
        {"conditional output needs a symbol",
         {"-oi", "out", "a", "b"},
         "Must specify a symbol for ifdef output"},
        {"an empty symbol is one",
         {"-oi", "out", "-s", "", "a", "b"},
         "",
         {"a", "b"},
         false,
         "out",
         OutputMode::Conditional},
        {"a symbol named before the output",
         {"-s", "", "-oi", "out"},
         "",
         {},
         false,
         "out",
         OutputMode::Conditional},
        {"conditional output with a symbol",
         {"-oi", "out", "-s", "X", "a", "b"},
         "",
         {"a", "b"},
         false,
         "out",
         OutputMode::Conditional},
        {"plain -o keeps the mode",
         {"-oa", "x", "-o", "y", "a", "b"},
         "",
         {"a", "b"},
         false,
         "y",
         OutputMode::Annotated},
        {"letters after the mode are ignored",
         {"-oax", "x", "a", "b"},
         "",
         {"a", "b"},
         false,
         "x",
         OutputMode::Annotated},
        {"the argument is taken whatever it is",
         {"-o", "-n", "a", "b"},
         "",
         {"a", "b"},
         false,
         "-n"},
        {"a tab is part of a name",
         {"a\tb"},
         "Too few file names on command line, at least 2 required"},
        {"a name with a tab exists", {"-n", "a\tb", "c"}, "", {"a\tb", "c"}, true},
        {"missing first file named first", {"gone", "alsogone"}, "File name (gone) does not exist"},
        {"merge", {"-n", "a", "b", "c"}, "", {"a", "b", "c"}, true},
        {"long switches",
         {"--batch", "--ignore-case", "--ignore-outer-space", "--ignore-inner-space", "a", "b"},
         "",
         {"a", "b"},
         true,
         std::nullopt,
         OutputMode::Plain,
         {true, true, true}},
        {"long output with =", {"--output=out", "a", "b"}, "", {"a", "b"}, false, "out"},
        {"long output as the next token",
         {"--output", "out", "a", "b"},
         "",
         {"a", "b"},
         false,
         "out"},
        {"the next token is taken whatever it is",
         {"--output", "-n", "a", "b"},
         "",
         {"a", "b"},
         false,
         "-n"},
        {"an empty argument after =", {"--output=", "a", "b"}, "", {"a", "b"}, false, ""},
        {"long annotated",
         {"--annotated=x", "a", "b"},
         "",
         {"a", "b"},
         false,
         "x",
         OutputMode::Annotated},
        {"long ifdef and symbol",
         {"--ifdef", "x", "--symbol=S", "a", "b"},
         "",
         {"a", "b"},
         false,
         "x",
         OutputMode::Conditional},
        {"long ifdef needs a symbol",
         {"--ifdef=x", "a", "b"},
         "Must specify a symbol for ifdef output"},
        {"long option without its argument",
         {"a", "b", "--output"},
         "Illegal command line option: --output"},
        {"a switch takes no argument",
         {"--batch=yes", "a", "b"},
         "Illegal command line option: --batch=yes"},
        {"unknown long option", {"--ignore", "a", "b"}, "Illegal command line option: --ignore"},
        {"no abbreviations", {"--out=x", "a", "b"}, "Illegal command line option: --out=x"},
        {"-- ends the options", {"-n", "--", "-c", "--output"}, "", {"-c", "--output"}, true},
        {"a second -- is a name", {"--", "--", "a"}, "", {"--", "a"}},
        {"names after -- still count",
         {"a", "--", "b", "c", "d"},
         "Too many file names on command line"},
        {"unified diff", {"-ou", "p", "a", "b"}, "", {"a", "b"}, false, "p", OutputMode::Unified},
        {"unified diff, long form with its context",
         {"--unified", "0", "--patch=p", "a", "b"},
         "",
         {"a", "b"},
         false,
         "p",
         OutputMode::Unified,
         {},
         0},
        {"context beyond any file",
         {"--unified=99999999999999999999999", "-ou", "p", "a", "b"},
         "",
         {"a", "b"},
         false,
         "p",
         OutputMode::Unified,
         {},
         std::size_t{1} << 40},
        {"a plain -o keeps the unified form",
         {"-ou", "x", "-o", "p", "a", "b"},
         "",
         {"a", "b"},
         false,
         "p",
         OutputMode::Unified},
        {"-ou takes its argument whatever it is",
         {"-ou", "-n", "a", "b"},
         "",
         {"a", "b"},
         false,
         "-n",
         OutputMode::Unified},
        {"a merge has no unified diff",
         {"-ou", "p", "a", "b", "c"},
         "Unified diff output needs two files or two folders, not three"},
        {"files exist before the merge is refused",
         {"-ou", "p", "a", "b", "missing"},
         "File name (missing) does not exist"},
        {"a merge without output may set the context",
         {"--unified=5", "a", "b", "c"},
         "",
         {"a", "b", "c"},
         false,
         std::nullopt,
         OutputMode::Plain,
         {},
         5},
        {"context is a count",
         {"--unified=-1", "a", "b"},
         "Illegal command line option: --unified=-1"},
        {"context is not empty",
         {"--unified=", "a", "b"},
         "Illegal command line option: --unified="},
        {"context needs its argument",
         {"a", "b", "--unified"},
         "Illegal command line option: --unified"},
        {"marked output of a merge",
         {"-n", "-om", "out", "a", "b", "c"},
         "",
         {"a", "b", "c"},
         true,
         "out",
         OutputMode::Markers},
        {"long marked output",
         {"--markers=x", "a", "b", "c"},
         "",
         {"a", "b", "c"},
         false,
         "x",
         OutputMode::Markers},
        {"letters after the m are ignored", {"-omx", "x"}, "", {}, false, "x", OutputMode::Markers},
        {"a plain -o keeps the marked mode",
         {"-om", "x", "-o", "y"},
         "",
         {},
         false,
         "y",
         OutputMode::Markers},
        {"a comparison has no conflicts to mark",
         {"-n", "-om", "out", "a", "b"},
         "Must specify three files for marker output"},
        {"the files exist before the markers are looked at",
         {"-om", "out", "a", "missing"},
         "File name (missing) does not exist"},
        {"marked output option last", {"a", "b", "c", "-om"}, "Illegal command line option: -om"},
        {"a fourth label",
         {"--label=1", "--label=2", "--label=3", "--label=4"},
         "Too many labels on command line"},
        {"an unknown conflict style",
         {"--conflict=diff2", "a", "b", "c"},
         "Illegal conflict style: diff2"},
        {"a marker size of 0", {"--marker-size=0"}, "Illegal marker size: 0"},
        {"a marker size too long", {"--marker-size", "1001"}, "Illegal marker size: 1001"},
        {"a marker size that is no number", {"--marker-size=7x"}, "Illegal marker size: 7x"},
        {"a marker size far too long",
         {"--marker-size=99999999999999999999"},
         "Illegal marker size: 99999999999999999999"},
        {"a setting without its argument",
         {"a", "b", "--label"},
         "Illegal command line option: --label"},
    };
    // Stands in for the file system, so the rows depend on no real files or working directory.
    auto exists = [](const std::string& name) { return kExisting.count(name) > 0; };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.name);
        // New for each row, so that nothing one line sets can satisfy the next.
        CommandLineOptions options;
        std::string error = ParseCommandLine(c.tokens, {}, options);
        // Runs only after a successful parse, so a syntax error is never replaced by a complaint
        // about the files. The count is split between the two: too many names already stop the
        // parser, while too few are found here, because a line without names can be legal, as "-n"
        // alone shows.
        if (error.empty()) error = CheckCommandLine(options, exists);
        EXPECT_EQ(error, c.error);
        // Asks for the expected error, not the actual one. A row that should be accepted but fails
        // therefore still has its fields compared, which shows how far the parse came.
        if (!c.error.empty()) continue;
        EXPECT_EQ(options.fileNames, c.files);
        EXPECT_EQ(options.batch, c.batch);
        EXPECT_EQ(options.outputFile, c.output);
        EXPECT_EQ(options.outputMode, c.mode);
        EXPECT_EQ(options.switches.ignoreOuterWhiteSpace, c.switches.ignoreOuterWhiteSpace);
        EXPECT_EQ(options.switches.ignoreEmbeddedWhiteSpace, c.switches.ignoreEmbeddedWhiteSpace);
        EXPECT_EQ(options.switches.ignoreCase, c.switches.ignoreCase);
        EXPECT_EQ(options.unifiedContext, c.context);
    }
}

// The requests must be found in lines that ParseCommandLine refuses: "-x -n a b" is illegal, yet
// it asks for batch. The search still has to know which options take an argument, or it would
// mistake a value for a request. In "-o -n a b" the -n is the name of the output file, so batch
// stays false; "-ox" is no valid option and takes nothing, so a -n after it counts.
TEST(CommandLine, StandingRequestsHoldWhereverTheyStand) {
    using Info = StandingRequests::Info;
    struct Case {
        const char* name;
        std::vector<std::string> tokens;
        bool batch;
        // Holds one answer only, and the first request on the line wins: "--version --help" gives
        // Version. Batch is independent of it, so "-help -n" gives both Usage and batch.
        Info info = Info::None;
    };
    // The short forms go by their second letter, so "-help" is -h, but the long ones must match
    // exactly and "--helpme" asks for nothing. An argument after "=" uses up no further token: in
    // "--output=x -n --help" both later options count, whereas "--output --help" swallows the
    // second. After "--" nothing is a request.
    const std::vector<Case> cases = {
        {"-n last", {"a", "b", "-n"}, true},
        {"-n after an illegal option", {"-x", "-n", "a", "b"}, true},
        {"-n after a fourth name", {"a", "b", "c", "d", "-n"}, true},
        {"-n before an illegal option", {"-n", "-ox", "a"}, true},
        {"chosen by its second letter", {"-nx", "a"}, true},
        {"the argument of -o is no option", {"-o", "-n", "a", "b"}, false},
        {"nor that of -oa, -oi or -s", {"-oa", "-n", "-oi", "-n", "-s", "-n"}, false},
        {"nor that of -oax", {"-oax", "-n"}, false},
        {"nor that of -ou or --unified", {"-ou", "-n", "--unified", "-n"}, false},
        {"-ox takes no argument", {"-ox", "-n"}, true},
        {"an argument option last", {"a", "-o"}, false},
        {"a name that begins with n", {"n", "-c"}, false},
        {"--help", {"a", "--help"}, false, Info::Usage},
        {"-h", {"-h"}, false, Info::Usage},
        {"-h by its second letter", {"-help", "-n"}, true, Info::Usage},
        {"--version", {"-x", "--version", "a"}, false, Info::Version},
        {"the first of the two", {"--version", "--help"}, false, Info::Version},
        {"an output file called --help", {"-o", "--help", "a", "b"}, false},
        {"a symbol called -h", {"-s", "-h", "a", "b"}, false},
        {"other long options are none of these", {"--helpme", "--versions", "--"}, false},
        {"--batch", {"a", "b", "--batch"}, true},
        {"nothing after -- is an option", {"--", "-n", "--help"}, false},
        {"the argument of a long option is no option",
         {"--output", "--help", "--symbol", "-n"},
         false},
        {"nor after =, where the next token stands alone",
         {"--output=x", "-n", "--help"},
         true,
         Info::Usage},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const StandingRequests requests = FindStandingRequests(c.tokens);
        EXPECT_EQ(requests.batch, c.batch);
        EXPECT_EQ(requests.info, c.info);
    }
}

// The second argument holds the switches to start from, and the line can only add to them. The
// first switch is stored but not named on the line, and must survive.
TEST(CommandLine, StoredSwitchesCannotBeSwitchedOff) {
    CommandLineOptions options;
    // -c names a switch that is already on. If the option toggled it instead of setting it,
    // ignoreCase would come out false.
    EXPECT_EQ(ParseCommandLine({"-n", "-c", "a", "b"}, {true, false, true}, options), "");
    EXPECT_TRUE(options.switches.ignoreOuterWhiteSpace);
    EXPECT_FALSE(options.switches.ignoreEmbeddedWhiteSpace);
    EXPECT_TRUE(options.switches.ignoreCase);
}

TEST(CommandLine, MarkerSettings) {
    CommandLineOptions options;
    // Settings repeat in two ways: each --label is added to the list, while a later --conflict
    // replaces the earlier one. An assertion, because the checks below mean nothing if the line
    // was refused.
    ASSERT_EQ(ParseCommandLine({"--label=base", "--label", "", "--conflict", "zdiff3",
                                "--marker-size=012", "--conflict=diff3"},
                               {}, options),
              "");
    // The empty label keeps its place, so a label's position in the list still matches its order
    // on the line.
    EXPECT_EQ(options.labels, (std::vector<std::string>{"base", ""}));
    EXPECT_EQ(options.conflictStyle, ConflictStyle::Diff3);
    // "012" is read as decimal; taken as octal it would be 10.
    EXPECT_EQ(options.markerSize, 12);
    // Parses into the same options on purpose: a second parse must start afresh and not keep the
    // labels, style and size of the first.
    ASSERT_EQ(ParseCommandLine({"-om", "x"}, {}, options), "");
    EXPECT_TRUE(options.labels.empty());
    EXPECT_EQ(options.conflictStyle, std::nullopt);
    EXPECT_EQ(options.markerSize, std::nullopt);
}

// One name is a merge only when the file holds conflict markers; wrong ones say what is wrong.
TEST(CommandLine, OneFileWithConflictMarkers) {
    using Found = MarkedText::Found;
    // Only Malformed brings its own message. A file without markers and one that cannot be read
    // both fall back to the usual complaint about too few names.
    const std::pair<Found, std::string> cases[] = {
        {Found::Markers, ""},
        {Found::None, kTooFewFileNames},
        {Found::Unreadable, kTooFewFileNames},
        {Found::Malformed, "Unclosed conflict marker at line 3 of a"},
    };
    for (const auto& [found, error] : cases) {
        SCOPED_TRACE(error);
        CommandLineOptions options;
        // The parser accepts a single name. Marker output normally demands three files, so the
        // empty error in the first row also shows that one file with markers counts as a merge
        // here.
        ASSERT_EQ(ParseCommandLine({"a", "-om", "out"}, {}, options), "");
        auto marked = std::make_shared<MarkedText>();
        marked->found = found;
        // Set for every row, so the rows other than Malformed prove that the text is ignored
        // unless the markers are wrong.
        marked->problem = "Unclosed conflict marker at line 3 of a";
        // Filled in by hand between the parse and the check, so no file is read.
        options.markedFile = marked;
        // Every file exists here, so a missing file cannot hide the error under test.
        EXPECT_EQ(CheckCommandLine(options, [](const std::string&) { return true; }), error);
    }
}

// The last value wins for the symbol, the output name and the mode. Replacing -oi by -oa changes
// both name and mode, unlike a plain -o, which keeps the mode. The symbol stays although the final
// mode is no longer Conditional.
TEST(CommandLine, RepeatedOptionsOverride) {
    CommandLineOptions options;
    EXPECT_EQ(ParseCommandLine({"-s", "ONE", "-s", "TWO", "-oi", "x", "-oa", "y"}, {}, options),
              "");
    EXPECT_EQ(options.symbol, "TWO");
    EXPECT_EQ(options.outputFile, "y");
    EXPECT_EQ(options.outputMode, OutputMode::Annotated);
}

}  // namespace
}  // namespace tolvane
