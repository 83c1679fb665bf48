// The production comparison engine against the plain reference in ReferenceEngine.cpp, byte for
// byte on many small random inputs. Lines are drawn from tiny alphabets so that they repeat a
// lot, which is where the threshold intervals, the band and the work-harder choice all matter.
// The reference is itself checked first: on the documented edge cases, and on every random
// input for producing a longest common subsequence within the band that rebuilds both files.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/CommonLineSearch.h"
#include "engine/CompareFiles.h"
#include "engine/ComparisonKey.h"
#include "engine/ComparisonKeyCases.h"
#include "engine/ComparisonOptions.h"
#include "engine/ConditionalText.h"
#include "engine/EngineEdgeCases.h"
#include "engine/LineClasses.h"
#include "engine/LoadedFile.h"
#include "engine/ReferenceEngine.h"
#include "engine/RunProgress.h"
#include "engine/TextStore.h"

namespace tolvane {
namespace {

using Lines = std::vector<std::string>;
using reference::ReferenceCompare;
using reference::ReferenceComparisonKey;
using reference::ReferenceConditionalText;

using testing::kElse;
using testing::kEndIf;
using testing::kIfDef;
using testing::kIfNDef;

std::string Escaped(std::string_view text) {
    std::string out;
    for (unsigned char c : text) {
        if (c == '\t') {
            out += "\\t";
        } else if (c == '\\') {
            out += "\\\\";
        } else if (c == '"') {
            out += "\\\"";
        } else if (c < 0x20 || c >= 0x7F) {
            char buffer[8];
            std::snprintf(buffer, sizeof buffer, "\\x%02X", c);
            out += buffer;
        } else {
            out.push_back(static_cast<char>(c));
        }
    }
    return out;
}

std::string Describe(const Lines& lines) {
    std::string out = "{";
    for (std::size_t i = 0; i < lines.size(); ++i) {
        out += (i ? ", \"" : "\"") + Escaped(lines[i]) + "\"";
    }
    return out + "}";
}

std::string Describe(const ComparisonOptions& o) {
    std::ostringstream out;
    out << "workHarder=" << o.workHarder << " outer=" << o.switches.ignoreOuterWhiteSpace
        << " embedded=" << o.switches.ignoreEmbeddedWhiteSpace << " case=" << o.switches.ignoreCase
        << " lineWindow=" << o.lineWindow;
    return out.str();
}

// Text of the output, one line per row, so a mismatch reads like the files it came from.
std::string DescribeOutput(const std::string& text) {
    std::string out;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        out += "    " + Escaped(std::string_view(text).substr(start, end - start)) + "\n";
        start = end + 1;
    }
    return out;
}

std::string JoinLines(const Lines& lines) {
    std::string bytes;
    for (const std::string& line : lines)
        bytes += line + "\n";
    return bytes;
}

LoadedFile LoadLines(const Lines& lines, const std::string& name) {
    LoadedFile file;
    std::string message;
    EXPECT_TRUE(file.LoadBytes(JoinLines(lines), name, message)) << message;
    return file;
}

std::string ProductionConditionalText(const Lines& first, const Lines& second,
                                      const ComparisonOptions& options) {
    LoadedFile a = LoadLines(first, "first");
    LoadedFile b = LoadLines(second, "second");
    // The inputs must reach the engine as given, or the comparison below compares nothing.
    EXPECT_EQ(a.LineCount(), first.size());
    EXPECT_EQ(b.LineCount(), second.size());
    for (std::uint32_t i = 0; i < a.LineCount() && i < first.size(); ++i) {
        EXPECT_EQ(a.Line(i), first[i]) << "first file line " << i;
    }
    for (std::uint32_t j = 0; j < b.LineCount() && j < second.size(); ++j) {
        EXPECT_EQ(b.Line(j), second[j]) << "second file line " << j;
    }
    TextStore output;
    RunProgress progress;
    EXPECT_TRUE(CompareLoadedFiles(a, b, output, options, progress));
    return RenderConditionalText(output);
}

// The longest common subsequence of the two files' keys, pairs farther than the window from
// the diagonal excluded: what any correct run must find, whichever chain it writes.
std::size_t BandedCommonLength(const Lines& first, const Lines& second,
                               const ComparisonOptions& options) {
    const std::int64_t m = static_cast<std::int64_t>(first.size());
    const std::int64_t n = static_cast<std::int64_t>(second.size());
    const std::int64_t window = (m > n ? m - n : n - m) + options.lineWindow;
    std::vector<std::vector<std::size_t>> best(m + 1, std::vector<std::size_t>(n + 1, 0));
    for (std::int64_t i = 1; i <= m; ++i) {
        for (std::int64_t j = 1; j <= n; ++j) {
            best[i][j] = std::max(best[i - 1][j], best[i][j - 1]);
            const std::int64_t distance = (i > j ? i - j : j - i);
            if (distance <= window && ReferenceComparisonKey(first[i - 1], options) ==
                                          ReferenceComparisonKey(second[j - 1], options)) {
                best[i][j] = std::max(best[i][j], best[i - 1][j - 1] + 1);
            }
        }
    }
    return best[m][n];
}

// Reads conditional text back into both files and checks it against them: the block grammar,
// the first file verbatim, the second file key for key, and every common pair inside the band.
// Returns an empty string when all holds, otherwise what went wrong.
std::string CheckRebuildsBothFiles(const std::string& text, const Lines& first, const Lines& second,
                                   const ComparisonOptions& options) {
    Lines rows;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) return "output does not end with a line feed";
        rows.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    // Inputs here never hold marker-like lines, so every marker row is a marker.
    const std::int64_t m = static_cast<std::int64_t>(first.size());
    const std::int64_t n = static_cast<std::int64_t>(second.size());
    const std::int64_t window = (m > n ? m - n : n - m) + options.lineWindow;
    std::size_t i = 0;
    std::size_t j = 0;
    std::size_t r = 0;
    bool lastWasBlock = false;
    while (r < rows.size()) {
        const std::string& row = rows[r];
        if (row == kIfNDef || row == kIfDef) {
            if (lastWasBlock) return "two blocks without a common line between them";
            const bool firstSide = row == kIfNDef;
            ++r;
            bool sawFirst = false;
            bool sawSecond = false;
            if (firstSide) {
                while (r < rows.size() && rows[r] != kElse && rows[r] != kEndIf) {
                    if (i >= first.size() || rows[r] != first[i]) return "first file line mismatch";
                    ++i;
                    ++r;
                    sawFirst = true;
                }
                if (r < rows.size() && rows[r] == kElse) {
                    ++r;
                    while (r < rows.size() && rows[r] != kEndIf) {
                        if (j >= second.size() || rows[r] != second[j]) {
                            return "second file line mismatch in #else part";
                        }
                        ++j;
                        ++r;
                        sawSecond = true;
                    }
                    if (!sawSecond) return "empty #else part";
                }
                if (!sawFirst) return "empty #ifndef part";
            } else {
                while (r < rows.size() && rows[r] != kEndIf) {
                    if (j >= second.size() || rows[r] != second[j]) {
                        return "second file line mismatch in #ifdef block";
                    }
                    ++j;
                    ++r;
                    sawSecond = true;
                }
                if (!sawSecond) return "empty #ifdef block";
            }
            if (r >= rows.size()) return "block not closed";
            ++r;
            lastWasBlock = true;
        } else if (row == kElse || row == kEndIf) {
            return "stray marker";
        } else {
            if (i >= first.size() || j >= second.size()) return "common line past a file's end";
            if (row != first[i]) return "common line is not the first file's text";
            if (ReferenceComparisonKey(first[i], options) !=
                ReferenceComparisonKey(second[j], options)) {
                return "common line pairs lines with different keys";
            }
            const std::int64_t distance =
                static_cast<std::int64_t>(i) - static_cast<std::int64_t>(j);
            if ((distance < 0 ? -distance : distance) > window)
                return "common pair outside the band";
            ++i;
            ++j;
            ++r;
            lastWasBlock = false;
        }
    }
    if (i != first.size() || j != second.size()) return "output does not cover both files";
    return {};
}

