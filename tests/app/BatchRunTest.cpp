// The program run as a script runs it: exit codes, what appears on standard error, and what is
// written, for good and bad input.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "support/RunProgram.h"
#include "support/TempDir.h"

namespace tolvane::testing {
namespace {

// GoogleTest builds a new fixture object for each test, so each has its own dir, and names such as
// "a" and "out" can be used again from test to test. Tests write their inputs through dir, run the
// real program as a child process and compare exit code, streams and files.
class Batch : public ::testing::Test {
protected:
    // Run as a script without a display: command-line errors then go to standard error.
    ProgramResult Run(const std::vector<std::string>& args, const std::string& settings = "") {
        // The settings file is written anew at every call, so settings given to one run do not
        // carry over to the next. With the default argument the program reads an empty file, and
        // not the settings of whoever runs the tests.
        return RunProgram(TOLVANE_BINARY, args,
                          {"TOLVANE_INI=" + dir.Write("TOLVANE.INI", settings), "DISPLAY",
                           "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"});
    }
    // Lines 0..n-1 named prefix + number.
    static std::vector<std::string> Numbered(const std::string& prefix, int n) {
        std::vector<std::string> lines;
        // Numbered("a", 3) gives a0, a1, a2: the number in a line is also its index, which lets a
        // test replace a line by position.
        for (int i = 0; i < n; ++i)
            lines.push_back(prefix + std::to_string(i));
        return lines;
    }

