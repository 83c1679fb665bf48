// Randomized merges. A predecessor of distinct lines gets two independent random edit sets;
// every result is checked against what holds for any merge (each predecessor line accounted
// for once, in order; each edited file readable back from the result; consistent counts and
// marks), and against the exact plain output where it is known: edits by one side only,
// identical edits, and edits far apart. Small alphabets with repeated lines cover the cases in
// which the common lines are not unique. Seeds are fixed, so a failure repeats; it is reported
// shrunk, with its three files and the result lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "DocumentFixture.h"
#include "document/ResultLine.h"
#include "support/MergeLines.h"
#include "support/ResultAttributes.h"

namespace tolvane::testing {
namespace {

// One edit of the predecessor: `removed` base lines from `at` replaced by `added` new lines. An
// insertion (removed 0) goes before base line `at`, or at the end when `at` is the base size.
struct Hunk {
    int at = 0;
    int removed = 0;
    int added = 0;
    bool shared = false;  // new lines named by position only, so both sides can begin alike
    int End() const { return at + removed; }
    bool IsInsertion() const { return removed == 0; }
    bool IsChange() const { return removed > 0 && added > 0; }
    bool operator==(const Hunk&) const = default;
};
using EditSet = std::vector<Hunk>;  // in base order, not overlapping

struct Scenario {
    int baseSize = 0;
    int minGap = 1;  // unchanged base lines between two hunks of one side
    EditSet first;
    EditSet second;
    bool identical = false;  // the second file is the first file: same edits, same new lines
};

struct Files {
    Lines base, first, second;
};

Lines Base(int size) {
    Lines lines;
    for (int i = 0; i < size; ++i)
        lines.push_back("base " + std::to_string(i));
    return lines;
}

// New lines are named by side, hunk and line, so they are fresh, and the same hunk yields the
// same text whether its side is applied alone or together with the other. Shared hunks are
// named by base position instead: two of them at one place, one on each side, begin with the
// same lines, and no file holds a line twice.
struct TaggedSet {
    const EditSet* edits;
    const char* tag;
};

Lines Apply(int baseSize, std::initializer_list<TaggedSet> sides) {
    struct Entry {
        Hunk hunk;
        const char* tag;
        int index;
    };
    std::vector<Entry> entries;
    for (const TaggedSet& side : sides) {
        for (std::size_t i = 0; i < side.edits->size(); ++i)
            entries.push_back({(*side.edits)[i], side.tag, static_cast<int>(i)});
    }
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry& x, const Entry& y) { return x.hunk.at < y.hunk.at; });
    Lines out;
    int next = 0;
    for (const Entry& e : entries) {
        for (; next < e.hunk.at; ++next)
            out.push_back("base " + std::to_string(next));
        for (int j = 0; j < e.hunk.added; ++j)
            out.push_back(e.hunk.shared
                              ? "shared-new " + std::to_string(e.hunk.at) + "." + std::to_string(j)
                              : std::string(e.tag) + " " + std::to_string(e.index) + "." +
                                    std::to_string(j));
        next += e.hunk.removed;
    }
    for (; next < baseSize; ++next)
        out.push_back("base " + std::to_string(next));
    return out;
}

Files FilesOf(const Scenario& s) {
    Files f{Base(s.baseSize), Apply(s.baseSize, {{&s.first, "first-new"}}), {}};
    f.second = s.identical ? f.first : Apply(s.baseSize, {{&s.second, "second-new"}});
    return f;
}

Lines BothApplied(const Scenario& s) {
    return Apply(s.baseSize, {{&s.first, "first-new"}, {&s.second, "second-new"}});
}

const EditSet& SecondEdits(const Scenario& s) {
    return s.identical ? s.first : s.second;
}

// Unchanged base lines between two hunks; negative or 0 when they touch or overlap.
int Separation(const Hunk& x, const Hunk& y) {
    return std::max(y.at - x.End(), x.at - y.End());
}

bool WellFormed(const EditSet& edits, int baseSize, int minGap) {
    for (std::size_t i = 0; i < edits.size(); ++i) {
        const Hunk& h = edits[i];
        if (h.removed < 0 || h.added < 0 || h.removed + h.added == 0) return false;
        if (h.at < 0 || h.End() > baseSize) return false;
        if (i > 0) {
            const Hunk& p = edits[i - 1];
            if (h.at < p.End() + minGap || (p.IsInsertion() && h.at <= p.at)) return false;
        }
    }
    return true;
}

