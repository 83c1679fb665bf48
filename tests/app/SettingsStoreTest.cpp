/*
 * Checks how settings travel between an INI file and the program's structures, and which file is
 * chosen when none is named. Most tests put text on disk, build a SettingsFile over it, and
 * compare what ReadDocumentSettings, LoadColors or ReadString make of it. The writing tests go the
 * other way and inspect the resulting bytes before reading them back. A SettingsFile holds the
 * text it read when it was made, so several tests build a second object over the same path to see
 * what really reached the disk. The last test changes the environment of the whole process and
 * does without the temporary folder.
 */
#include "app/SettingsStore.h"

#include <gtest/gtest.h>
#include <pwd.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "support/TempDir.h"

namespace tolvane {
namespace {

using testing::ReadFile;
using testing::TempDir;

class Settings : public ::testing::Test {
protected:
    // Each call writes the same file name, so a later call replaces the file beneath a
    // SettingsFile made earlier. The earlier object still answers from what it read at
    // construction, until it writes.
    SettingsFile With(const std::string& text) {
        return SettingsFile(dir.Write("TOLVANE.INI", text));
    }
    TempDir dir;
};

// An absent file is an ordinary state and not an error: every reader falls back to its defaults,
// here an 8-column tab and a line window of 250.
TEST_F(Settings, MissingFileGivesEveryDefault) {
    const SettingsFile file(dir.Path("absent.ini"));
    const DocumentSettings s = ReadDocumentSettings(file);
    EXPECT_EQ(s.fontName, "");
    EXPECT_EQ(s.tabSpacing, 8);
    EXPECT_EQ(s.windowHeight, 0);
    EXPECT_EQ(s.windowWidth, 0);
    EXPECT_FALSE(s.options.workHarder || s.options.switches.ignoreCase ||
                 s.options.switches.ignoreEmbeddedWhiteSpace ||
                 s.options.switches.ignoreOuterWhiteSpace);
    EXPECT_EQ(s.options.lineWindow, 250);
    EXPECT_EQ(LoadColors(file, false), DefaultColors(false));
    EXPECT_EQ(LoadColors(file, true)[ColorSlot::Background], PackColor(255, 255, 255));
}

TEST_F(Settings, BooleansAndNamesIgnoreCaseOnlyWhereTheyShould) {
    struct Case {
        const char* text;
        bool workHarder;
        bool ignoreOuter;
    };
    // Section and key names match in any letter case, but values do not: yes, Yes, true and True
    // switch an option on, while TRUE, 1 and an empty value leave it off.
    const std::vector<Case> cases = {
        {"[Diff]\nWorkHarder=yes\n", true, false},
        {"[Diff]\nWorkHarder=Yes\n", true, false},
        {"[Diff]\nWorkHarder=True\n", true, false},
        {"[Diff]\nWorkHarder=TRUE\n", false, false},
        {"[Diff]\nWorkHarder=1\n", false, false},
        {"[Diff]\nWorkHarder=\n", false, false},
        {"[diff]\nworkharder=true\n", true, false},
        {"[Diff]\nIgnoreOuterWhitespace=true\n", false, true},
        {"[DIFF]\nIGNOREOUTERWHITESPACE=yes\n", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const DocumentSettings s = ReadDocumentSettings(With(c.text));
        EXPECT_EQ(s.options.workHarder, c.workHarder);
        EXPECT_EQ(s.options.switches.ignoreOuterWhiteSpace, c.ignoreOuter);
    }
}

TEST_F(Settings, NumbersAndTheirLimits) {
    struct Case {
        const char* text;
        int lineWindow;
        int tabSpacing;
        int height;
    };
    // A number is read past leading blanks up to the first character that is no digit, so "
    // 300abc" gives 300, and text without digits leaves the line window at 250. Each setting then
    // has its own limits: a line window of 50 is raised to 100 and a tab of 0 or -3 becomes 1,
    // while a height keeps its sign and is only held to the largest 32-bit int, 2147483647.
    const std::vector<Case> cases = {
        {"[Diff]\nLineWindow=50\n", 100, 8, 0},
        {"[Diff]\nLineWindow=400\n", 400, 8, 0},
        {"[Diff]\nLineWindow=  300abc\n", 300, 8, 0},
        {"[Diff]\nLineWindow=abc\n", 250, 8, 0},
        {"[Main]\nTabspace=12\n", 250, 12, 0},
        {"[Main]\nTabspace=0\n", 250, 1, 0},
        {"[Main]\nTabspace=-3\n", 250, 1, 0},
        {"[Window]\nHeight=99999999999999\n", 250, 8, 2147483647},
        {"[Window]\nHeight=-5\n", 250, 8, -5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const DocumentSettings s = ReadDocumentSettings(With(c.text));
        EXPECT_EQ(s.options.lineWindow, c.lineWindow);
        EXPECT_EQ(s.tabSpacing, c.tabSpacing);
        EXPECT_EQ(s.windowHeight, c.height);
    }
}

TEST_F(Settings, FontAndColours) {
    DocumentSettings s = ReadDocumentSettings(With("[Font]\nName=(default)\nSize=30\n"));
    EXPECT_EQ(s.fontName, "(default)");
    EXPECT_EQ(s.fontSize, 10) << "the size of (default) is not read";
    s = ReadDocumentSettings(With("[Font]\nName=DejaVu Sans Mono\nSize=14\n"));
    EXPECT_EQ(s.fontName, "DejaVu Sans Mono");
    EXPECT_EQ(s.fontSize, 14);

    // Four kinds of stored colour: an empty value counts as not stored and gives the default; 255
    // fills the lowest byte, which is red; -1 wraps to all 32 bits set, its trailing x ignored;
    // and text without digits gives 0 and not the default. Deleted has no key at all and so keeps
    // its default.
    const DisplayColors colors =
        LoadColors(With("[Colors]\nBackground=\nText=255\nAdded= -1x\nEdited=junk\n"), false);
    EXPECT_EQ(colors[ColorSlot::Background], DefaultColors(false)[ColorSlot::Background]);
    EXPECT_EQ(colors[ColorSlot::Text], PackColor(255, 0, 0));
    EXPECT_EQ(colors[ColorSlot::Added], 0xFFFFFFFFu);
    EXPECT_EQ(colors[ColorSlot::Edited], 0u);
    EXPECT_EQ(colors[ColorSlot::Deleted], DefaultColors(false)[ColorSlot::Deleted]);

    // On a dark desktop the colours not stored come from the dark set; stored ones stay.
    const DisplayColors dark = LoadColors(With("[Colors]\nText=255\n"), false, true);
    EXPECT_EQ(dark[ColorSlot::Text], PackColor(255, 0, 0));
    EXPECT_EQ(dark[ColorSlot::Background], DefaultColors(false, true)[ColorSlot::Background]);
    EXPECT_NE(dark[ColorSlot::Background], DefaultColors(false)[ColorSlot::Background]);
}

TEST_F(Settings, WritersUseTheStoredSpellings) {
    // Nothing is written here beforehand, so the first writer has to cope with a missing file in a
    // missing folder.
    const SettingsFile file(dir.Path("sub/folder/TOLVANE.INI"));
    SettingsPageValues page;
    page.tabSpacingTyped = 12;
    page.tempDir = "/var/tmp";
    page.windowHeight = 100;
    page.windowWidth = 800;
    page.lineWindowTyped = 50;
    page.workHarder = true;
    page.switches.ignoreOuterWhiteSpace = true;
    WriteSettingsPage(file, page);
    DisplayColors colors = DefaultColors(false);
    // Red is the lowest byte, then green, then blue: 1 + 2 * 256 + 3 * 65536 = 197121, the number
    // looked for in the text below.
    colors[ColorSlot::Background] = PackColor(1, 2, 3);
    WriteFontAndColors(file, "(default)", 10, colors);
    // The order of the four values matters: the checks below find the first as the top margin, the
    // third as the left and the last as the right.
    WritePrintMargins(file, {250, 500, 750, 1000});

    const std::string text = ReadFile(file.Path());
    // The search is exact, so it fixes letter case and the blanks around the equals sign.
    // IgnoreOuterWhitespace is written with a small s in "space", unlike IgnoreEmbeddedWhiteSpace;
    // readers accept either, but the stored text is to stay as it is.
    for (const char* expected :
         {"Tabspace = 12", "TempDir = /var/tmp", "Height = 100", "Width = 800", "LineWindow = 50",
          "WorkHarder = true", "IgnoreCase = false", "IgnoreEmbeddedWhiteSpace = false",
          "IgnoreOuterWhitespace = true", "Background = 197121", "Selected = 16777215",
          "TopMargin = 250", "RightMargin = 1000"}) {
        EXPECT_NE(text.find(expected), std::string::npos) << expected << " in\n" << text;
    }
    EXPECT_EQ(text.find("[Font]"), std::string::npos) << "(default) writes no font";

    // What was written reads back, the line window raised but stored as typed.
    const DocumentSettings s = ReadDocumentSettings(file);
    EXPECT_EQ(s.options.lineWindow, 100);
    EXPECT_TRUE(s.options.workHarder);
    EXPECT_TRUE(s.options.switches.ignoreOuterWhiteSpace);
    EXPECT_EQ(s.tabSpacing, 12);
    EXPECT_EQ(ReadPrintMargins(file).left, 750);

    WriteFontAndColors(file, "Mono", 11, colors);
    EXPECT_EQ(ReadDocumentSettings(file).fontName, "Mono");
}

TEST_F(Settings, RewritingAKeyKeepsTheRestOfTheFile) {
    const SettingsFile file =
        With("; my notes\n[Diff]\nIgnoreOuterWhiteSpace=true\n[Other]\nKeep=me\n");
    // The key is spelled differently from the one in the file and must still replace it. Were it
    // added as a second key, the first value would win on reading and the option would stay true.
    file.WriteString("Diff", "IgnoreOuterWhitespace", "false");
    EXPECT_FALSE(ReadDocumentSettings(file).options.switches.ignoreOuterWhiteSpace);
    EXPECT_EQ(file.ReadString("Other", "keep", ""), "me");
    EXPECT_NE(ReadFile(file.Path()).find("; my notes"), std::string::npos);
}

TEST_F(Settings, ReadingFollowsTheProfileRules) {
    struct Case {
        const char* name;
        const char* text;
        // No value means the key must not be found, which is different from an empty string, where
        // the key is there with nothing after the equals sign.
        std::optional<std::string> ignoreCase;  // the stored text of Diff/IgnoreCase
    };
    // Blanks are trimmed first and then one enclosing pair of quotes is removed, so blanks inside
    // quotes survive and a lone quote, being no pair, stays as text. In the case of the header
    // without its bracket, the key falls to [Main], the section still open, and the proper [Diff]
    // after it is empty.
    const std::vector<Case> cases = {
        {"a repeated key takes its first value", "[Diff]\nIgnoreCase=true\nIgnoreCase=false\n",
         "true"},
        {"in any letter case", "[Diff]\nignorecase=yes\nIGNORECASE=no\n", "yes"},
        {"a repeated section is not read", "[Diff]\nIgnoreCase=true\n[diff]\nIgnoreCase=false\n",
         "true"},
        {"not even for keys the first one lacks",
         "[Diff]\nWorkHarder=yes\n[Diff]\nIgnoreCase=true\n", std::nullopt},
        {"a quoted value", "[Diff]\nIgnoreCase=\"true\"\n", "true"},
        {"quotes keep blanks", "[Diff]\nIgnoreCase = \" true \" \n", " true "},
        {"only a matching pair", "[Diff]\nIgnoreCase=\"true\n", "\"true"},
        {"a lone quote", "[Diff]\nIgnoreCase=\"\n", "\""},
        {"inner quotes stay", "[Diff]\nIgnoreCase=\"a\"b\"\n", "a\"b"},
        {"blanks around names and values", "  [ Diff ]  \n\t IgnoreCase \t=  true  \r\n", "true"},
        {"comments", "[Diff]\n;IgnoreCase=no\n#IgnoreCase=no\nIgnoreCase=true\n", "true"},
        {"keys before any section belong to none", "IgnoreCase=true\n[Diff]\n", std::nullopt},
        {"a header without its bracket is no header", "[Main]\n[Diff\nIgnoreCase=true\n[Diff]\n",
         std::nullopt},
        {"an empty value", "[Diff]\nIgnoreCase=\n", ""},
        {"no line feed at the end", "[Diff]\nIgnoreCase=true", "true"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SettingsFile file = With(c.text);
        // No case stores this text, so getting it back proves that the key was not found; an empty
        // stored value must come back empty and not as this fallback.
        const std::string absent = "(absent)";
        EXPECT_EQ(file.ReadString("Diff", "IgnoreCase", absent), c.ignoreCase.value_or(absent));
    }
    // Quotes are gone before a value is taken as a boolean or a number, so quoted settings work
    // the same as bare ones.
    EXPECT_TRUE(
        ReadDocumentSettings(With("[Diff]\nIgnoreCase=\"true\"\n")).options.switches.ignoreCase);
    EXPECT_EQ(ReadDocumentSettings(With("[Diff]\nLineWindow=\"400\"\n")).options.lineWindow, 400);
}

TEST_F(Settings, AWriteChangesOneLineAndKeepsEverythingElse) {
    struct Case {
        const char* name;
        const char* before;
        const char* key;
        const char* value;
        const char* after;
    };
    // A changed line is rewritten as "key = value" and keeps its own line end. A new key goes
    // after the last key of the first matching section, ahead of the blank line that closes it; a
    // new section is set off by a blank line unless the file was empty. Reading removes one pair
    // of quotes, so a value with outer blanks or quotes of its own gets an extra pair: "x" is
    // stored as ""x"". A value is cut at its first line break, since the rest would otherwise be
    // read as headers and keys.
    const std::vector<Case> cases = {
        {"the first of a repeated key", "[Diff]\nIgnoreCase=a\nIgnoreCase=b\n", "IgnoreCase",
         "true", "[Diff]\nIgnoreCase = true\nIgnoreCase=b\n"},
        {"into the first of a repeated section", "[Diff]\nA=1\n\n[Other]\n[Diff]\nB=2\n", "B", "3",
         "[Diff]\nA=1\nB = 3\n\n[Other]\n[Diff]\nB=2\n"},
        {"a section without keys", "; notes\n[Diff]\n[Main]\nX=1\n", "WorkHarder", "yes",
         "; notes\n[Diff]\nWorkHarder = yes\n[Main]\nX=1\n"},
        {"a new section at the end", "[Main]\nX=1", "IgnoreCase", "false",
         "[Main]\nX=1\n\n[Diff]\nIgnoreCase = false\n"},
        {"a line end of the file's own kind stays", "[Diff]\r\nIgnoreCase=no\r\nX=1\r\n",
         "IgnoreCase", "yes", "[Diff]\r\nIgnoreCase = yes\r\nX=1\r\n"},
        {"the last line without a line feed", "[Diff]\nX=1", "Y", "2", "[Diff]\nX=1\nY = 2\n"},
        {"blanks are kept by quotes", "", "TempDir", " /tmp ", "[Diff]\nTempDir = \" /tmp \"\n"},
        {"a quoted value keeps its quotes", "", "Name", "\"x\"", "[Diff]\nName = \"\"x\"\"\n"},
        {"a line break ends the value", "", "Name", "one\n[Diff]\nIgnoreCase=true",
         "[Diff]\nName = one\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SettingsFile file = With(c.before);
        EXPECT_TRUE(file.WriteString("Diff", c.key, c.value));
        EXPECT_EQ(ReadFile(file.Path()), c.after);
        std::string expected = c.value;
        // Without a line break, find gives npos and substr keeps the whole value, so only the last
        // case is shortened.
        expected = expected.substr(0, expected.find('\n'));
        EXPECT_EQ(file.ReadString("Diff", c.key, "(absent)"), expected) << "read back at once";
        // The check before this one asks the object that did the writing; this one parses the file
        // afresh, so the two together show that memory and disk agree.
        EXPECT_EQ(SettingsFile(file.Path()).ReadString("Diff", c.key, "(absent)"), expected)
            << "read back from the file";
    }
}

TEST_F(Settings, TheFileIsReadOnceWhole) {
    const SettingsFile file = With("[Diff]\nIgnoreCase=true\n");
    // Stands in for another program: the file changes while the object exists, and the object is
    // not told.
    dir.Write("TOLVANE.INI", "[Diff]\nIgnoreCase=false\n");
    EXPECT_TRUE(ReadDocumentSettings(file).options.switches.ignoreCase)
        << "read when the object was made";

    // A change made by another program meanwhile survives this program's next write.
    EXPECT_TRUE(file.WriteString("Main", "Tabspace", "4"));
    // The write also renewed what the object holds: the true read at construction has given way to
    // the false found on disk.
    EXPECT_FALSE(ReadDocumentSettings(file).options.switches.ignoreCase);
    EXPECT_EQ(ReadDocumentSettings(file).tabSpacing, 4);

    // Eight megabytes, the keys at the very end.
    std::string big = "[Filler]\n";
    // The size grows with each line, so every key gets a number of its own and none is a repeat.
    while (big.size() < (8u << 20))
        big += "Key" + std::to_string(big.size()) + "=some value of a filler key\n";
    big += "[Diff]\nLineWindow=321\n";
    EXPECT_EQ(ReadDocumentSettings(With(big)).options.lineWindow, 321);
}

TEST_F(Settings, AFileTooLargeIsRefusedAndNeverWrittenOver) {
    // One byte more than 64 MiB of filler follows the 23 bytes of real settings. The filler is a
    // single comment line, so the size alone is the reason for refusing the file.
    const std::string big = "[Diff]\nIgnoreCase=true\n" + std::string((64u << 20) + 1, ';');
    const SettingsFile file = With(big);
    EXPECT_EQ(file.Outcome(), SettingsFile::ReadOutcome::TooLarge);
    // The key stands at the very front, so a false here shows that not even the part within the
    // limit was used.
    EXPECT_FALSE(ReadDocumentSettings(file).options.switches.ignoreCase);
    EXPECT_FALSE(file.WriteString("Main", "Tabspace", "4"));
    EXPECT_EQ(std::filesystem::file_size(file.Path()), big.size());
    // Cut to exactly 67108864 bytes the same text is read, so the limit itself is still allowed.
    // This replaces the file on disk and therefore has to follow the size check above.
    EXPECT_EQ(With(big.substr(0, 64u << 20)).Outcome(), SettingsFile::ReadOutcome::Read);
}

TEST_F(Settings, APipeIsReadAndNeverWritten) {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const std::string text = "[Diff]\nIgnoreCase=true\nLineWindow=300\n";
    // The text is short enough for the pipe to take it with no reader yet. The writing end must be
    // closed before the pipe is read, or the reader would wait for more and never see the end.
    ASSERT_EQ(::write(fds[1], text.data(), text.size()), static_cast<ssize_t>(text.size()));
    ::close(fds[1]);
    // The path names the open descriptor, so the reading end has to stay open here. A pipe gives
    // its bytes only once; the later checks therefore depend on what the object kept.
    const SettingsFile file("/dev/fd/" + std::to_string(fds[0]));
    const DocumentSettings s = ReadDocumentSettings(file);
    EXPECT_TRUE(s.options.switches.ignoreCase);
    EXPECT_EQ(s.options.lineWindow, 300);
    EXPECT_FALSE(file.WriteString("Diff", "IgnoreCase", "false"));
    EXPECT_TRUE(ReadDocumentSettings(file).options.switches.ignoreCase) << "nothing changed";
    ::close(fds[0]);

    // A folder under a settings file's name reads as if nothing were stored, and a write to it
    // reports failure.
    const std::string folder = dir.Path("folder.ini");
    std::filesystem::create_directory(folder);
    EXPECT_EQ(ReadDocumentSettings(SettingsFile(folder)).options.lineWindow, 250);
    EXPECT_FALSE(SettingsFile(folder).WriteString("Diff", "LineWindow", "400"));
}

TEST_F(Settings, RecentComparisonsRoundTripAnyName) {
    // The names hold what the file format itself uses: the bar between names, the percent sign, a
    // trailing blank, a line break and quotes. A run has two names or three.
    const std::vector<RunRecord> runs = {
        {{true, false, true}, {"/a b/first.txt", "/a b/second.txt"}},
        {{}, {"/base", "/x|y%z", "/ends in blank "}},
        {{false, true, false}, {"/line\nbreak", "/\"quoted\""}},
    };
    const SettingsFile file(dir.Path("TOLVANE.INI"));
    WriteRecentComparisons(file, runs);
    EXPECT_EQ(ReadRecentComparisons(SettingsFile(file.Path())), runs);
    const std::string text = ReadFile(file.Path());
    // Fixes the stored form: the switches that are set, then each name after a bar. The first run
    // has its first and third switch on, giving -w -c, and the one that is off leaves no trace.
    EXPECT_NE(text.find("[Recent]\nRun1 = -w -c|/a b/first.txt|/a b/second.txt\n"),
              std::string::npos)
        << text;
    // Fewer runs empty the keys past them.
    WriteRecentComparisons(file, {runs[1]});
    EXPECT_EQ(ReadRecentComparisons(SettingsFile(file.Path())), std::vector<RunRecord>{runs[1]});
}

TEST_F(Settings, RecentComparisonsPassOverWhatIsNoRun) {
    // Only Run3 is a run. The others have one name, nothing at all, an empty name in the middle,
    // or four names. Run9 is well formed and is still not returned, whereas the bad entries ahead
    // of Run3 do not end the reading.
    const SettingsFile file = With(
        "[Recent]\nRun1=|only one\nRun2=\nRun3=|a|b\nRun4=|a||c\nRun5=-e|p|f|s|extra\n"
        "Run9=|x|y\n");
    EXPECT_EQ(ReadRecentComparisons(file), (std::vector<RunRecord>{{{}, {"a", "b"}}}));
}

TEST(SettingsLocation, EnvironmentDecides) {
    const struct passwd* entry = ::getpwuid(::getuid());
    ASSERT_NE(entry, nullptr);
    // Copied into a string at once, because getpwuid may return static storage that a later call
    // overwrites.
    const std::string account = std::string(entry->pw_dir) + "/.config/tolvane/TOLVANE.INI";
    struct Case {
        const char* ini;
        const char* xdg;
        const char* home;
        std::string expected;
    };
    // The order is TOLVANE_INI, XDG_CONFIG_HOME, HOME, then the account's home folder. An empty
    // variable counts as unset. TOLVANE_INI is taken as it stands, even when relative; the other
    // two are passed over unless absolute, so "xdg" and "home" together lead to the account's
    // folder.
    const std::vector<Case> cases = {
        {"/x/named.ini", "/xdg", "/home/u", "/x/named.ini"},
        {nullptr, "/xdg", "/home/u", "/xdg/tolvane/TOLVANE.INI"},
        {nullptr, nullptr, "/home/u", "/home/u/.config/tolvane/TOLVANE.INI"},
        {"", "", "/home/u", "/home/u/.config/tolvane/TOLVANE.INI"},
        {"relative.ini", nullptr, "/home/u", "relative.ini"},
        // Nothing else is read relative to the current folder.
        {nullptr, ".config", "/home/u", "/home/u/.config/tolvane/TOLVANE.INI"},
        {nullptr, nullptr, nullptr, account},
        {nullptr, nullptr, "", account},
        {nullptr, "xdg", "home", account},
    };
    // A null value removes the variable and "" sets it to empty; the cases need both states.
    auto set = [](const char* name, const char* value) {
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    };
    // Copied before the loop, since a pointer from getenv may no longer hold after setenv changes
    // the variable.
    const std::string savedHome = std::getenv("HOME") ? std::getenv("HOME") : "";
    for (const Case& c : cases) {
        set("TOLVANE_INI", c.ini);
        set("XDG_CONFIG_HOME", c.xdg);
        set("HOME", c.home);
        // All cases run in one process, so the path has to be worked out from the environment at
        // each call and not remembered from the first.
        EXPECT_EQ(SettingsFile::DefaultPath(), c.expected);
    }
    ::unsetenv("TOLVANE_INI");
    ::unsetenv("XDG_CONFIG_HOME");
    ::setenv("HOME", savedHome.c_str(), 1);
}

}  // namespace
}  // namespace tolvane