    TempDir dir;
};

TEST_F(Batch, ExitCodeIsTheNumberOfDifferences) {
    const std::string a = dir.WriteLines("a", {"1", "2", "3"});
    const std::string same = dir.WriteLines("same", {"1", "2", "3"});
    const std::string one = dir.WriteLines("one", {"1", "x", "y", "3"});
    std::vector<std::string> many;
    // Odd lines are all "common" and even lines are unique. Changing the 150 even ones below
    // leaves an unchanged line between neighbours, so they stay 150 separate blocks and do not run
    // together into one.
    for (int i = 0; i < 300; ++i)
        many.push_back(i % 2 ? "common" : "other" + std::to_string(i));
    std::vector<std::string> manyChanged = many;
    for (int i = 0; i < 300; i += 2)
        manyChanged[i] = "changed" + std::to_string(i);
    struct Case {
        const char* name;
        std::vector<std::string> args;
        int exitCode;
    };
    // The code counts blocks, not lines: "2" against "x", "y" is one. The cap of 126 keeps a large
    // count apart from 127, which the failing runs in these tests exit with.
    const std::vector<Case> cases = {
        {"identical", {"-n", a, same}, 0},
        {"one block", {"-n", a, one}, 1},
        {"no files", {"-n"}, 0},
        {"150 differences are capped",
         {"-n", dir.WriteLines("m", many), dir.WriteLines("mc", manyChanged)},
         126},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ProgramResult r = Run(c.args);
        EXPECT_EQ(r.exitCode, c.exitCode);
        EXPECT_EQ(r.err, "") << "nothing on standard error on success";
        EXPECT_EQ(r.out, "");
    }
}

TEST_F(Batch, OutputForms) {
    const std::string a = dir.WriteLines("a", {"1", "2", "3"});
    const std::string b = dir.WriteLines("b", {"1", "x", "3", "4"});
    struct Case {
        std::vector<std::string> options;
        std::string expected;
    };
    // In the annotated form c and C mark the two sides of a change, and + a line that only the
    // second file has. The last case gives two output options: the later -o replaces the file name
    // but keeps the form that -oa chose.
    const std::vector<Case> cases = {
        {{"-o"}, "1\nx\n3\n4\n"},
        {{"-oa"}, "  |1\n c|2\n C|x\n  |3\n +|4\n"},
        {{"-s", "NEW", "-oi"}, "1\n#ifndef NEW\n2\n#else\nx\n#endif\n3\n#ifdef NEW\n4\n#endif\n"},
        {{"-oa", "ignored", "-o"}, "  |1\n c|2\n C|x\n  |3\n +|4\n"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {"-n"};
        args.insert(args.end(), c.options.begin(), c.options.end());
        const std::string out = dir.Path("out");
        // Every options list ends with an output option still lacking its file name, so out has to
        // come directly after it and before the two inputs.
        args.insert(args.end(), {out, a, b});
        const ProgramResult r = Run(args);
        // The form of the output has no effect on the code: "2" against "x" is one block and the
        // added "4" the other.
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_EQ(ReadFile(out), c.expected);
    }
    // With an output file but no inputs the run succeeds and still makes the file.
    const ProgramResult empty = Run({"-n", "-o", dir.Path("empty")});
    EXPECT_EQ(empty.exitCode, 0);
    // Checked apart from the content, to tell an empty file from a missing one.
    EXPECT_TRUE(std::filesystem::exists(dir.Path("empty")));
    EXPECT_EQ(ReadFile(dir.Path("empty")), "");
}

TEST_F(Batch, OutputToStandardOutputFollowsTheStream) {
    const std::string a = dir.WriteLines("a", {"1"});
    const std::string b = dir.WriteLines("b", {"2"});
    const ProgramResult r = Run({"-n", "-oa", "/dev/stdout", a, b});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.out, " c|1\n C|2\n");
}

TEST_F(Batch, AnOutputFileThatIsAlsoAnInputGetsTheResult) {
    const std::string a = dir.WriteLines("a", {"1", "2"});
    const std::string b = dir.WriteLines("b", {"2", "3"});
    // The exit code shows that a was read before it was overwritten: "1" removed and "3" added are
    // two blocks, whereas an emptied a would leave one insertion and exit with 1. The written text
    // is the same either way.
    EXPECT_EQ(Run({"-n", "-o", a, a, b}).exitCode, 2);
    EXPECT_EQ(ReadFile(a), "2\n3\n");
}

TEST_F(Batch, CommandLineErrors) {
    const std::string a = dir.WriteLines("a", {"1"});
    const std::string b = dir.WriteLines("b", {"2"});
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    // Options are case-sensitive: -C is refused here, while -c is accepted in
    // StoredSettingsTakeEffect. Where a line has two faults, the expected message fixes which is
    // told: the surplus file names come before the -x that follows them, and the missing symbol
    // comes before the missing display.
    const std::vector<Case> cases = {
        {{"-C", a, b}, "Illegal command line option: -C"},
        {{"-x", a, b}, "Illegal command line option: -x"},
        {{"-", a, b}, "Illegal command line option: -"},
        {{"-ox", "out", a, b}, "Illegal command line option: -ox"},
        {{a, b, "-o"}, "Illegal command line option: -o"},
        {{a}, "Too few file names on command line, at least 2 required"},
        {{a, b, a, b, "-x"}, "Too many file names on command line"},
        {{"-n", a, dir.Path("nope")}, "File name (" + dir.Path("nope") + ") does not exist"},
        {{"-oi", dir.Path("out"), a, b}, "Must specify a symbol for ifdef output"},
        {{"-n", "-oi", dir.Path("out"), a, b}, "Must specify a symbol for ifdef output"},
        {{a, b}, "no display to open a window on; use -n for a batch run"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        const ProgramResult r = Run(c.args);
        EXPECT_EQ(r.exitCode, 127);
        // Compared whole, so a second message after the first would fail the test too.
        EXPECT_EQ(r.err, "tolvane: " + c.message + "\n");
        // The -oi cases name this file as their output; a refused command line must not create it.
        EXPECT_FALSE(std::filesystem::exists(dir.Path("out")));
    }
}

// One file with conflict markers is the merge it holds: the exit code is its number of blocks,
// and it can be written again in another form, also when it comes through a pipe. Written, it
// is merged anew: a block with one side empty is that side's insertion, and no conflict.
TEST_F(Batch, AFileWithConflictMarkers) {
    const std::string marked =
        dir.Write("marked",
                  "a\n<<<<<<< ours\nB1\n=======\nB2\n>>>>>>> theirs\nc\n<<<<<<< ours\nD\n=======\n"
                  ">>>>>>> theirs\n");
    // The second block counts although one of its sides is empty.
    EXPECT_EQ(Run({"-n", marked}).exitCode, 2);
    // The redirection needs a shell, so sh starts the program, and the environment that Run would
    // set is passed here again.
    const ProgramResult piped =
        RunProgram("sh",
                   {"-c", std::string(TOLVANE_BINARY) +
                              " -n /dev/stdin --conflict=diff3 "
                              "--label=base -om /dev/stdout < " +
                              marked},
                   {"TOLVANE_INI=/nonexistent", "DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"});
    EXPECT_EQ(piped.exitCode, 2) << piped.err;
    // The input holds no base text, so the diff3 form shows an empty base section under the given
    // label. "D" against nothing is written without markers, yet still counts towards the exit
    // code of 2.
    EXPECT_EQ(piped.out, "a\n<<<<<<< ours\nB1\n||||||| base\n=======\nB2\n>>>>>>> theirs\nc\nD\n");
    // A message ending in a blank is completed with the file's name in the loop below. The last
    // file shows that eight signs are no marker: it counts as an ordinary file, and one ordinary
    // file is too few.
    const struct {
        std::string file;
        std::string message;
    } wrong[] = {
        {"a\n<<<<<<< ours\nb\n", "Unclosed conflict marker at line 2 of "},
        {"a\n>>>>>>> theirs\n<<<<<<< ours\n=======\n>>>>>>> theirs\n",
         "Misplaced conflict marker at line 2 of "},
        {"a\n<<<<<<<< not seven\n", "Too few file names on command line, at least 2 required"},
    };
    for (const auto& [file, message] : wrong) {
        SCOPED_TRACE(message);
        const std::string name = dir.Write("wrong", file);
        const ProgramResult r = Run({"-n", name});
        EXPECT_EQ(r.exitCode, 127);
        EXPECT_EQ(r.err, "tolvane: " + message + (message.back() == ' ' ? name : "") + "\n");
    }
}

TEST_F(Batch, BadInputFailsWith127AndLeavesTheOutputAlone) {
    const std::string a = dir.WriteLines("a", {"1"});
    // The length is given because a string made from the bare literal would end at the NUL. The
    // four bytes are x, NUL, y and the line end.
    const std::string nul = dir.Write("nul", std::string("x\0y\n", 4));
    const std::string folder = dir.Path("folder");
    std::filesystem::create_directory(folder);
    struct Case {
        const char* name;
        std::vector<std::string> inputs;
        std::string output;
        std::string err;
    };
    const std::string out = dir.Path("out");
    // The first two cases fail on their inputs, the last two on their output. Those compare a with
    // itself, so that nothing but the output can go wrong: one file cannot be opened, and
    // /dev/full opens but refuses every write for lack of space.
    const std::vector<Case> cases = {
        {"a directory",
         {a, folder},
         out,
         "tolvane: Unable to compare folder " + folder + " with file " + a +
             ": name folders only, or files only\n"},
        {"a NUL byte",
         {nul, a},
         out,
         "tolvane: Unable to compare file " + nul +
             ": it holds a NUL byte (binary data?)\ntolvane: Diff failed\n"},
        {"a missing output folder",
         {a, a},
         dir.Path("none/out"),
         "tolvane: Unable to open output file " + dir.Path("none/out") +
             " (No such file or directory)\n"},
        {"a full device",
         {a, a},
         "/dev/full",
         "tolvane: Unable to write output file /dev/full (No space left on device)\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Written again for each case, so that damage done by one case cannot show up in the next.
        dir.Write("out", "precious\n");
        std::vector<std::string> args = {"-n", "-o", c.output};
        args.insert(args.end(), c.inputs.begin(), c.inputs.end());
        const ProgramResult r = Run(args);
        EXPECT_EQ(r.exitCode, 127);
        EXPECT_EQ(r.err, c.err);
        EXPECT_EQ(ReadFile(out), "precious\n");
    }
}

TEST_F(Batch, PermissionProblemsAsAnOrdinaryUser) {
    // Run as an unprivileged user where we are root, since root may read and write anything.
    std::vector<std::string> prefix;
    // The directory was made by root here, so it is opened to everyone; otherwise user 65534 could
    // be kept from the files in it. An ordinary user needs no prefix, and the program is then
    // started directly.
    if (::geteuid() == 0) {
        if (::system("command -v setpriv >/dev/null 2>&1") != 0) GTEST_SKIP() << "setpriv missing";
        prefix = {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"};
        std::filesystem::permissions(dir.Root(), std::filesystem::perms::all);
    }
    const std::string a = dir.WriteLines("a", {"1"});
    const std::string secret = dir.WriteLines("secret", {"2"});
    ::chmod(secret.c_str(), 0);
    // Mode 0555 on the folder forbids making files in it, while 0666 on the file lets its content
    // be replaced. The file has to be written before the folder is locked, or an ordinary user
    // could not create it.
    const std::string locked = dir.Path("locked");
    std::filesystem::create_directory(locked);
    const std::string kept = locked + "/out";
    dir.Write("locked/out", "precious\n");
    ::chmod(kept.c_str(), 0666);
    ::chmod(locked.c_str(), 0555);
    ::chmod(a.c_str(), 0644);

    // Run takes no prefix, so these runs call RunProgram themselves with a settings path that does
    // not exist.
    const std::vector<std::string> env = {"TOLVANE_INI=/nonexistent/x.ini", "DISPLAY",
                                          "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"};
    ProgramResult r = RunProgram(TOLVANE_BINARY, {"-n", a, secret}, env, "", prefix);
    EXPECT_EQ(r.exitCode, 127);
    EXPECT_EQ(r.err, "tolvane: Unable to open file " + secret +
                         " (Permission denied)\ntolvane: Diff failed\n");

    // A file the user may write is written, as ">" writes it, in place when no file can be
    // made beside it.
    r = RunProgram(TOLVANE_BINARY, {"-n", "-o", kept, a, a}, env, "", prefix);
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.err, "");
    // EXPECT and not ASSERT, so that a failure still reaches the chmod below, which makes the
    // folder writable again and lets its file be deleted.
    EXPECT_EQ(ReadFile(kept), "1\n");
    ::chmod(locked.c_str(), 0755);
}

TEST_F(Batch, TheProgramLinksNoWindowLibrary) {
    // The window is a program of its own, started only when a window is wanted.
    const ProgramResult r = RunProgram("ldd", {TOLVANE_BINARY});
    // Stops here on failure, since the listing of a failed ldd would say nothing about the
    // libraries.
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // Proves that ldd really listed libraries; an empty listing would pass the check for Qt below.
    EXPECT_NE(r.out.find("libc.so"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("libQt"), std::string::npos) << r.out;
}

TEST_F(Batch, AWindowedRunWithoutTheWindowProgramSaysWhereItComesFrom) {
    // The program alone, as the batch package installs it.
    const std::string lone = dir.Path("tolvane");
    // The copy stands in a directory without a window program beside it, whatever lies beside the
    // built one.
    std::filesystem::copy_file(TOLVANE_BINARY, lone);
    const std::string a = dir.WriteLines("a", {"1"});
    const std::string b = dir.WriteLines("b", {"2"});
    // DISPLAY is set so that the run gets past the "no display" error, tested in
    // CommandLineErrors, and on to looking for the window program.
    const std::vector<std::string> display = {"TOLVANE_INI=/nonexistent/x.ini", "DISPLAY=:9876",
                                              "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"};
    ProgramResult r = RunProgram(lone, {a, b}, display);
    EXPECT_EQ(r.exitCode, 127);
    EXPECT_EQ(r.err,
              "tolvane: the window program is not installed: install the tolvane-gui package, or "
              "use -n for a batch run\n");
    EXPECT_EQ(RunProgram(lone, {"-n", a, b}, display).exitCode, 1) << "batch runs need no window";

    // One that is there but cannot be started is named with the reason.
    const std::string window = dir.Write("tolvane-window", "");
    // The file just written beside the copy is found but has no execute permission. The expected
    // message holds its full path, which shows that the program looks in its own folder.
    r = RunProgram(lone, {a, b}, display);
    EXPECT_EQ(r.exitCode, 127);
    EXPECT_EQ(r.err,
              "tolvane: cannot start the window program " + window + " (Permission denied)\n");
}

TEST_F(Batch, StoredSettingsTakeEffect) {
    const std::string upper = dir.WriteLines("upper", {"Hello"});
    const std::string lower = dir.WriteLines("lower", {"hello"});
    // The run with empty settings comes first to show that case counts by default; without it the
    // two zeros below would prove nothing about the setting or -c.
    EXPECT_EQ(Run({"-n", upper, lower}).exitCode, 1);
    EXPECT_EQ(Run({"-n", upper, lower}, "[Diff]\nIgnoreCase=true\n").exitCode, 0);
    EXPECT_EQ(Run({"-n", "-c", upper, lower}).exitCode, 0);

    const std::string ab = dir.WriteLines("ab", {"A", "B"});
    const std::string abb = dir.WriteLines("abb", {"A", "B", "B"});
    const std::string out = dir.Path("out");
    Run({"-n", "-oa", out, ab, abb});
    // Both results are one insertion, but they pair the single "B" differently: by default with
    // the first "B" of abb, with WorkHarder with the last.
    EXPECT_EQ(ReadFile(out), "  |A\n  |B\n +|B\n");
    Run({"-n", "-oa", out, ab, abb}, "[Diff]\nWorkHarder=yes\n");
    EXPECT_EQ(ReadFile(out), "  |A\n +|B\n  |B\n");

    // A line moved 150 places is common only when the line window reaches it.
    std::vector<std::string> first = Numbered("a", 300);
    std::vector<std::string> second = Numbered("b", 300);
    // The prefixes a and b keep all other lines different, so "moved", at index 0 and index 150,
    // is the one line the files can share.
    first[0] = second[150] = "moved";
    const std::string f = dir.WriteLines("f", first);
    const std::string s = dir.WriteLines("s", second);
    // A window of 100 does not reach it, and the whole files are one block. With 200 it matches:
    // the 150 lines before it in the second file are one block, the differing lines after it
    // another.
    EXPECT_EQ(Run({"-n", f, s}, "[Diff]\nLineWindow=100\n").exitCode, 1);
    EXPECT_EQ(Run({"-n", f, s}, "[Diff]\nLineWindow=200\n").exitCode, 2);
}

TEST_F(Batch, LineEndsAndCtrlZInputs) {
    const std::string lf = dir.Write("lf", "one\ntwo\nthree");
    const std::string crlf = dir.Write("crlf", "one\r\ntwo\r\nthree\r\n");
    // The escape \x1A ends at the t, which is no hexadecimal digit. The Ctrl-Z line follows three
    // lines equal to those of crlf, so it is the one block expected below.
    const std::string ctrlZ = dir.Write("ctrlz", "one\r\ntwo\r\nthree\r\n\x1Atrailing junk\n");
    const std::string cr = dir.Write("cr", "one\rtwo\n");
    const std::string empty = dir.Write("empty", "");
    // The missing line end after "three" in lf makes no difference either.
    EXPECT_EQ(Run({"-n", lf, crlf}).exitCode, 0) << "line ends make no difference";
    EXPECT_EQ(Run({"-n", crlf, ctrlZ}).exitCode, 1) << "a Ctrl-Z is text, not the end";
    EXPECT_EQ(Run({"-n", "-oa", dir.Path("out"), cr, empty}).exitCode, 1);
    // A carriage return without a line feed does not end a line: "one\rtwo" is written as one
    // removed line with the byte kept.
    EXPECT_EQ(ReadFile(dir.Path("out")), " -|one\rtwo\n");
    // The lines differ in their very last character, after 100000 equal ones, so a limit on line
    // length in reading, comparing or writing would show as a wrong exit code or a shortened
    // output.
    const std::string longLine(100000, 'x');
    const std::string l1 = dir.WriteLines("l1", {"a", longLine, "b"});
    const std::string l2 = dir.WriteLines("l2", {"a", longLine + "y", "b"});
    EXPECT_EQ(Run({"-n", "-o", dir.Path("out"), l1, l2}).exitCode, 1);
    EXPECT_EQ(ReadFile(dir.Path("out")), "a\n" + longLine + "y\nb\n");
}

}  // namespace
}  // namespace tolvane::testing