bool WellFormed(const Scenario& s) {
    return WellFormed(s.first, s.baseSize, s.minGap) && WellFormed(s.second, s.baseSize, s.minGap);
}

bool FarApart(const Scenario& s) {
    for (const Hunk& x : s.first)
        for (const Hunk& y : SecondEdits(s))
            if (Separation(x, y) < 2) return false;
    return true;
}

int Insertions(const EditSet& edits) {
    return static_cast<int>(
        std::count_if(edits.begin(), edits.end(), [](const Hunk& h) { return h.IsInsertion(); }));
}

// The conflicts of one hunk on each side, from the merge rules. Insertions at one place always
// conflict. A change conflicts with an edit of the other side that begins inside it, after its
// first line. Two changes from the same line conflict when their first new lines differ; when
// they begin alike, the changes of the same old lines conflict only if neither version leads
// the other, and otherwise only if the one replacing fewer old lines adds more new lines. An
// edit meeting a change at or before its first line does not conflict, nor do deletions.
int ExpectedConflicts(const Scenario& s) {
    if (s.first.size() != 1 || SecondEdits(s).size() != 1) return 0;
    const Hunk& x = s.first[0];
    const Hunk& y = SecondEdits(s)[0];
    if (x.IsInsertion() && y.IsInsertion()) return x.at == y.at ? 1 : 0;
    auto beginsInside = [](const Hunk& change, const Hunk& other) {
        return change.IsChange() && change.at < other.at && other.at < change.End();
    };
    if (beginsInside(x, y) || beginsInside(y, x)) return 1;
    if (!x.IsChange() || !y.IsChange() || x.at != y.at) return 0;
    const bool sameLines =
        s.identical || (x.shared && y.shared);  // then one's new lines lead the other's
    if (!sameLines) return 1;
    if (x.removed == y.removed) return 0;
    const Hunk& shorter = x.removed < y.removed ? x : y;
    const Hunk& longer = x.removed < y.removed ? y : x;
    return shorter.added > longer.added ? 1 : 0;
}

// Generation.

int Uniform(std::mt19937& rng, int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(rng);
}
bool Chance(std::mt19937& rng, double p) {
    return std::bernoulli_distribution(p)(rng);
}

struct EditShape {
    double density = 0.2;  // chance that a hunk starts at a free base position
    int maxLines = 3;      // most lines one hunk removes or adds
    int minGap = 1;
    bool insertions = true;
};

EditSet RandomEdits(std::mt19937& rng, int baseSize, const EditShape& shape) {
    enum { kDelete, kChange, kInsert };
    EditSet edits;
    int pos = 0;
    while (pos <= baseSize) {
        if (!Chance(rng, shape.density)) {
            ++pos;
            continue;
        }
        if (pos == baseSize && !shape.insertions) break;
        const int kind =
            pos == baseSize ? kInsert : Uniform(rng, kDelete, shape.insertions ? kInsert : kChange);
        Hunk h{pos, 0, 0};
        if (kind != kInsert) h.removed = Uniform(rng, 1, std::min(shape.maxLines, baseSize - pos));
        if (kind != kDelete) h.added = Uniform(rng, 1, shape.maxLines);
        edits.push_back(h);
        pos = std::max(h.End() + shape.minGap, h.at + 1);
    }
    return edits;
}

Scenario Independent(std::mt19937& rng, int baseSize, const EditShape& shape) {
    Scenario s{baseSize, shape.minGap, {}, {}, false};
    s.first = RandomEdits(rng, baseSize, shape);
    s.second = RandomEdits(rng, baseSize, shape);
    return s;
}

