// Hostile and extreme input, run as a script runs the program: nothing crashes, every failure
// is said on standard error with exit code 127, and no existing output is damaged.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <unistd.h>

#include "support/RunProgram.h"
#include "support/TempDir.h"

namespace tolvane::testing {
namespace {

class Hostile : public ::testing::Test {
protected:
    ProgramResult Run(const std::vector<std::string>& args, const std::string& settings = "") {
        return RunProgram(TOLVANE_BINARY, args,
                          {"TOLVANE_INI=" + dir.Write("TOLVANE.INI", settings), "DISPLAY",
                           "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"});
    }
    TempDir dir;
};

TEST_F(Hostile, AFiftyMebibyteLineIsComparedAndWrittenWhole) {
    const std::string line(50 << 20, 'q');
    const std::string a = dir.Write("a", "head\n" + line + "\ntail\n");
    const std::string b = dir.Write("b", "head\n" + line + "!\ntail\n");
    const ProgramResult r = Run({"-n", "-o", dir.Path("out"), a, b});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, "");
    const std::string out = ReadFile(dir.Path("out"));
    EXPECT_EQ(out.size(), 5 + line.size() + 2 + 5);
    EXPECT_EQ(out.substr(out.size() - 7), "!\ntail\n");
}

TEST_F(Hostile, AMillionLines) {
    std::string text;
    for (int i = 0; i < 1000000; ++i)
        text += "line " + std::to_string(i % 50000) + "\n";
    const std::string a = dir.Write("a", text);
    const std::string b = dir.Write("b", "first\n" + text);
    const ProgramResult r = Run({"-n", "-o", dir.Path("out"), a, b});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(ReadFile(dir.Path("out")), "first\n" + text);
}

TEST_F(Hostile, MixedLineEnds) {
    const std::string a = dir.Write("a", "one\r\ntwo\nthree\rfour\r\n");
    const std::string b = dir.Write("b", "one\ntwo\r\nthree\rfour");
    EXPECT_EQ(Run({"-n", a, b}).exitCode, 0);
    EXPECT_EQ(
        Run({"-n", "-oa", dir.Path("out"), a, dir.Write("c", "one\ntwo\nthree\nfour\n")}).exitCode,
        1);
    // Each line is written with its own end, the CR of a lone CR staying text.
    EXPECT_EQ(ReadFile(dir.Path("out")), "  |one\n  |two\n c|three\rfour\r\n C|three\n C|four\n");
}

TEST_F(Hostile, StreamsWorkInEveryPosition) {
    dir.WriteLines("base", {"a", "b", "c", "d", "e"});
    dir.WriteLines("first", {"a", "B", "c", "d", "e"});
    dir.WriteLines("second", {"a", "b", "c", "D", "e", "f"});
    const ProgramResult reference =
        Run({"-n", dir.Path("base"), dir.Path("first"), dir.Path("second"), "-o", dir.Path("ref")});
    ASSERT_EQ(reference.exitCode, 0);
    const std::string merged = ReadFile(dir.Path("ref"));
    struct Case {
        const char* name;
        std::string command;  // run by bash in the folder; $T is the program
        std::string expected;
    };
    const std::string second = ReadFile(dir.Path("second"));
    const std::vector<Case> cases = {
        {"predecessor from a pipe", "cat base | $T -n /dev/stdin first second -o out", merged},
        {"predecessor from a file on standard input", "$T -n /dev/stdin first second -o out < base",
         merged},
        {"predecessor by process substitution", "$T -n <(cat base) first second -o out", merged},
        {"predecessor as a named FIFO",
         "mkfifo pfifo && { cat base > pfifo & } && $T -n pfifo first second -o out", merged},
        {"first file from a pipe", "cat first | $T -n base /dev/stdin second -o out", merged},
        {"second file as a named FIFO",
         "mkfifo sfifo && { cat second > sfifo & } && $T -n base first sfifo -o out", merged},
        {"all three by process substitution", "$T -n <(cat base) <(cat first) <(cat second) -o out",
         merged},
        {"a comparison of two pipes", "$T -n -o out <(cat first) <(cat second)", second},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(dir.Path("out"));
        const ProgramResult r =
            RunProgram("bash", {"-c", c.command},
                       {"T=" + std::string(TOLVANE_BINARY), "TOLVANE_INI=/nonexistent/x.ini",
                        "DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"},
                       dir.Root().string());
        EXPECT_EQ(r.err, "");
        EXPECT_EQ(ReadFile(dir.Path("out")), c.expected);
        std::filesystem::remove(dir.Path("pfifo"));
        std::filesystem::remove(dir.Path("sfifo"));
    }
}

TEST_F(Hostile, RunningOutOfMemoryIsAFailure) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer needs more memory than the limit allows";
#endif
    // Inputs larger than the data limit: no run can hold them, however lean.
    dir.Write("out", "precious\n");
    const std::string make = "seq 6000000 > a && seq 2 6000001 > b && cp a base && ";
    struct Case {
        const char* name;
        std::string run;
        std::string err;
    };
    const std::vector<Case> cases = {
        {"comparison", "$T -n a b -o out",
         "tolvane: Not enough memory to compare a and b\ntolvane: Diff failed\n"},
        {"merge", "$T -n base a b -o out",
         "tolvane: Not enough memory to merge a and b from base\ntolvane: Merge failed\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ProgramResult r =
            RunProgram("bash", {"-c", make + "ulimit -d 80000 && " + c.run},
                       {"T=" + std::string(TOLVANE_BINARY), "TOLVANE_INI=/nonexistent/x.ini",
                        "DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"},
                       dir.Root().string());
        EXPECT_EQ(r.exitCode, 127);
        EXPECT_EQ(r.err, c.err);
        EXPECT_EQ(ReadFile(dir.Path("out")), "precious\n");
    }
}

TEST_F(Hostile, MalformedSettingsFallBackToDefaults) {
    const std::string garbage =
        std::string("[Diff\nLineWindow=\x01\xff junk\n[Diff]\nLineWindow=-99999999999999999999\n") +
        "WorkHarder\n=true\n[Main]\nTabspace=abc\n[Colors]\nText=zzz\n\xff\xfe[[[\n";
    const std::string a = dir.WriteLines("a", {"x", "y"});
    const std::string b = dir.WriteLines("b", {"x", "z"});
    const ProgramResult r = Run({"-n", a, b}, garbage);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, "");
}