// The reference against the documented behaviour.

TEST(ReferenceEngine, KeysFollowTheSwitchesInOrder) {
    for (const testing::KeyCase& c : testing::kKeyCases) {
        const ComparisonOptions options = ComparisonOptions{}.WithSwitches(c.switches);
        for (const testing::KeyExample& example : c.examples) {
            SCOPED_TRACE("text \"" + Escaped(example.text) + "\"");
            EXPECT_EQ(ReferenceComparisonKey(example.text, options), example.key);
            ComparisonKeyBuilder production(c.switches);
            EXPECT_EQ(std::string(production.MakeComparisonKey(example.text)), example.key);
        }
    }
}

TEST(ReferenceEngine, DocumentedEdgeCases) {
    for (const testing::EngineEdgeCase& c : testing::kEngineEdgeCases) {
        for (bool workHarder : testing::WorkHarderSettings(c.harder)) {
            SCOPED_TRACE(std::string(c.name) + (workHarder ? ", work harder" : ""));
            ComparisonOptions options;
            options.workHarder = workHarder;
            const std::string expected = JoinLines(c.expected);
            EXPECT_EQ(ReferenceConditionalText(c.first, c.second, options), expected);
            EXPECT_EQ(ProductionConditionalText(c.first, c.second, options), expected);
        }
    }
}

