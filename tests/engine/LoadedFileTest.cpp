/*
 * Checks how bytes become lines, line ends and a format, and that the ways of bringing them in
 * agree: from memory, in blocks, from a pipe and through a mapping. LinesOf and EndsOf give the
 * text and the end found at the same index, and the tests hold them against tables or against a
 * second load. Where the store itself is compared, it must give back the original bytes, CRs and
 * marks included. Refused input must leave no store behind. The last tests change a file on disk
 * after loading it, which a mapping sees and a read copy does not.
 */
#include "engine/LoadedFile.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "support/TempDir.h"

namespace tolvane {
namespace {

// The text comes without its line end, so files that differ only in their ends give equal lists
// here; EndsOf tells them apart.
std::vector<std::string> LinesOf(const LoadedFile& file) {
    std::vector<std::string> lines;
    for (std::uint32_t i = 0; i < file.LineCount(); ++i)
        lines.emplace_back(file.Line(i));
    return lines;
}

std::vector<LineEnd> EndsOf(const LoadedFile& file) {
    std::vector<LineEnd> ends;
    for (std::uint32_t i = 0; i < file.LineCount(); ++i)
        ends.push_back(file.EndOf(i));
    return ends;
}

constexpr LineEnd LF = LineEnd::LF;
constexpr LineEnd CRLF = LineEnd::CRLF;
constexpr LineEnd None = LineEnd::None;

struct LoadingCase {
    const char* name;
    std::string bytes;
    std::vector<std::string> lines;
    std::vector<LineEnd> ends;
    TextEncoding encoding = TextEncoding::Bytes;
};

TEST(LoadedFile, LinesKeepTheirEnds) {
    // Literals are split after \x1A where the next letter is a hex digit, since the escape would
    // otherwise swallow it. The UTF-16 rows give their length because a plain literal would stop
    // at its first NUL. In the last row D83D DE00 is one surrogate pair, so it becomes the single
    // four-byte UTF-8 character F0 9F 98 80.
    const std::vector<LoadingCase> cases = {
        {"empty file", "", {}, {}},
        {"single line feed", "\n", {""}, {LF}},
        {"last line without line feed", "a\nb", {"a", "b"}, {LF, None}},
        {"CR LF pairs", "a\r\nb\r\n", {"a", "b"}, {CRLF, CRLF}},
        {"mixed ends", "a\r\nb\nc", {"a", "b", "c"}, {CRLF, LF, None}},
        {"lone CR stays", "a\rb\nc\r", {"a\rb", "c\r"}, {LF, None}},
        {"CR CR LF keeps one CR", "a\r\r\n", {"a\r"}, {CRLF}},
        {"Ctrl-Z is text",
         "a\nb\x1A"
         "c\nd\n",
         {"a",
          "b\x1A"
          "c",
          "d"},
         {LF, LF, LF}},
        {"Ctrl-Z at the start",
         "\x1A"
         "a\n",
         {"\x1A"
          "a"},
         {LF}},
        {"bytes above 0x7F", "\xC4\xFF\n", {"\xC4\xFF"}, {LF}},
        {"UTF-8 mark is not part of the first line",
         "\xEF\xBB\xBFone\r\n",
         {"one"},
         {CRLF},
         TextEncoding::Utf8Bom},
        {"UTF-16LE",
         std::string("\xFF\xFEo\0n\0e\0\r\0\n\0\xE9\0", 14),
         {"one", "\xC3\xA9"},
         {CRLF, None},
         TextEncoding::Utf16LE},
        {"UTF-16BE with a pair",
         std::string("\xFE\xFF\xD8\x3D\xDE\x00\0\n", 8),
         {"\xF0\x9F\x98\x80"},
         {LF},
         TextEncoding::Utf16BE},
    };
    for (const LoadingCase& c : cases) {
        SCOPED_TRACE(c.name);
        LoadedFile file;
        std::string message;
        ASSERT_TRUE(file.LoadBytes(c.bytes, "f", message)) << message;
        EXPECT_EQ(LinesOf(file), c.lines);
        EXPECT_EQ(EndsOf(file), c.ends);
        EXPECT_EQ(file.Format().encoding, c.encoding);
        EXPECT_EQ(file.currentIndex, 0);
    }
}

TEST(LoadedFile, FormatTellsLineEndsAndEncoding) {
    struct Case {
        std::string bytes;
        std::string ends;
        std::string encoding;
        // The end the file counts as its own: two CR LF against one LF give CR LF, while one
        // against one, or no line end at all, gives LF.
        LineEnd ownEnd;
    };
    const std::vector<Case> cases = {
        {"a\nb\n", "LF", "", LF},
        {"a\r\nb\r\nc\n", "mixed", "", CRLF},
        {"a\r\nb\n", "mixed", "", LF},
        {"a\r\n", "CRLF", "", CRLF},
        {"no end", "", "", LF},
        {"caf\xE9\n", "LF", "8-bit", LF},
        {"\xEF\xBB\xBFx\n", "LF", "UTF-8 BOM", LF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        LoadedFile file;
        std::string message;
        ASSERT_TRUE(file.LoadBytes(c.bytes, "f", message));
        EXPECT_EQ(file.Format().LineEndsText(), c.ends);
        EXPECT_EQ(file.Format().EncodingText(), c.encoding);
        EXPECT_EQ(file.Format().OwnEnd(), c.ownEnd);
    }
}

TEST(LoadedFile, CrLfAndLfFilesLoadTheSameLines) {
    testing::TempDir dir;
    LoadedFile unix, dos;
    std::string message;
    ASSERT_TRUE(unix.Load(dir.Write("u", "one\ntwo\n\nthree"), message));
    ASSERT_TRUE(dos.Load(dir.Write("d", "one\r\ntwo\r\n\r\nthree"), message));
    EXPECT_EQ(LinesOf(unix), LinesOf(dos));
    // The empty third line counts, and so does "three", which has no end.
    EXPECT_EQ(unix.LineCount(), 4u);
}

TEST(LoadedFile, LongLinesStayWholeAcrossReadBlocks) {
    testing::TempDir dir;
    const std::string hundredK(100000, 'x');
    const std::string threeMiB(3 << 20, 'y');  // longer than one read block
    // The long lines end in LF and in CR LF, so a line pieced together from several blocks must
    // still lose exactly its own end.
    const std::string path = dir.Write("long", "a\r\n" + hundredK + "\n" + threeMiB + "\r\nz");
    LoadedFile file;
    std::string message;
    ASSERT_TRUE(file.Load(path, message));
    EXPECT_EQ(LinesOf(file), (std::vector<std::string>{"a", hundredK, threeMiB, "z"}));
}

TEST(LoadedFile, CrLfSplitAcrossReadBlocksIsOneLineEnd) {
    testing::TempDir dir;
    // 1,048,575 bytes of text put the CR at the last place of a 1 MiB block and the LF at the
    // first place of the next. Ends looked for within one block at a time would leave the CR in
    // the line.
    const std::string first((1 << 20) - 1, 'p');  // the CR ends the first read block
    LoadedFile file;
    std::string message;
    ASSERT_TRUE(file.Load(dir.Write("split", first + "\r\nq\n"), message));
    EXPECT_EQ(LinesOf(file), (std::vector<std::string>{first, "q"}));
}

TEST(LoadedFile, FailuresSayWhichFileAndWhy) {
    testing::TempDir dir;
    struct Case {
        const char* name;
        std::string path;
        std::string message;
    };
    // The length of 6 keeps the bytes after the NUL, which a plain literal would drop.
    const std::string withNul = dir.Write("nul", std::string("ab\0cd\n", 6));
    // Two bytes of mark and a single byte after it: three in all, so the last 16-bit unit is
    // incomplete.
    const std::string oddUtf16 = dir.Write("odd",
                                           "\xFF\xFE"
                                           "a");
    const std::vector<Case> cases = {
        {"missing", dir.Path("missing"),
         "Unable to open file " + dir.Path("missing") + " (No such file or directory)"},
        {"directory", dir.Root().string(),
         "Unable to open file " + dir.Root().string() + " (Is a directory)"},
        {"name too long", dir.Path(std::string(300, 'n')),
         "Unable to open file " + dir.Path(std::string(300, 'n')) + " (File name too long)"},
        {"NUL byte", withNul,
         "Unable to compare file " + withNul + ": it holds a NUL byte (binary data?)"},
        {"odd UTF-16", oddUtf16,
         "Unable to compare file " + oddUtf16 +
             ": it is not valid UTF-16 (an odd number of bytes)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoadedFile file;
        std::string message;
        EXPECT_FALSE(file.Load(c.path, message));
        EXPECT_EQ(message, c.message);
        // A refused file must not keep a store, even where its bytes could be read and only their
        // content was at fault.
        EXPECT_FALSE(file.HasStore());
    }
}

TEST(LoadedFile, NulAfterCtrlZIsRefusedAllTheSame) {
    LoadedFile file;
    std::string message;
    // Ctrl-Z does not end the text, so the NUL behind it is still looked at and refused as
    // anywhere else.
    EXPECT_FALSE(file.LoadBytes(std::string("a\n\x1A\0", 4), "f", message));
    EXPECT_FALSE(file.HasStore());
}

TEST(LoadedFile, ALargeFileReadInPartsKeepsEveryByte) {
    // Large enough to be read by several threads at once; lines and CR LF ends straddle the
    // parts' edges somewhere.
    std::string big;
    for (int i = 0; big.size() < (9u << 20) + 3; ++i)
        big += "line " + std::to_string(i) + (i % 7 ? "\n" : "\r\n");
    big += "end without a feed";
    testing::TempDir dir;
    const std::string path = dir.Write("big", big);
    LoadedFile file;
    std::string message;
    ASSERT_TRUE(file.Load(path, message)) << message;
    // The store is compared rather than the lines, because it still holds the line ends that Line
    // leaves out.
    EXPECT_EQ(file.store->ToString(), big);
    EXPECT_EQ(file.Line(file.LineCount() - 1), "end without a feed");
    EXPECT_EQ(file.EndOf(file.LineCount() - 1), LineEnd::None);
}

TEST(LoadedFile, StreamsAreReadWhole) {
    // A pipe has no size to go by: its block grows as it fills.
    std::string big;
    for (int i = 0; i < 200000; ++i)
        big += "line " + std::to_string(i) + "\r\n";
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    // The writer needs a thread of its own: about 2.5 MB is far more than a pipe holds by default,
    // so writing it all before Load reads would block for good. Closing the write end afterwards
    // is what gives the reader its end of file.
    std::thread writer([&] {
        std::size_t done = 0;
        while (done < big.size()) {
            // A write to a pipe may take only part of what it is given, so the loop goes on from
            // the count it returns.
            const ssize_t wrote = ::write(fds[1], big.data() + done, big.size() - done);
            if (wrote <= 0) break;
            done += static_cast<std::size_t>(wrote);
        }
        ::close(fds[1]);
    });
    LoadedFile file;
    std::string message;
    // The result is kept and asserted only after the join. A failing ASSERT returns from the test
    // at once, and destroying a thread that is still joinable ends the whole program.
    const bool loaded = file.Load("/dev/fd/" + std::to_string(fds[0]), message);
    writer.join();
    ::close(fds[0]);
    ASSERT_TRUE(loaded) << message;
    ASSERT_EQ(file.LineCount(), 200000u);
    EXPECT_EQ(file.Line(199999), "line 199999");
    EXPECT_EQ(file.EndOf(199999), LineEnd::CRLF);
    EXPECT_EQ(file.store->ToString(), big);
}

TEST(LoadedFile, AMappedFileReadsAsAReadOne) {
    testing::TempDir dir;
    std::string page(4096, 'p');  // fills its last page, so the NUL after it is a page of its own
    // Splits the page into a line of 100 bytes and a last one of 3,995 without an end, which runs
    // right up to the page's edge.
    page[100] = '\n';
    for (const std::string& bytes :
         {std::string("a\r\nb\nc"), page, std::string("\xEF\xBB\xBFx\n")}) {
        const std::string path = dir.Write("f", bytes);
        LoadedFile read, mapped;
        std::string message;
        ASSERT_TRUE(read.Load(path, message));
        ASSERT_TRUE(mapped.Load(path, message, FileReading::Map));
        EXPECT_EQ(LinesOf(mapped), LinesOf(read));
        EXPECT_EQ(EndsOf(mapped), EndsOf(read));
        EXPECT_EQ(mapped.store->ToString(), bytes);
        // The byte just past the content must be readable and NUL, whatever the file's size.
        EXPECT_EQ(*(mapped.store->Cursor() + bytes.size()), '\0');
    }
}

// A file written in place after it is brought in: one mapped sees it, one read keeps what it read.
TEST(LoadedFile, MapLargeMapsOnlyLargeFiles) {
    struct Case {
        const char* name;
        FileReading reading;
        std::size_t size;
        bool mapped;
    };
    for (const Case& c : {Case{"small, mapped", FileReading::Map, 100, true},
                          Case{"small, read", FileReading::MapLarge, 100, false},
                          Case{"1 MiB, mapped", FileReading::MapLarge, std::size_t{1} << 20, true},
                          Case{"large, read", FileReading::Read, std::size_t{1} << 20, false}}) {
        SCOPED_TRACE(c.name);
        testing::TempDir dir;
        // The feed is part of the size, so the third row is exactly 1 MiB and must already be
        // mapped.
        const std::string path = dir.Write("f", std::string(c.size - 1, 'x') + "\n");
        LoadedFile file;
        std::string message;
        ASSERT_TRUE(file.Load(path, message, c.reading));
        // The write below leaves the size as it was, so the pause gives the file's modification
        // time room to move on.
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        // Opened without O_TRUNC, so the same file changes in place under the mapping instead of
        // being emptied first.
        const int fd = ::open(path.c_str(), O_WRONLY);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::pwrite(fd, "y", 1, 0), 1);
        ::close(fd);
        // A read file counts as unchanged although the disk now differs, because its lines come
        // from its own copy.
        EXPECT_EQ(file.Unchanged(path, message), !c.mapped);
        EXPECT_EQ(file.Line(0)[0], c.mapped ? 'y' : 'x');
    }
}

TEST(LoadedFile, AMappedFileThatShrinksEndsTheRunWithItsName) {
    testing::TempDir dir;
    const std::string path = dir.Write("shrinks", std::string(1 << 16, 'x') + "\n");
    // The fault ends the process, so it is raised in a child. Its exit code tells how far it got:
    // 1 the load failed, 2 the truncation failed, 3 the read raised no fault, 4 the fault was not
    // taken for a mapped file's, 127 as expected. The child leaves by _exit so that the parent's
    // exit handlers and buffered output do not run twice.
    const pid_t child = ::fork();
    if (child == 0) {
        // As the program's handler does it.
        struct sigaction onBusError {};
        // Without this flag the handler would not be given info, and with it the faulting address.
        onBusError.sa_flags = SA_SIGINFO;
        onBusError.sa_sigaction = [](int, siginfo_t* info, void*) {
            if (MappedInput::ReportFault(info->si_addr)) ::_exit(127);
            ::_exit(4);
        };
        ::sigaction(SIGBUS, &onBusError, nullptr);
        LoadedFile file;
        std::string message;
        if (!file.Load(path, message, FileReading::Map)) ::_exit(1);
        if (::truncate(path.c_str(), 0) != 0) ::_exit(2);
        ::close(2);
        ::open(dir.Path("err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        // Offset 60000 lay inside the 65,537 bytes when they were mapped, but the emptied file has
        // no page behind it any more, so the access raises SIGBUS. The volatile keeps the
        // otherwise unused read in place.
        volatile char last = file.Line(0)[60000];
        (void)last;
        ::_exit(3);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // A child killed by the signal itself, with no handler catching it, fails here.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 127);
    // This file holds the child's standard error: after closing descriptor 2, the next open takes
    // the lowest free number, which is 2 again.
    EXPECT_EQ(testing::ReadFile(dir.Path("err")),
              "tolvane: Unable to read file " + path + " (it changed while it was compared)\n");
}

}  // namespace
}  // namespace tolvane