// Independent edit sets, then some of the first file's hunks repeated in the second, as they
// are or with other line counts, beginning with the same new lines: identical and partly shared
// changes, and a change meeting an insertion with the same lines.
Scenario Related(std::mt19937& rng, int baseSize, const EditShape& shape) {
    Scenario s = Independent(rng, baseSize, shape);
    for (Hunk& h : s.first) {
        if (!Chance(rng, 0.5)) continue;
        h.shared = true;
        Hunk v = h;
        if (Chance(rng, 0.6)) {
            v.removed = Uniform(rng, 0, std::min(h.removed + 2, baseSize - h.at));
            v.added = Uniform(rng, v.removed == 0 ? 1 : 0, shape.maxLines + 1);
        }
        // Make room: drop the second file's hunks too close to the copy.
        std::erase_if(s.second, [&](const Hunk& w) {
            return !(w.End() + shape.minGap <= v.at && w.at < v.at) &&
                   !(v.End() + shape.minGap <= w.at && v.at < w.at);
        });
        s.second.insert(std::upper_bound(s.second.begin(), s.second.end(), v,
                                         [](const Hunk& x, const Hunk& y) { return x.at < y.at; }),
                        v);
    }
    return s;
}

// Files over a few texts, so that lines repeat: each edited file keeps, drops or replaces each
// predecessor line and inserts lines at random.
Files RepeatedLines(std::mt19937& rng, int baseSize, int alphabet) {
    auto text = [&] {
        return std::string(1, static_cast<char>('a' + Uniform(rng, 0, alphabet - 1)));
    };
    Files f;
    for (int i = 0; i < baseSize; ++i)
        f.base.push_back(text());
    for (Lines* edited : {&f.first, &f.second}) {
        const double editRate = Uniform(rng, 0, 4) * 0.1;
        for (const std::string& line : f.base) {
            while (Chance(rng, editRate / 2))
                edited->push_back(text());
            if (!Chance(rng, editRate))
                edited->push_back(line);
            else if (Chance(rng, 0.5))
                edited->push_back(text());
        }
        while (Chance(rng, editRate / 2))
            edited->push_back(text());
    }
    return f;
}

// Reporting.

std::string Quoted(const Lines& lines) {
    std::string out = "{";
    for (std::size_t i = 0; i < lines.size(); ++i)
        out += (i ? ", \"" : "\"") + lines[i] + "\"";
    return out + "}";
}

std::string Describe(const Files& f) {
    return "  base:   " + Quoted(f.base) + "\n  first:  " + Quoted(f.first) +
           "\n  second: " + Quoted(f.second) + "\n";
}

std::string Describe(const EditSet& edits) {
    std::string out;
    for (const Hunk& h : edits) {
        out += " [at " + std::to_string(h.at);
        if (h.removed) out += " -" + std::to_string(h.removed);
        if (h.added) out += " +" + std::to_string(h.added);
        if (h.shared) out += " shared";
        out += "]";
    }
    return out.empty() ? " none" : out;
}

std::string Describe(const Scenario& s) {
    return "  base of " + std::to_string(s.baseSize) + " lines; first edits:" + Describe(s.first) +
           (s.identical ? "; second file identical to the first\n"
                        : "; second edits:" + Describe(s.second) + "\n");
}

// Merging.

struct Outcome {
    bool ran = false;
    std::vector<StoredLine> lines;
    int conflicts = 0;
    int lineCount = 0;
    int differences = 0;
    std::string plain;                 // the included lines
    std::optional<std::string> saved;  // the plain output as saved, when it was
};

std::string Describe(const Outcome& o) {
    std::string out = "  result (" + std::to_string(o.conflicts) + " conflicts, lineCount " +
                      std::to_string(o.lineCount) + "):\n";
    if (o.lines.size() > 200)
        return out + "    (" + std::to_string(o.lines.size()) + " lines, not shown)\n";
    for (const StoredLine& line : o.lines)
        out += "    {" + DescribeAttribute(line.attribute) + "} " + line.text + "\n";
    return out;
}

class MergeProperty : public ::testing::Test {
protected:
    // Saving syncs the file to disk, which costs more than the merge; so the saved plain output
    // is read back for one merge in 16 and while shrinking, and the others take the included
    // lines, which the saved ones are checked to equal.
    Outcome Merge(const Files& f) {
        const std::string base = Write("base", f.base);
        const std::string first = Write("first", f.first);
        const std::string second = Write("second", f.second);
        // A fresh document each time, so that a reported case repeats on its own.
        CTolvaneDoc doc{host, DocumentSettings{}};
        Outcome o;
        o.ran = doc.RunMerge(true, false, false, false, base, first, second);
        if (!o.ran) return o;
        o.lines = StoredLines(doc.ResultLines());
        o.conflicts = doc.ConflictCount();
        o.lineCount = doc.LineCount();
        o.differences = doc.DifferenceCount();
        o.plain = JoinLines(TextsWhere(o.lines, [](std::uint8_t a) { return !IsExcluded(a); }));
        if (shrinking_ || merges_++ % 16 == 0) {
            const std::string out = dir.Path("out");
            o.saved = doc.WriteOutput(out, OutputMode::Plain, "") ? ReadFile(out) : "(not saved)";
        }
        return o;
    }