TEST_F(Hostile, ThreeHundredConflictsReadAs126) {
    std::vector<std::string> base, first, second;
    for (int i = 0; i < 300; ++i) {
        base.insert(base.end(), {"keep" + std::to_string(i), "keep-too" + std::to_string(i),
                                 "edit" + std::to_string(i)});
        first.insert(first.end(), {"keep" + std::to_string(i), "keep-too" + std::to_string(i),
                                   "mine" + std::to_string(i)});
        second.insert(second.end(), {"keep" + std::to_string(i), "keep-too" + std::to_string(i),
                                     "theirs" + std::to_string(i)});
    }
    const ProgramResult r = Run({"-n", dir.WriteLines("base", base), dir.WriteLines("first", first),
                                 dir.WriteLines("second", second)});
    EXPECT_EQ(r.exitCode, 126);
}

TEST_F(Hostile, AHundredThousandArguments) {
    const std::string a = dir.WriteLines("a", {"same"});
    std::vector<std::string> args = {"-n"};
    for (int i = 0; i < 100000; ++i)
        args.push_back("-c");
    args.insert(args.end(), {a, a});
    EXPECT_EQ(Run(args).exitCode, 0);
    // Short names, so that the list stays within what one exec may carry.
    const std::vector<std::string> names(100000, "a");
    const ProgramResult tooMany =
        RunProgram(TOLVANE_BINARY, names, {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"},
                   dir.Root().string());
    EXPECT_EQ(tooMany.exitCode, 127);
    EXPECT_EQ(tooMany.err, "tolvane: Too many file names on command line\n");
}

TEST_F(Hostile, OutputThroughAClosedPipeIsAFailure) {
    const std::string a = dir.WriteLines("a", {"1"});
    const std::string b = dir.WriteLines("b", {"2"});
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    ::close(fds[0]);
    const std::string pipePath = "/dev/fd/" + std::to_string(fds[1]);
    const ProgramResult r = Run({"-n", "-oa", pipePath, a, b});
    ::close(fds[1]);
    EXPECT_EQ(r.exitCode, 127);
    EXPECT_EQ(r.err, "tolvane: Unable to write output file " + pipePath + " (Broken pipe)\n");
}

TEST_F(Hostile, AFullFileSystemLeavesTheOldOutputIntact) {
    const std::string small = dir.Path("small");
    std::filesystem::create_directory(small);
    if (::mount("tolvane-test", small.c_str(), "tmpfs", 0, "size=64k") != 0)
        GTEST_SKIP() << "cannot mount a small file system here";
    struct Unmount {
        std::string at;
        ~Unmount() { ::umount(at.c_str()); }
    } unmount{small};
    const std::string out = small + "/out";
    dir.Write("small/out", "precious\n");
    std::vector<std::string> lines;
    for (int i = 0; i < 20000; ++i)
        lines.push_back("a line of the result " + std::to_string(i));
    const ProgramResult r =
        Run({"-n", "-o", out, dir.WriteLines("a", {}), dir.WriteLines("b", lines)});
    EXPECT_EQ(r.exitCode, 127);
    EXPECT_EQ(r.err,
              "tolvane: Unable to write output file " + out + " (No space left on device)\n");
    EXPECT_EQ(ReadFile(out), "precious\n");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(small), {}), 1)
        << "no temporary file left";
}

}  // namespace
}  // namespace tolvane::testing