TEST(ReferenceEngine, CaseSwitchKeepsTheFirstFilesText) {
    ComparisonOptions options;
    options.switches.ignoreCase = true;
    EXPECT_EQ(ReferenceConditionalText({"Abc"}, {"aBC"}, options), "Abc\n");
    EXPECT_EQ(ProductionConditionalText({"Abc"}, {"aBC"}, options), "Abc\n");
}

TEST(ReferenceEngine, LineMovedBeyondTheWindowIsDeletedAndAdded) {
    Lines first;
    Lines second;
    for (int i = 0; i < 300; ++i) {
        first.push_back("first " + std::to_string(i));
        second.push_back("second " + std::to_string(i));
    }
    first[0] = "moved";
    second[250] = "moved";
    ComparisonOptions options;
    options.lineWindow = 100;
    const reference::ReferenceResult result = ReferenceCompare(first, second, options);
    EXPECT_EQ(result.commonLength, 0u);
    EXPECT_NE(result.conditionalText.find("\nmoved\n"), result.conditionalText.rfind("\nmoved\n"));
    EXPECT_EQ(ProductionConditionalText(first, second, options), result.conditionalText);

    // Within the window the same line is found.
    options.lineWindow = 250;
    EXPECT_EQ(ReferenceCompare(first, second, options).commonLength, 1u);
}

// Random inputs.