    // Removed first: truncating a file that has data costs this file system far more than
    // creating it afresh.
    std::string Write(const std::string& name, const Lines& lines) {
        std::error_code ignored;
        std::filesystem::remove(dir.Path(name), ignored);
        return dir.WriteLines(name, lines);
    }

    // What holds for every merge; the first broken rule, or empty.
    static std::string Invariants(const Files& f, const Outcome& o) {
        if (!o.ran) return "the merge did not run";
        if (o.lineCount != static_cast<int>(o.lines.size()))
            return "lineCount differs from the stored lines";
        for (const StoredLine& line : o.lines) {
            if (!IsMergeAttribute(line.attribute))
                return "unexpected attribute {" + DescribeAttribute(line.attribute) + "} on \"" +
                       line.text + "\"";
            if (o.conflicts == 0 && HasConflictMark(line.attribute))
                return "conflict mark on \"" + line.text + "\" with no conflict counted";
        }
        const bool allCommon = std::all_of(o.lines.begin(), o.lines.end(), [](const StoredLine& l) {
            return l.attribute == Attribute(LineKind::Common);
        });
        if ((o.differences == 0) != allCommon)
            return std::to_string(o.differences) + " differences counted";
        if (TextsWhere(o.lines, IsPredecessorLine) != f.base)
            return "the common, deleted and change-from lines are not the predecessor";
        if (TextsWhere(o.lines, [](std::uint8_t a) { return KeptBy(a, Origin::First); }) != f.first)
            return "the first file's lines are not the first file";
        if (TextsWhere(o.lines, [](std::uint8_t a) { return KeptBy(a, Origin::Second); }) !=
            f.second)
            return "the second file's lines are not the second file";
        if (o.saved && *o.saved != o.plain)
            return "the saved plain output is not the included lines";
        return "";
    }

    std::string CheckInvariants(const Files& f) { return Invariants(f, Merge(f)); }

    // Invariants, the exact plain output, the exact conflict count and what else the case knows.
    std::string CheckExact(const Files& f, const Lines& output, int conflicts,
                           const std::function<std::string(const Outcome&)>& more = nullptr) {
        const Outcome o = Merge(f);
        if (std::string broken = Invariants(f, o); !broken.empty()) return broken;
        if (o.plain != JoinLines(output))
            return "plain output differs; expected:\n" + JoinLines(output) + "actual:\n" + o.plain;
        if (o.conflicts != conflicts)
            return std::to_string(o.conflicts) + " conflicts counted, expected " +
                   std::to_string(conflicts);
        return more ? more(o) : "";
    }

    std::string CheckSwapped(const Files& f) {
        const Files swapped{f.base, f.second, f.first};
        const Outcome forth = Merge(f);
        const Outcome back = Merge(swapped);
        if (std::string broken = Invariants(f, forth); !broken.empty()) return broken;
        if (std::string broken = Invariants(swapped, back); !broken.empty())
            return "swapped: " + broken;
        if (forth.conflicts != back.conflicts)
            return std::to_string(forth.conflicts) + " conflicts, but " +
                   std::to_string(back.conflicts) + " with the files swapped";
        return "";
    }

    struct HunkProperty {
        const char* name;
        std::uint32_t seed;
        int cases;
        std::function<Scenario(std::mt19937&)> generate;
        std::function<bool(const Scenario&)> precondition;  // kept while shrinking
        std::function<std::string(const Scenario&)> check;  // empty when the property holds
    };

    void Verify(const HunkProperty& p) {
        SCOPED_TRACE(p.name);
        std::mt19937 rng(p.seed);
        for (int i = 0; i < p.cases; ++i) {
            const Scenario s = p.generate(rng);
            if (p.check(s).empty()) continue;
            shrinking_ = true;
            const Scenario small = Shrink(s, [&](const Scenario& c) {
                return WellFormed(c) && p.precondition(c) && !p.check(c).empty();
            });
            ReportFailure(p.name, i, p.check(small), Describe(small), FilesOf(small));
            shrinking_ = false;
            return;  // the first failure, shrunk, says enough
        }
    }

