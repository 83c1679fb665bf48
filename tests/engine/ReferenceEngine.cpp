/*
 * Compares two lists of lines by a plain search for a longest chain of common lines and writes the
 * result as conditional text. The switches turn each line into a key, and first-file lines with
 * equal keys form a class. The second file is walked once from top to bottom, and its matches
 * extend chains whose ends are found through the threshold intervals. The longest chain, followed
 * back through its predecessors, gives an edit script in reverse order, which is then written from
 * its end. The working state is local to one call.
 */
#include "engine/ReferenceEngine.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace tolvane::reference {

namespace {

// Only these two count for the outer switch; a form feed, say, stays.
bool IsOuterBlank(unsigned char c) {
    return c == 0x20 || c == 0x09;
}

// Space and 0x09 to 0x0D for the embedded switch; bytes from 0x80 up are never white space.
bool IsEmbeddedBlank(unsigned char c) {
    return c == 0x20 || (c >= 0x09 && c <= 0x0D);
}

struct LineClass {
    std::vector<std::int32_t> lines;  // first-file lines with this key, increasing
};

// A range of first-file lines, both ends included. For r of 1 or more, low is the earliest line at
// which a chain of r matches is known to end. The default of -1 to -1 holds no line.
struct ThresholdInterval {
    std::int32_t low = -1;
    std::int32_t high = -1;
};

struct Candidate {
    std::int32_t firstLine = 0;
    std::int32_t secondLine = 0;
    // Unmatched lines of both files between the chain's matches; those before its first match are
    // not counted.
    std::int32_t gap = 0;
    std::int32_t length = 0;
    const Candidate* predecessor = nullptr;
};

struct EditStep {
    char operation;  // 'd', 'a' or 'n'
    // Points into the caller's lists, which must outlive the script.
    const std::string* text;
};

constexpr std::string_view kIfNDef = "#ifndef __TOLVANE__";
constexpr std::string_view kIfDef = "#ifdef __TOLVANE__";
constexpr std::string_view kElse = "#else /* __TOLVANE__ */";
constexpr std::string_view kEndIf = "#endif /* not __TOLVANE__ */";

void WriteLine(std::string& out, std::string_view text) {
    out.append(text);
    out.push_back('\n');
}

}  // namespace

