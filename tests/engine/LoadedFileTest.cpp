#include "engine/LoadedFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "support/TempDir.h"

namespace tolvane {
namespace {

std::vector<std::string> LinesOf(const LoadedFile& file) {
    std::vector<std::string> lines;
    for (std::uint32_t i = 0; i < file.LineCount(); ++i)
        lines.emplace_back(file.Line(i));
    return lines;
}

struct TextModeCase {
    const char* name;
    std::string bytes;
    std::vector<std::string> lines;
};

TEST(LoadedFile, TextModeRules) {
    const std::vector<TextModeCase> cases = {
        {"empty file", "", {}},
        {"single line feed", "\n", {""}},
        {"last line without line feed", "a\nb", {"a", "b"}},
        {"CR LF pairs", "a\r\nb\r\n", {"a", "b"}},
        {"lone CR stays", "a\rb\nc\r", {"a\rb", "c\r"}},
        {"CR CR LF keeps one CR", "a\r\r\n", {"a\r"}},
        {"Ctrl-Z ends the input",
         "a\nb\x1A"
         "c\nd\n",
         {"a", "b"}},
        {"Ctrl-Z at the start",
         "\x1A"
         "a\n",
         {}},
        {"bytes above 0x7F", "\xC4\xFF\n", {"\xC4\xFF"}},
    };
    for (const TextModeCase& c : cases) {
        SCOPED_TRACE(c.name);
        LoadedFile file;
        std::string message;
        ASSERT_TRUE(file.LoadBytes(c.bytes, "f", message));
        EXPECT_EQ(LinesOf(file), c.lines);
        EXPECT_EQ(file.currentIndex, 0);
    }
}

TEST(LoadedFile, CrLfAndLfFilesLoadTheSameLines) {
    testing::TempDir dir;
    LoadedFile unix, dos;
    std::string message;
    ASSERT_TRUE(unix.Load(dir.Write("u", "one\ntwo\n\nthree"), message));
    ASSERT_TRUE(dos.Load(dir.Write("d", "one\r\ntwo\r\n\r\nthree"), message));
    EXPECT_EQ(LinesOf(unix), LinesOf(dos));
    EXPECT_EQ(unix.LineCount(), 4u);
}

TEST(LoadedFile, LongLinesStayWholeAcrossReadBlocks) {
    testing::TempDir dir;
    const std::string hundredK(100000, 'x');
    const std::string threeMiB(3 << 20, 'y');  // longer than one read block
    const std::string path = dir.Write("long", "a\r\n" + hundredK + "\n" + threeMiB + "\r\nz");
    LoadedFile file;
    std::string message;
    ASSERT_TRUE(file.Load(path, message));
    EXPECT_EQ(LinesOf(file), (std::vector<std::string>{"a", hundredK, threeMiB, "z"}));
}

TEST(LoadedFile, CrLfSplitAcrossReadBlocksIsOneLineEnd) {
    testing::TempDir dir;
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
    const std::string withNul = dir.Write("nul", std::string("ab\0cd\n", 6));
    const std::vector<Case> cases = {
        {"missing", dir.Path("missing"), "Unable to open file " + dir.Path("missing")},
        {"directory", dir.Root().string(), "Unable to open file " + dir.Root().string()},
        {"NUL byte", withNul,
         "Unable to compare file " + withNul + ": it holds a NUL byte (binary data?)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoadedFile file;
        std::string message;
        EXPECT_FALSE(file.Load(c.path, message));
        EXPECT_EQ(message, c.message);
        EXPECT_FALSE(file.HasStore());
    }
}

TEST(LoadedFile, NulAfterCtrlZIsNeverRead) {
    LoadedFile file;
    std::string message;
    ASSERT_TRUE(file.LoadBytes(std::string("a\n\x1A\0", 4), "f", message));
    EXPECT_EQ(LinesOf(file), std::vector<std::string>{"a"});
}

}  // namespace
}  // namespace tolvane