    struct FileProperty {
        const char* name;
        std::uint32_t seed;
        int cases;
        std::function<Files(std::mt19937&)> generate;
        std::function<std::string(const Files&)> check;
    };

    void Verify(const FileProperty& p) {
        SCOPED_TRACE(p.name);
        std::mt19937 rng(p.seed);
        for (int i = 0; i < p.cases; ++i) {
            const Files f = p.generate(rng);
            if (p.check(f).empty()) continue;
            shrinking_ = true;
            const Files small = Shrink(f, [&](const Files& c) { return !p.check(c).empty(); });
            ReportFailure(p.name, i, p.check(small), "", small);
            shrinking_ = false;
            return;
        }
    }

    void ReportFailure(const char* name, int index, const std::string& broken,
                       const std::string& scenario, const Files& f) {
        ADD_FAILURE() << name << ", case " << index << " (shown shrunk): " << broken << "\n"
                      << scenario
                      << (f.base.size() + f.first.size() + f.second.size() <= 180 ? Describe(f)
                                                                                  : "")
                      << Describe(Merge(f));
    }

    // Greedy shrinking: keep taking the first smaller case that still fails. Larger steps come
    // first so that big files shrink in few merges.
    static Scenario Shrink(Scenario s, const std::function<bool(const Scenario&)>& fails) {
        for (bool smaller = true; smaller;) {
            smaller = false;
            for (const Scenario& c : Smaller(s)) {
                if (fails(c)) {
                    s = c;
                    smaller = true;
                    break;
                }
            }
        }
        return s;
    }

    static std::vector<Scenario> Smaller(const Scenario& s) {
        std::vector<Scenario> out;
        std::vector<EditSet Scenario::*> sides = {&Scenario::first};
        if (!s.identical) sides.push_back(&Scenario::second);
        for (EditSet Scenario::*side : sides) {
            const int count = static_cast<int>((s.*side).size());
            for (int size = count; size >= 1; size /= 2) {
                for (int from = 0; from + size <= count; from += size) {
                    Scenario c = s;
                    (c.*side).erase((c.*side).begin() + from, (c.*side).begin() + from + size);
                    out.push_back(c);
                }
            }
        }
        // Unchanged predecessor lines, in runs of halving length.
        auto covered = [&](int line) {
            for (const EditSet* edits : {&s.first, &s.second})
                for (const Hunk& h : *edits)
                    if (h.at <= line && line < h.End()) return true;
            return false;
        };
        for (int size = s.baseSize; size >= 1; size /= 2) {
            for (int from = 0; from + size <= s.baseSize; from += size) {
                Scenario c = s;
                for (int line = from + size - 1; line >= from; --line) {
                    if (covered(line)) continue;
                    --c.baseSize;
                    for (EditSet* edits : {&c.first, &c.second})
                        for (Hunk& h : *edits)
                            if (h.at > line) --h.at;
                }
                if (c.baseSize != s.baseSize) out.push_back(c);
            }
        }
        for (EditSet Scenario::*side : sides) {
            for (std::size_t i = 0; i < (s.*side).size(); ++i) {
                for (int Hunk::*field : {&Hunk::removed, &Hunk::added}) {
                    Scenario c = s;
                    Hunk& h = (c.*side)[i];
                    if (h.*field == 0) continue;
                    --(h.*field);
                    out.push_back(c);
                }
            }
        }
        return out;
    }

    static Files Shrink(Files f, const std::function<bool(const Files&)>& fails) {
        for (bool smaller = true; smaller;) {
            smaller = false;
            for (Lines Files::*file : {&Files::base, &Files::first, &Files::second}) {
                const int count = static_cast<int>((f.*file).size());
                for (int size = count; size >= 1 && !smaller; size /= 2) {
                    for (int from = 0; from + size <= count && !smaller; from += size) {
                        Files c = f;
                        (c.*file).erase((c.*file).begin() + from, (c.*file).begin() + from + size);
                        if (fails(c)) {
                            f = c;
                            smaller = true;
                        }
                    }
                }
                if (smaller) break;
            }
        }
        return f;
    }