// The order of the steps matters. With both white space switches on, a leading form feed is kept
// by the trimming and then becomes a space; squeezing first would let the trimming remove it. With
// all three switches on, " \tA  B " becomes "a b".
std::string ReferenceComparisonKey(std::string_view text, const ComparisonOptions& options) {
    std::string key(text);
    if (options.switches.ignoreOuterWhiteSpace) {
        std::size_t begin = 0;
        while (begin < key.size() && IsOuterBlank(static_cast<unsigned char>(key[begin]))) {
            ++begin;
        }
        std::size_t end = key.size();
        // Stopping at begin leaves an empty key for a line of nothing but blanks.
        while (end > begin && IsOuterBlank(static_cast<unsigned char>(key[end - 1])))
            --end;
        key = key.substr(begin, end - begin);
    }
    if (options.switches.ignoreEmbeddedWhiteSpace) {
        std::string squeezed;
        bool inRun = false;
        for (char c : key) {
            if (IsEmbeddedBlank(static_cast<unsigned char>(c))) {
                // A run becomes one space even at the line's edges, so this switch alone does not
                // make " A" equal to "A".
                if (!inRun) squeezed.push_back(' ');
                inRun = true;
            } else {
                squeezed.push_back(c);
                inRun = false;
            }
        }
        key = squeezed;
    }
    if (options.switches.ignoreCase) {
        for (char& c : key) {
            // Only ASCII letters are folded; bytes from 0x80 up must match exactly.
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return key;
}

ReferenceResult ReferenceCompare(const std::vector<std::string>& first,
                                 const std::vector<std::string>& second,
                                 const ComparisonOptions& options) {
    ReferenceResult result;
    const auto M = static_cast<std::int32_t>(first.size());
    const auto N = static_cast<std::int32_t>(second.size());

    // Classes of the first file's lines, then each second-file line's class (or none).
    std::map<std::string, LineClass> classes;
    for (std::int32_t i = 0; i < M; ++i) {
        classes[ReferenceComparisonKey(first[i], options)].lines.push_back(i);
    }
    std::vector<const LineClass*> classOfSecond(N, nullptr);
    for (std::int32_t j = 0; j < N; ++j) {
        auto found = classes.find(ReferenceComparisonKey(second[j], options));
        // Keeping the address is sound because map nodes do not move and no class is added after
        // the first loop.
        if (found != classes.end()) classOfSecond[j] = &found->second;
    }

    // Thresholds as intervals; interval 0 starts as the whole first file.
    std::vector<ThresholdInterval> intervals(M + 1);
    intervals[0] = {0, M - 1};
    std::uint32_t k = 0;
    // Indexed by first-file line: the candidate last made there, or null.
    std::vector<const Candidate*> chainEnd(M, nullptr);
    // Owned one by one so that their addresses hold while the vector grows. A candidate replaced
    // in chainEnd must live on, as later ones may still have it as predecessor.
    std::vector<std::unique_ptr<Candidate>> allCandidates;  // released together at the end

    auto makeCandidate = [&](std::int32_t i, std::int32_t j, const Candidate* predecessor) {
        auto c = std::make_unique<Candidate>();
        c->firstLine = i;
        c->secondLine = j;
        c->predecessor = predecessor;
        if (predecessor == nullptr) {
            c->length = 1;
            c->gap = 0;
        } else {
            c->length = predecessor->length + 1;
            c->gap = predecessor->gap + (i - predecessor->firstLine - 1) +
                     (j - predecessor->secondLine - 1);
        }
        allCandidates.push_back(std::move(c));
        return allCandidates.back().get();
    };

    const std::int64_t difference = static_cast<std::int64_t>(M) - N;
    // Files of 10 and 7 lines with a window of 5 allow line numbers to differ by up to 8. The
    // length difference is added so that a match shifted by it stays in reach.
    const std::int64_t W = (difference < 0 ? -difference : difference) + options.lineWindow;

    for (std::int32_t j = 0; j < N; ++j) {
        const LineClass* lineClass = classOfSecond[j];
        if (lineClass == nullptr) continue;
        // Taken from the last line to the first, so that chain ends below i still come from
        // earlier second-file lines. Upwards, one second-file line could follow itself in a chain.
        for (auto it = lineClass->lines.rbegin(); it != lineClass->lines.rend(); ++it) {
            const std::int32_t i = *it;
            const std::int64_t distance = static_cast<std::int64_t>(i) - j;
            if ((distance < 0 ? -distance : distance) > W) continue;

            // Which interval among 0..k holds i.
            std::int64_t lo = 0;
            std::int64_t hi = k;
            std::int64_t r = -1;
            while (lo <= hi) {
                const std::int64_t mid = (lo + hi) / 2;
                if (i < intervals[mid].low) {
                    hi = mid - 1;
                } else if (i > intervals[mid].high) {
                    // An emptied interval 0 of -1 to -1 also leads here, which sends the search on
                    // to interval 1.
                    lo = mid + 1;
                } else {
                    r = mid;
                    break;
                }
            }
            if (r < 0) {
                // Intervals 0 to k together cover the first file without a gap, so a miss means
                // that this rule was broken.
                result.intervalSearchFailed = true;
                continue;
            }
            ThresholdInterval& here = intervals[r];

            if (i > 0 && i > here.low) {
                const std::int32_t L = here.low;
                const Candidate* predecessor = chainEnd[L];
                if (options.workHarder && chainEnd[L] != nullptr) {
                    // Of equally long chains ending before i, take the one with the most
                    // unmatched lines behind it, and of those the latest.
                    std::int32_t best = L;
                    for (std::int32_t c = L + 1; c <= i - 1; ++c) {
                        if (chainEnd[c] != nullptr &&
                            chainEnd[c]->length == chainEnd[best]->length &&
                            chainEnd[c]->gap >= chainEnd[best]->gap) {
                            best = c;
                        }
                    }
                    predecessor = chainEnd[best];
                }
                chainEnd[i] = makeCandidate(i, j, predecessor);
                // Line i becomes the earliest end of a chain of r + 1 matches, and this interval
                // is cut just before it. With five lines and a first match at 3, interval 0
                // becomes 0 to 2 and interval 1 becomes 3 to 4. The maximum keeps the end of an
                // interval that already exists.
                ThresholdInterval& next = intervals[r + 1];
                next.low = i;
                next.high = std::max(next.high, here.high);
                here.high = i - 1;
                if (r + 1 > static_cast<std::int64_t>(k)) k = static_cast<std::uint32_t>(r + 1);
            } else if (i > 0 && i == here.low) {
                if (options.workHarder && chainEnd[i] != nullptr) {
                    // Moves the match to a later second-file line at the same length. For A, B
                    // against A, B, B the first file's B ends up paired with the last B, and the
                    // added one is written before it.
                    chainEnd[i] = makeCandidate(i, j, chainEnd[i]->predecessor);
                }
            } else if (i == 0 && r == 0) {
                chainEnd[0] = makeCandidate(0, j, nullptr);
                ThresholdInterval& next = intervals[1];
                next.low = 0;
                next.high = std::max(next.high, here.high);
                here.low = -1;
                here.high = -1;
                if (k == 0) k = 1;
            }
        }
    }

    // The edit script, built from the ends of both files backwards.
    std::vector<EditStep> script;
    std::int32_t x = M - 1;
    std::int32_t y = N - 1;
    if (k > 0) {
        // The low end of interval k is where a longest chain ends.
        for (const Candidate* c = chainEnd[intervals[k].low]; c != nullptr; c = c->predecessor) {
            // Additions go in before deletions because the script is read backwards: in the output
            // the deletions then come first, and both can share one block around #else. The two
            // loops after the chain keep the same order.
            while (y > c->secondLine) {
                script.push_back({'a', &second[y]});
                --y;
            }
            while (x > c->firstLine) {
                script.push_back({'d', &first[x]});
                --x;
            }
            // The first file's text stands for both, which shows when the switches let differing
            // lines match.
            script.push_back({'n', &first[c->firstLine]});
            x = c->firstLine - 1;
            y = c->secondLine - 1;
        }
    }
    while (y >= 0) {
        script.push_back({'a', &second[y]});
        --y;
    }
    while (x >= 0) {
        script.push_back({'d', &first[x]});
        --x;
    }

    // Written in file order, which is the reverse of building.
    std::string& out = result.conditionalText;
    std::size_t s = script.size();
    while (s > 0) {
        const EditStep& step = script[s - 1];
        if (step.operation == 'd') {
            WriteLine(out, kIfNDef);
            while (s > 0 && script[s - 1].operation == 'd') {
                WriteLine(out, *script[s - 1].text);
                --s;
            }
            // A deleted run followed directly by an added one shares its block, so B changed to X
            // gives #ifndef, B, #else, X, #endif.
            if (s > 0 && script[s - 1].operation == 'a') {
                WriteLine(out, kElse);
                while (s > 0 && script[s - 1].operation == 'a') {
                    WriteLine(out, *script[s - 1].text);
                    --s;
                }
            }
            WriteLine(out, kEndIf);
        } else if (step.operation == 'a') {
            WriteLine(out, kIfDef);
            while (s > 0 && script[s - 1].operation == 'a') {
                WriteLine(out, *script[s - 1].text);
                --s;
            }
            WriteLine(out, kEndIf);
        } else {
            WriteLine(out, *step.text);
            ++result.commonLength;
            --s;
        }
    }
    return result;
}

std::string ReferenceConditionalText(const std::vector<std::string>& first,
                                     const std::vector<std::string>& second,
                                     const ComparisonOptions& options) {
    return ReferenceCompare(first, second, options).conditionalText;
}

}  // namespace tolvane::reference