const Lines kPlainLines = {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J"};
// Lines that differ only in case or white space, so that the text switches merge classes.
const Lines kConfusableLines = {"a",   "A",    " a", "a ", "a  b", "a b",  "a\tb", "A B",   "\ta",
                                "\fa", "a\rb", "",   "b",  "B\t",  "\xC4", "\xE4", " A  b", "ab"};

struct Case {
    Lines first;
    Lines second;
    ComparisonOptions options;
};

// Empty when production and reference agree and the reference passes its own checks.
std::string Disagreement(const Case& c) {
    const reference::ReferenceResult expected = ReferenceCompare(c.first, c.second, c.options);
    if (expected.intervalSearchFailed) return "reference: a line fell in no threshold interval";
    const std::string problem =
        CheckRebuildsBothFiles(expected.conditionalText, c.first, c.second, c.options);
    if (!problem.empty()) return "reference: " + problem;
    if (expected.commonLength != BandedCommonLength(c.first, c.second, c.options)) {
        return "reference: common subsequence is not a longest one";
    }
    if (ProductionConditionalText(c.first, c.second, c.options) != expected.conditionalText) {
        return "production output differs from the reference";
    }
    return {};
}

// Drops lines one at a time while the case still fails, so a report stays small.
Case Shrink(Case c, std::string (*disagreement)(const Case&) = Disagreement) {
    for (bool progress = true; progress;) {
        progress = false;
        for (Lines* side : {&c.first, &c.second}) {
            for (std::size_t at = 0; at < side->size();) {
                Case smaller = c;
                Lines& smallerSide = side == &c.first ? smaller.first : smaller.second;
                smallerSide.erase(smallerSide.begin() + static_cast<std::ptrdiff_t>(at));
                if (!disagreement(smaller).empty()) {
                    c = std::move(smaller);
                    progress = true;
                } else {
                    ++at;
                }
            }
        }
    }
    return c;
}

std::string Report(const Case& c, const std::string& problem) {
    std::string out = problem + "\n  first:  " + Describe(c.first) +
                      "\n  second: " + Describe(c.second) + "\n  options: " + Describe(c.options) +
                      "\n";
    out +=
        "  reference:\n" + DescribeOutput(ReferenceConditionalText(c.first, c.second, c.options));
    out +=
        "  production:\n" + DescribeOutput(ProductionConditionalText(c.first, c.second, c.options));
    return out;
}

class RandomCases {
public:
    explicit RandomCases(std::uint32_t seed) : random_(seed) {}

    int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
    bool OneIn(int n) { return Below(n) == 0; }

    // A few distinct lines, from the plain or the confusable pool.
    Lines Alphabet(int smallest, int largest) {
        Lines pool = OneIn(2) ? kPlainLines : kConfusableLines;
        std::shuffle(pool.begin(), pool.end(), random_);
        pool.resize(static_cast<std::size_t>(smallest + Below(largest - smallest + 1)));
        return pool;
    }

    Lines Draw(const Lines& alphabet, int count) {
        Lines lines;
        for (int n = 0; n < count; ++n)
            lines.push_back(alphabet[Below(static_cast<int>(alphabet.size()))]);
        return lines;
    }

    // The second file as an edit of the first: deletions, insertions, changes and now and then
    // a block moved elsewhere, which a narrow window turns into a deletion and an insertion.
    Lines Edit(const Lines& first, const Lines& alphabet) {
        Lines second;
        for (const std::string& line : first) {
            const int roll = Below(10);
            if (roll == 0) continue;
            if (roll == 1) second.push_back(alphabet[Below(static_cast<int>(alphabet.size()))]);
            if (roll == 2) {
                for (int n = 1 + Below(3); n > 0; --n) {
                    second.push_back(alphabet[Below(static_cast<int>(alphabet.size()))]);
                }
            }
            if (roll != 1) second.push_back(line);
        }
        if (second.size() > 4 && OneIn(4)) {
            const int length = 1 + Below(4);
            const int from = Below(static_cast<int>(second.size()) - length + 1);
            Lines block(second.begin() + from, second.begin() + from + length);
            second.erase(second.begin() + from, second.begin() + from + length);
            const int to = Below(static_cast<int>(second.size()) + 1);
            second.insert(second.begin() + to, block.begin(), block.end());
        }
        return second;
    }

    ComparisonOptions Options() {
        static constexpr int kWindows[] = {0, 1, 2, 3, 5, 250};
        ComparisonOptions options;
        options.lineWindow = kWindows[Below(6)];
        options.switches.ignoreOuterWhiteSpace = OneIn(2);
        options.switches.ignoreEmbeddedWhiteSpace = OneIn(2);
        options.switches.ignoreCase = OneIn(2);
        return options;
    }

private:
    std::mt19937 random_;
};

TEST(EngineDifferential, RandomFilesMatchTheReference) {
    RandomCases random(20240611u);
    constexpr int kPairs = 3000;
    for (int pair = 0; pair < kPairs; ++pair) {
        Case c;
        if (pair % 3 == 2) {
            // An edited copy, the realistic case.
            const Lines alphabet = random.Alphabet(3, 10);
            c.first = random.Draw(alphabet, random.Below(41));
            c.second = random.Edit(c.first, alphabet);
        } else {
            const Lines alphabet = random.Alphabet(3, 6);
            const int firstCount = random.Below(41);
            // Often of nearly equal length, where the window is narrowest.
            const int secondCount = random.OneIn(2)
                                        ? std::clamp(firstCount + random.Below(5) - 2, 0, 40)
                                        : random.Below(41);
            c.first = random.Draw(alphabet, firstCount);
            c.second = random.Draw(alphabet, secondCount);
        }
        c.options = random.Options();
        for (bool workHarder : {false, true}) {
            c.options.workHarder = workHarder;
            const std::string problem = Disagreement(c);
            if (!problem.empty()) {
                const Case small = Shrink(c);
                ADD_FAILURE() << "pair " << pair << ": " << Report(c, problem)
                              << "smallest failing case found: "
                              << Report(small, Disagreement(small));
                return;
            }
        }
    }
}

// Longer files of mostly distinct lines among a few very common ones, as source text is: the
// search then releases candidates and skips superseded matches, which small cases never reach.
TEST(EngineDifferential, LongerSourceLikeFilesMatchTheReference) {
    RandomCases random(7u);
    const Lines common = {"}", "", "{", "    return 0;", "        break;"};
    for (int pair = 0; pair < 16; ++pair) {
        Case c;
        const int count = 400 + random.Below(1200);
        for (int n = 0; n < count; ++n) {
            c.first.push_back(random.OneIn(3) ? common[random.Below(5)]
                                              : "line " + std::to_string(random.Below(count)));
        }
        c.second = random.Edit(c.first, common);
        c.options = ComparisonOptions{};
        static constexpr int kWindows[] = {0, 3, 20, 100, 250};
        c.options.lineWindow = kWindows[random.Below(5)];
        for (bool workHarder : {false, true}) {
            c.options.workHarder = workHarder;
            const std::string problem = Disagreement(c);
            ASSERT_TRUE(problem.empty())
                << "pair " << pair << ", " << c.first.size() << " and " << c.second.size()
                << " lines, window " << c.options.lineWindow
                << (workHarder ? ", work harder: " : ": ") << problem;
        }
    }
}

// Inputs built against the search's shortcuts.

// Long runs of one line, where whole stretches of members already are thresholds; one to three
// distinct lines, where nearly every interval holds a match; a line repeated between distinct
// ones, where the thresholds among a class's members are not consecutive; files of very
// different lengths, where the band is wide and work harder makes a candidate for every member
// above the last threshold.
enum class Shape { OneLine, MostlyOneLine, TwoLines, ThreeLines, Blocks, Interleaved, Disjoint };

struct ShapeCase {
    const char* name;
    Shape shape;
};

Case MakeShape(RandomCases& random, Shape shape, int firstCount, int secondCount) {
    Case c;
    auto fill = [&](Lines& lines, int count, const Lines& alphabet) {
        lines = random.Draw(alphabet, count);
    };
    switch (shape) {
        case Shape::OneLine:
            fill(c.first, firstCount, {"A"});
            fill(c.second, secondCount, {"A"});
            break;
        case Shape::MostlyOneLine:
            for (Lines* side : {&c.first, &c.second}) {
                for (int n = side == &c.first ? firstCount : secondCount; n > 0; --n)
                    side->push_back(random.OneIn(40) ? "B" : "A");
            }
            break;
        case Shape::TwoLines:
            fill(c.first, firstCount, {"A", "B"});
            fill(c.second, secondCount, {"A", "B"});
            break;
        case Shape::ThreeLines:
            fill(c.first, firstCount, {"A", "B", "C"});
            fill(c.second, secondCount, {"A", "B", "C"});
            break;
        case Shape::Blocks:
            for (Lines* side : {&c.first, &c.second}) {
                const int count = side == &c.first ? firstCount : secondCount;
                while (static_cast<int>(side->size()) < count) {
                    const std::string line = random.OneIn(2) ? "A" : "B";
                    for (int n = 1 + random.Below(60);
                         n > 0 && static_cast<int>(side->size()) < count; --n)
                        side->push_back(line);
                }
            }
            break;
        case Shape::Interleaved:
            for (int n = 0; n < firstCount; ++n)
                c.first.push_back(n % 2 ? "A" : "line " + std::to_string(n));
            for (int n = 0; n < secondCount; ++n) {
                c.second.push_back(
                    random.OneIn(4) ? "line " + std::to_string(2 * random.Below(firstCount)) : "A");
            }
            break;
        case Shape::Disjoint:
            fill(c.first, firstCount, {"A", "B"});
            fill(c.second, secondCount, {"C", "D"});
            break;
    }
    return c;
}

using Method = CommonLineSearch::Method;

// The text written when the search goes one way: CompareLoadedFiles' steps, the way chosen.
std::string SearchedConditionalText(const Case& c, Method method) {
    LoadedFile a = LoadLines(c.first, "first");
    LoadedFile b = LoadLines(c.second, "second");
    LineClasses classes(c.options.switches);
    classes.ClassifyFirstFile(a);
    classes.MapSecondFile(b);
    CommonLineSearch search(classes, a.LineCount(), b.LineCount(), c.options.workHarder,
                            c.options.lineWindow, method);
    RunProgress inactive;
    EXPECT_TRUE(search.Run(inactive));
    TextStore output;
    WriteConditionalText(a, b, search.TakeChain(), output);
    return RenderConditionalText(output);
}

// Empty when the search agrees with the reference whichever way it goes, and the reference
// passes its own checks.
std::string AnyDisagreement(const Case& c) {
    const std::string problem = Disagreement(c);
    if (!problem.empty()) return problem;
    const std::string expected = ReferenceConditionalText(c.first, c.second, c.options);
    if (SearchedConditionalText(c, Method::Candidates) != expected)
        return "the search by candidates alone differs from the reference";
    if (SearchedConditionalText(c, Method::ThresholdWords) != expected)
        return "the search by threshold words differs from the reference";
    return {};
}

TEST(EngineDifferential, AdversarialShapesMatchTheReference) {
    const ShapeCase shapes[] = {
        {"one line", Shape::OneLine},         {"mostly one line", Shape::MostlyOneLine},
        {"two lines", Shape::TwoLines},       {"three lines", Shape::ThreeLines},
        {"runs of two lines", Shape::Blocks}, {"a line between distinct ones", Shape::Interleaved},
        {"nothing shared", Shape::Disjoint},
    };
    static constexpr int kWindows[] = {0, 1, 3, 250, 100000};
    RandomCases random(424242u);
    for (const ShapeCase& shape : shapes) {
        SCOPED_TRACE(shape.name);
        for (int pair = 0; pair < 40; ++pair) {
            const int count = 40 + random.Below(960);
            int firstCount = count;
            int secondCount = std::max(0, count + random.Below(5) - 2);
            if (pair % 3 == 1) secondCount = count / 7;  // very different lengths, either way
            if (pair % 3 == 2) firstCount = count / 7;
            Case c = MakeShape(random, shape.shape, firstCount, secondCount);
            c.options = ComparisonOptions{};
            c.options.lineWindow = kWindows[random.Below(5)];
            for (bool workHarder : {false, true}) {
                c.options.workHarder = workHarder;
                const std::string problem = AnyDisagreement(c);
                if (!problem.empty()) {
                    const Case small = Shrink(c, AnyDisagreement);
                    ADD_FAILURE() << shape.name << ", pair " << pair << ": "
                                  << Report(small, AnyDisagreement(small));
                    return;
                }
            }
        }
    }
}

// Longer than the reference can take in reasonable time: the threshold words replay their
// history over three levels of checkpoints, and matches thousands of lines apart send the
// trace beyond the words it keeps around the chain.
TEST(EngineDifferential, ThresholdWordsAgreeWithCandidatesOnLongInputs) {
    RandomCases random(99u);
    struct LongCase {
        const char* name;
        Case c;
        bool workHarderToo = true;
    };
    std::vector<LongCase> cases;
    cases.push_back(
        {"two lines, the second a tenth", MakeShape(random, Shape::TwoLines, 6000, 600)});
    cases.push_back(
        {"three lines, the first a tenth", MakeShape(random, Shape::ThreeLines, 600, 6000)});
    cases.push_back({"three lines, equal", MakeShape(random, Shape::ThreeLines, 4000, 4000)});
    // The short first file is soon all thresholds, whole groups of words of them, and now and
    // then a word of them gives way to a match below. Work harder takes the words only for
    // its first pass, and would take long here.
    cases.push_back({"two lines, the first a tenth, long",
                     MakeShape(random, Shape::TwoLines, 8000, 80000), false});
    cases.push_back({"runs of two lines", MakeShape(random, Shape::Blocks, 5000, 3000)});
    Case mixed;  // rows of rare lines go member by member beside the frequent ones' words
    for (Lines* side : {&mixed.first, &mixed.second}) {
        for (int n = side == &mixed.first ? 20000 : 2000; n > 0; --n)
            side->push_back(random.OneIn(3) ? "A" : "line " + std::to_string(random.Below(2000)));
    }
    cases.push_back({"a frequent line among rare ones", mixed});
    Case far;
    for (int n = 0; n < 30000; ++n)
        far.first.push_back(n % 4999 == 7 ? (n % 2 ? "A" : "B") : "line " + std::to_string(n));
    for (int n = 0; n < 3000; ++n)
        far.second.push_back(random.OneIn(3) ? (random.OneIn(2) ? "A" : "B") : "other");
    cases.push_back({"matches far apart", far});
    for (LongCase& entry : cases) {
        SCOPED_TRACE(entry.name);
        Case& c = entry.c;
        c.options = ComparisonOptions{};
        c.options.lineWindow = 100000;
        for (bool workHarder : {false, true}) {
            if (workHarder && !entry.workHarderToo) continue;
            c.options.workHarder = workHarder;
            const std::string expected = SearchedConditionalText(c, Method::Candidates);
            EXPECT_EQ(SearchedConditionalText(c, Method::ThresholdWords), expected)
                << (workHarder ? "with work harder" : "without work harder");
            EXPECT_EQ(ProductionConditionalText(c.first, c.second, c.options), expected);
        }
    }
}

// Around the words of threshold bits: a first file of B lines then A lines, a second file of A
// lines, one B line, then more A lines than the first file has. The A lines fill words, and a
// group of 64 words, with thresholds; the B line's match below them takes the place of their
// first threshold, so that word is no longer full, and the longest chain runs through it.
// The group is too long for the reference; the ways of searching must agree there.
TEST(EngineDifferential, WordsOfThresholdsThatGiveWay) {
    struct WordCase {
        const char* name;
        int firstB, firstA, secondA, secondAfter;
        bool workHarder;
    };
    const WordCase cases[] = {
        {"a word", 64, 200, 100, 300, false},
        {"a word, work harder", 64, 200, 100, 300, true},
        {"a word, one line off", 63, 200, 100, 300, false},
        {"a group of words", 4096, 4200, 4150, 4300, false},
    };
    for (const WordCase& w : cases) {
        SCOPED_TRACE(w.name);
        Case c;
        c.first.assign(static_cast<std::size_t>(w.firstB), "B");
        c.first.insert(c.first.end(), static_cast<std::size_t>(w.firstA), "A");
        c.second.assign(static_cast<std::size_t>(w.secondA), "A");
        c.second.push_back("B");
        c.second.insert(c.second.end(), static_cast<std::size_t>(w.secondAfter), "A");
        c.options.lineWindow = 100000;
        c.options.workHarder = w.workHarder;
        if (c.first.size() < 1000) {
            EXPECT_EQ(AnyDisagreement(c), "");
            continue;
        }
        const std::string expected = SearchedConditionalText(c, Method::Candidates);
        EXPECT_NE(expected.find("\nB\n"), std::string::npos) << "the B line is common";
        EXPECT_EQ(SearchedConditionalText(c, Method::ThresholdWords), expected);
        EXPECT_EQ(ProductionConditionalText(c.first, c.second, c.options), expected);
    }
}

// Runs of one line far longer than a machine word of members, so that thresholds are passed
// over a word of words at a time. Without work harder the first file's lines pair with the
// second's in order; with it the last match moves as far on as the band lets it.
TEST(EngineDifferential, RunsOfOneLineMatchInOrder) {
    struct RunCase {
        const char* name;
        int firstCount;
        int secondCount;
        bool workHarder;
        int common;    // common lines before the block
        int added;     // second-file lines in the block, or
        int deleted;   // first-file lines in it
        int trailing;  // common lines after it
    };
    const RunCase cases[] = {
        {"second longer", 6000, 9000, false, 6000, 3000, 0, 0},
        {"second longer, work harder", 6000, 9000, true, 5999, 3000, 0, 1},
        {"first longer", 9000, 6000, false, 6000, 0, 3000, 0},
        {"first longer, work harder", 9000, 6000, true, 6000, 0, 3000, 0},
        {"equal, work harder", 5000, 5000, true, 5000, 0, 0, 0},
    };
    for (const RunCase& c : cases) {
        SCOPED_TRACE(c.name);
        ComparisonOptions options;
        options.workHarder = c.workHarder;
        options.lineWindow = 100;
        Lines expected(static_cast<std::size_t>(c.common), "x");
        if (c.added > 0 || c.deleted > 0) {
            expected.push_back(c.added > 0 ? kIfDef : kIfNDef);
            expected.insert(expected.end(), static_cast<std::size_t>(c.added + c.deleted), "x");
            expected.push_back(kEndIf);
        }
        expected.insert(expected.end(), static_cast<std::size_t>(c.trailing), "x");
        EXPECT_EQ(
            ProductionConditionalText(Lines(static_cast<std::size_t>(c.firstCount), "x"),
                                      Lines(static_cast<std::size_t>(c.secondCount), "x"), options),
            JoinLines(expected));
    }
}

}  // namespace
}  // namespace tolvane