    static bool Always(const Scenario&) { return true; }

    TempDir dir;
    RecordingHost host;
    int merges_ = 0;
    bool shrinking_ = false;
};

TEST_F(MergeProperty, EditsByOneSideOnlyGiveThatSide) {
    Verify(HunkProperty{
        "one side edits", 11, 400,
        [](std::mt19937& rng) {
            const int size = Uniform(rng, 0, 30);
            EditShape shape{Uniform(rng, 1, 4) * 0.1, Uniform(rng, 1, 4), Uniform(rng, 0, 1)};
            Scenario s{size, shape.minGap, RandomEdits(rng, size, shape), {}, false};
            if (Chance(rng, 0.5)) std::swap(s.first, s.second);
            return s;
        },
        [](const Scenario& s) { return s.first.empty() || s.second.empty(); },
        [this](const Scenario& s) {
            const Files f = FilesOf(s);
            const bool firstEdits = !s.first.empty();
            const Origin side = firstEdits ? Origin::First : Origin::Second;
            return CheckExact(f, firstEdits ? f.first : f.second, 0, [side](const Outcome& o) {
                for (const StoredLine& line : o.lines) {
                    const Origin origin = OriginOf(line.attribute);
                    if (origin != Origin::None && origin != side)
                        return "\"" + line.text + "\" has another origin";
                }
                return std::string();
            });
        }});
}

// Insertions by both files at one place are a conflict even when identical (the shared lines
// come before the region, so nothing carries the mark); identical changes and deletions are
// not. So identical edit sets conflict once per pure insertion, and never without one.
TEST_F(MergeProperty, IdenticalEditsGiveThatVersion) {
    Verify(HunkProperty{
        "identical edits", 12, 400,
        [](std::mt19937& rng) {
            const int size = Uniform(rng, 0, 30);
            EditShape shape{Uniform(rng, 1, 4) * 0.1, Uniform(rng, 1, 4), 1, Chance(rng, 0.3)};
            return Scenario{size, shape.minGap, RandomEdits(rng, size, shape), {}, true};
        },
        Always,
        [this](const Scenario& s) {
            const Files f = FilesOf(s);
            return CheckExact(f, f.first, Insertions(s.first), [](const Outcome& o) {
                for (const StoredLine& line : o.lines)
                    if (HasConflictMark(line.attribute))
                        return "\"" + line.text + "\" carries the conflict mark";
                return std::string();
            });
        }});
}

TEST_F(MergeProperty, EditsFarApartGiveBothApplied) {
    Verify(HunkProperty{
        "edits far apart", 13, 400,
        [](std::mt19937& rng) {
            const int size = Uniform(rng, 0, 40);
            EditShape shape{Uniform(rng, 1, 3) * 0.1, Uniform(rng, 1, 4), 1};
            Scenario s = Independent(rng, size, shape);
            std::erase_if(s.second, [&](const Hunk& y) {
                return std::any_of(s.first.begin(), s.first.end(),
                                   [&](const Hunk& x) { return Separation(x, y) < 2; });
            });
            return s;
        },
        FarApart, [this](const Scenario& s) { return CheckExact(FilesOf(s), BothApplied(s), 0); }});
}

TEST_F(MergeProperty, AnyMergeAccountsForEveryLine) {
    Verify(HunkProperty{
        "overlapping edits", 14, 400,
        [](std::mt19937& rng) {
            const int size = Uniform(rng, 0, 25);
            const EditShape shape{Uniform(rng, 1, 5) * 0.1, Uniform(rng, 1, 5), Uniform(rng, 0, 1)};
            return Chance(rng, 0.5) ? Independent(rng, size, shape) : Related(rng, size, shape);
        },
        Always, [this](const Scenario& s) { return CheckInvariants(FilesOf(s)); }});
}

// With repeated lines the common lines are not unique, so only what holds for any merge is
// checked.
TEST_F(MergeProperty, RepeatedLinesAccountForEveryLine) {
    Verify(FileProperty{"repeated lines", 15, 400,
                        [](std::mt19937& rng) {
                            return RepeatedLines(rng, Uniform(rng, 0, 25), Uniform(rng, 1, 4));
                        },
                        [this](const Files& f) { return CheckInvariants(f); }});
}

TEST_F(MergeProperty, SingleEditsConflictWhenTheyOverlap) {
    Verify(HunkProperty{
        "one hunk each", 17, 400,
        [](std::mt19937& rng) {
            const int size = Uniform(rng, 1, 8);
            auto hunk = [&](int at) {
                Hunk h{at, Uniform(rng, 0, std::min(3, size - at)), 0, Chance(rng, 0.7)};
                h.added = Uniform(rng, h.removed == 0 ? 1 : 0, 3);
                return h;
            };
            const Hunk x = hunk(Uniform(rng, 0, size));
            const Hunk y =
                hunk(Chance(rng, 0.4) ? x.at : std::clamp(x.at + Uniform(rng, -3, 3), 0, size));
            return Scenario{size, 1, {x}, {y}, false};
        },
        [](const Scenario& s) { return s.first.size() <= 1 && s.second.size() <= 1; },
        [this](const Scenario& s) {
            const Files f = FilesOf(s);
            const Outcome o = Merge(f);
            if (std::string broken = Invariants(f, o); !broken.empty()) return broken;
            const int expected = ExpectedConflicts(s);
            if (o.conflicts != expected)
                return std::to_string(o.conflicts) + " conflicts counted, expected " +
                       std::to_string(expected);
            return std::string();
        }});
}

TEST_F(MergeProperty, SwappingTheEditedFilesKeepsTheConflicts) {
    Verify(HunkProperty{
        "swapped files", 16, 200,
        [](std::mt19937& rng) {
            const int size = Uniform(rng, 0, 25);
            const EditShape shape{Uniform(rng, 1, 5) * 0.1, Uniform(rng, 1, 5), Uniform(rng, 0, 1)};
            return Chance(rng, 0.5) ? Independent(rng, size, shape) : Related(rng, size, shape);
        },
        Always, [this](const Scenario& s) { return CheckSwapped(FilesOf(s)); }});
}

// Files of a few thousand lines. The edits stay balanced, so the shift between the files stays
// well inside the engine's default line window.
TEST_F(MergeProperty, LargeFiles) {
    const std::vector<HunkProperty> properties = {
        {"large, edits far apart", 21, 2,
         [](std::mt19937& rng) {
             Scenario s = Independent(rng, 4000, EditShape{0.02, 6, 1});
             std::erase_if(s.second, [&](const Hunk& y) {
                 return std::any_of(s.first.begin(), s.first.end(),
                                    [&](const Hunk& x) { return Separation(x, y) < 2; });
             });
             return s;
         },
         FarApart, [this](const Scenario& s) { return CheckExact(FilesOf(s), BothApplied(s), 0); }},
        {"large, one side edits", 22, 1,
         [](std::mt19937& rng) {
             const EditShape shape{0.05, 8, 1};
             return Scenario{3000, 1, RandomEdits(rng, 3000, shape), {}, false};
         },
         [](const Scenario& s) { return s.second.empty(); },
         [this](const Scenario& s) { return CheckExact(FilesOf(s), FilesOf(s).first, 0); }},
        {"large, identical changes and deletions", 23, 1,
         [](std::mt19937& rng) {
             const EditShape shape{0.05, 8, 1, false};
             return Scenario{3000, 1, RandomEdits(rng, 3000, shape), {}, true};
         },
         Always,
         [this](const Scenario& s) {
             return CheckExact(FilesOf(s), FilesOf(s).first, Insertions(s.first));
         }},
        {"large, overlapping edits", 24, 1,
         [](std::mt19937& rng) {
             return Independent(rng, 3000, EditShape{0.08, 10, 0});
         },
         Always, [this](const Scenario& s) { return CheckSwapped(FilesOf(s)); }},
        {"large, related edits", 26, 1,
         [](std::mt19937& rng) {
             return Related(rng, 3000, EditShape{0.08, 10, 0});
         },
         Always, [this](const Scenario& s) { return CheckSwapped(FilesOf(s)); }},
    };
    for (const HunkProperty& p : properties)
        Verify(p);

    Verify(FileProperty{"large, repeated lines", 25, 2,
                        [](std::mt19937& rng) { return RepeatedLines(rng, 2000, 26); },
                        [this](const Files& f) { return CheckInvariants(f); }});
}

}  // namespace
}  // namespace tolvane::testing
