#!/usr/bin/env python3
"""Deterministic generator of large comparison inputs for bench/run.sh.

Writes into --out (default bench/data):
  source_a.txt   source_b.txt     C-like text and a copy with ~1% of lines edited
  distinct_a.txt distinct_b.txt   all-distinct lines and an edited copy
  dups_a.txt     dups_b.txt       lines drawn from a ~20-line alphabet, edited copy
  merge_base.txt merge_first.txt merge_second.txt
                                  C-like base and two independent ~1% edit sets,
                                  some of whose hunks overlap
  MANIFEST                        the parameters used, so run.sh can tell stale data

With --only adversarial (for bench/adversarial.sh, never part of the default
sets) it writes instead adv_<shape>_a.txt and adv_<shape>_b.txt for the shapes
in ADVERSARIAL_SHAPES, pairs built against a longest-common-subsequence search:
long runs of one line, two to five distinct lines, very different lengths, all
lines distinct and shuffled, nothing shared.

Standard library only; the same arguments always give byte-identical files
(random.Random with fixed seeds, no hash()- or set-order dependence).
"""

import argparse
import os
import random
import sys

SEED = 20240611
EDIT_FRACTION = 0.01   # share of lines touched by the edit sets
OVERLAP_FRACTION = 0.1  # share of the second merge edit set placed on the first's hunks
FORMAT_VERSION = 1      # bump when the output for the same arguments changes

WORDS = (
    "alpha beta gamma delta count index buffer length offset total value state "
    "node entry table cursor limit width height frame block chunk token parser "
    "reader writer stream handle result status flags mask level depth queue "
    "stack item key hash slot range start end first last next prev left right "
    "size temp scratch input output source target config option record field"
).split()
TYPES = ("int", "long", "unsigned", "size_t", "double", "char *", "struct node *", "bool")
OPS = ("+", "-", "*", "/", "%", "&", "|", "^", "<<", ">>")
CMPS = ("<", ">", "<=", ">=", "==", "!=")

# The duplicate-heavy alphabet: short lines a real file repeats constantly.
DUP_ALPHABET = (
    "}", "", "{", "    }", "    return 0;", "        break;", "    else", "    {",
    "        continue;", "    i++;", "    return -1;", "#endif", "/* */", "    default:",
    "        return;", "    free(p);", "    p = NULL;", "        }", "    case 0:",
    "    return result;",
)


class SourceWriter:
    """Produces C-like lines: functions with comments, braces, statements."""

    def __init__(self, rng):
        self.rng = rng
        self.counter = 0

    def ident(self):
        r = self.rng
        self.counter += 1
        if r.random() < 0.5:
            return "%s_%s" % (r.choice(WORDS), r.choice(WORDS))
        return "%s%d" % (r.choice(WORDS), r.randrange(1000))

    def expr(self):
        r = self.rng
        k = r.random()
        if k < 0.4:
            return "%s %s %d" % (self.ident(), r.choice(OPS), r.randrange(100000))
        if k < 0.7:
            return "%s(%s, %d)" % (self.ident(), self.ident(), r.randrange(4096))
        if k < 0.9:
            return "%s[%s] %s %s" % (self.ident(), self.ident(), r.choice(OPS), self.ident())
        return str(r.randrange(1 << 20))

    def statement(self, indent):
        r = self.rng
        pad = "    " * indent
        k = r.random()
        if k < 0.35:
            return "%s%s = %s;" % (pad, self.ident(), self.expr())
        if k < 0.55:
            return "%s%s(%s, %s);" % (pad, self.ident(), self.ident(), self.expr())
        if k < 0.7:
            return "%s%s %s = %s;" % (pad, r.choice(TYPES), self.ident(), self.expr())
        if k < 0.8:
            return "%s%s += %s;" % (pad, self.ident(), self.expr())
        if k < 0.87:
            return "%sif (%s %s %d)" % (pad, self.ident(), r.choice(CMPS), r.randrange(1000))
        if k < 0.92:
            return "%s// %s %s %s" % (pad, r.choice(WORDS), r.choice(WORDS), self.ident())
        if k < 0.96:
            return pad + "break;"
        return pad + "continue;"

    def function(self):
        """Returns the lines of one function, followed by a blank line."""
        r = self.rng
        out = []
        k = r.random()
        if k < 0.4:
            out.append("/* %s: %s the %s of %s. */" % (
                self.ident(), r.choice(WORDS), r.choice(WORDS), self.ident()))
        elif k < 0.6:
            out += ["/*", " * %s %s %s %d" % (r.choice(WORDS), r.choice(WORDS), self.ident(),
                                              r.randrange(100000)), " */"]
        out.append("static %s %s(%s %s, %s %s)" % (
            r.choice(TYPES), self.ident(), r.choice(TYPES), self.ident(),
            r.choice(TYPES), self.ident()))
        out.append("{")
        for _ in range(r.randrange(1, 4)):
            out.append("    %s %s = %d;" % (r.choice(TYPES), self.ident(), r.randrange(100)))
        if r.random() < 0.5:
            out.append("")
        for _ in range(r.randrange(1, 4)):
            k = r.random()
            if k < 0.35:
                out.append("    for (int i = 0; i < %s; ++i) {" % self.ident())
                for _ in range(r.randrange(1, 4)):
                    out.append(self.statement(2))
                out.append("    }")
            elif k < 0.65:
                out.append("    if (%s %s %s) {" % (self.ident(), r.choice(CMPS), self.expr()))
                for _ in range(r.randrange(1, 3)):
                    out.append(self.statement(2))
                if r.random() < 0.3:
                    out.append("        return 0;")
                out.append("    }")
            else:
                for _ in range(r.randrange(1, 4)):
                    out.append(self.statement(1))
        out.append("    return 0;" if r.random() < 0.7 else "    return %s;" % self.ident())
        out.append("}")
        out.append("")
        return out

    def lines(self, count):
        out = ["#include <stdio.h>", "#include <stdlib.h>", "#include <string.h>", ""]
        while len(out) < count:
            out += self.function()
        del out[count:]
        return out


def plan_hunks(rng, count, fraction=EDIT_FRACTION):
    """Scattered, non-overlapping hunks as (start, old_length, new_length) in base lines.

    One hunk per segment of the file keeps them scattered and apart; 1-5 lines each.
    """
    per_hunk = 3.0  # mean touched lines of one hunk
    hunks_wanted = max(1, int(count * fraction / per_hunk))
    segment = max(12, count // hunks_wanted)
    hunks = []
    for base in range(0, count - segment + 1, segment):
        size = rng.randint(1, 5)
        kind = rng.random()
        if kind < 0.5:  # change: replace with a similar number of lines
            old, new = size, max(1, size + rng.randint(-1, 1))
        elif kind < 0.75:  # insert
            old, new = 0, size
        else:  # delete
            old, new = size, 0
        # Keep 3 lines free at both ends of the segment so hunks never touch.
        start = base + 3 + rng.randrange(max(1, segment - old - 6))
        hunks.append((start, old, new))
    return hunks, segment


def apply_hunks(base, hunks, make_line):
    """Applies sorted non-overlapping hunks; make_line() supplies each new line."""
    out = []
    at = 0
    for start, old, new in hunks:
        out.extend(base[at:start])
        for _ in range(new):
            out.append(make_line())
        at = start + old
    out.extend(base[at:])
    return out


def write_lines(path, lines):
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write("\n".join(lines))
        f.write("\n")


def make_source(count, seed):
    rng = random.Random(seed)
    writer = SourceWriter(rng)
    a = writer.lines(count)
    hunks, _ = plan_hunks(rng, len(a))
    edit_rng = random.Random(seed + 1)
    editor = SourceWriter(edit_rng)
    serial = [0]

    def new_line():
        # Mostly ordinary statements (some of which happen to repeat), now and
        # then a common line, as real edits are.
        serial[0] += 1
        k = edit_rng.random()
        if k < 0.1:
            return edit_rng.choice(("}", "", "    return 0;", "    }"))
        if k < 0.3:
            return "    edited_%d = %s;" % (serial[0], editor.expr())
        return editor.statement(edit_rng.randint(1, 2))

    return a, apply_hunks(a, hunks, new_line)


def make_distinct(count, seed):
    rng = random.Random(seed)
    a = ["%07d %s %s %08x" % (i, rng.choice(WORDS), rng.choice(WORDS), rng.getrandbits(32))
         for i in range(count)]
    hunks, _ = plan_hunks(rng, count)
    serial = [0]

    def new_line():
        serial[0] += 1  # the "edit" prefix keeps new lines apart from all old ones
        return "edit %06d %s %08x" % (serial[0], rng.choice(WORDS), rng.getrandbits(32))

    return a, apply_hunks(a, hunks, new_line)


def make_dups(count, seed):
    rng = random.Random(seed)
    a = [rng.choice(DUP_ALPHABET) for _ in range(count)]
    hunks, _ = plan_hunks(rng, count)
    return a, apply_hunks(a, hunks, lambda: rng.choice(DUP_ALPHABET))


def make_merge(count, seed):
    rng = random.Random(seed)
    base = SourceWriter(rng).lines(count)
    first_hunks, segment = plan_hunks(rng, len(base))

    # The second edit set shares the segmentation: in most segments its hunk sits
    # well away from the first set's, in some it overlaps it (a conflict, or an
    # identical change when both sides made the same edit).
    second_hunks = []
    for index, (fstart, fold, fnew) in enumerate(first_hunks):
        seg_lo = (fstart // segment) * segment
        seg_hi = min(seg_lo + segment, len(base))
        if rng.random() < OVERLAP_FRACTION:
            if rng.random() < 0.3:
                second_hunks.append((fstart, fold, fnew, index, True))
                continue
            old = rng.randint(1, 5)
            start = max(seg_lo + 3, fstart + rng.randint(-2, max(0, fold - 1)))
            start = min(start, seg_hi - 3 - old)
            second_hunks.append((start, old, rng.randint(0, 5), None, True))
            continue
        size = rng.randint(1, 5)
        kind = rng.random()
        if kind < 0.5:
            old, new = size, max(1, size + rng.randint(-1, 1))
        elif kind < 0.75:
            old, new = 0, size
        else:
            old, new = size, 0
        # Pick the half of the segment the first set's hunk is not in, at a
        # distance of at least 3 lines from it.
        lo, hi = seg_lo + 3, seg_hi - 3 - old
        before = (lo, fstart - 3 - old)
        after = (fstart + fold + 3, hi)
        choices = [r for r in (before, after) if r[1] > r[0]]
        if not choices:
            continue
        span = choices[rng.randrange(len(choices))]
        second_hunks.append((rng.randrange(span[0], span[1]), old, new, None, False))

    first_rng = random.Random(seed + 1)
    first_writer = SourceWriter(first_rng)
    first_text = {}  # first-set hunk index -> its new lines, for identical changes
    first_lines = []
    at = 0
    for index, (start, old, new) in enumerate(first_hunks):
        first_lines.extend(base[at:start])
        added = [first_writer.statement(first_rng.randint(1, 2)) for _ in range(new)]
        first_text[index] = added
        first_lines.extend(added)
        at = start + old
    first_lines.extend(base[at:])

    second_rng = random.Random(seed + 2)
    second_writer = SourceWriter(second_rng)
    second_lines = []
    at = 0
    for start, old, new, copy_of, _ in second_hunks:
        second_lines.extend(base[at:start])
        if copy_of is not None:
            second_lines.extend(first_text[copy_of])
        else:
            second_lines.extend(second_writer.statement(second_rng.randint(1, 2))
                                for _ in range(new))
        at = start + old
    second_lines.extend(base[at:])
    overlapping = sum(1 for h in second_hunks if h[4])
    return base, first_lines, second_lines, len(first_hunks), len(second_hunks), overlapping


# Shape name -> what the pair is; the lines of each file follow from --lines (n).
ADVERSARIAL_SHAPES = (
    ("runs", "n/2 against n copies of one line"),
    ("same", "n against n copies of one line"),
    ("mostly-one", "one line with 0.1% others, and a 1%-edited copy"),
    ("two-lines", "n against n random lines of a 2-line alphabet"),
    ("five-lines", "n against n random lines of a 5-line alphabet"),
    ("three-lines-half", "n against n/2 random lines of a 3-line alphabet"),
    ("three-lines-tenth", "n against n/10 random lines of a 3-line alphabet"),
    ("tenth-three-lines", "n/10 against n random lines of a 3-line alphabet"),
    ("one-between-distinct", "one line between distinct ones, against mostly that line"),
    ("distinct-shuffled", "n distinct lines against the same lines shuffled"),
    ("disjoint", "n against n distinct lines, none shared"),
)
ADVERSARIAL_VERSION = 1  # bump when an adversarial shape changes


def make_adversarial(count, seed):
    """Yields (shape, a, b) for each of ADVERSARIAL_SHAPES."""
    rng = random.Random(seed)

    def draw(alphabet, n):
        return [rng.choice(alphabet) for _ in range(n)]

    three = ("alpha", "beta", "gamma")
    yield "runs", ["x"] * (count // 2), ["x"] * count
    yield "same", ["x"] * count, ["x"] * count
    mostly = [rng.choice(DUP_ALPHABET) if rng.random() < 0.001 else "x" for _ in range(count)]
    hunks, _ = plan_hunks(rng, count)
    yield "mostly-one", mostly, apply_hunks(mostly, hunks, lambda: rng.choice(DUP_ALPHABET[:4]))
    yield "two-lines", draw(("0", "1"), count), draw(("0", "1"), count)
    five = ("a", "b", "c", "d", "e")
    yield "five-lines", draw(five, count), draw(five, count)
    yield "three-lines-half", draw(three, count), draw(three, count // 2)
    yield "three-lines-tenth", draw(three, count), draw(three, count // 10)
    yield "tenth-three-lines", draw(three, count // 10), draw(three, count)
    between = ["x" if i % 2 else "line %07d" % i for i in range(count)]
    yield "one-between-distinct", between, [
        "line %07d" % (2 * rng.randrange(count // 2)) if rng.random() < 0.25 else "x"
        for _ in range(count)]
    distinct = ["%07d %s %08x" % (i, rng.choice(WORDS), rng.getrandbits(32)) for i in range(count)]
    shuffled = list(distinct)
    rng.shuffle(shuffled)
    yield "distinct-shuffled", distinct, shuffled
    yield "disjoint", ["a %07d" % i for i in range(count)], ["b %07d" % i for i in range(count)]


def manifest_text(args, wanted=None):
    text = ("format %d\nseed %d\nlines %d\ndups_lines %d\n"
            % (FORMAT_VERSION, SEED, args.lines, args.dups_lines))
    if wanted == {"adversarial"}:
        text += "adversarial %d\n" % ADVERSARIAL_VERSION
    return text


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--lines", type=int, default=1_000_000,
                        help="lines of the source, distinct and merge inputs (default 1000000)")
    parser.add_argument("--dups-lines", type=int, default=None,
                        help="lines of the duplicate-heavy pair (default: --lines)")
    parser.add_argument("--out", default=os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                                      "data"),
                        help="output folder (default bench/data)")
    parser.add_argument("--only", default="source,distinct,dups,merge",
                        help="comma-separated subset of: source,distinct,dups,merge; "
                             "or adversarial alone")
    parser.add_argument("--manifest", action="store_true",
                        help="print the manifest these arguments would write, and stop")
    args = parser.parse_args()
    if args.lines < 100:
        parser.error("--lines must be at least 100")
    if args.dups_lines is None:
        args.dups_lines = args.lines
    wanted = set(args.only.split(","))
    unknown = wanted - {"source", "distinct", "dups", "merge", "adversarial"}
    if unknown:
        parser.error("unknown set: " + ",".join(sorted(unknown)))
    if "adversarial" in wanted and wanted != {"adversarial"}:
        parser.error("adversarial goes alone: its files have a folder of their own")
    if args.manifest:
        sys.stdout.write(manifest_text(args, wanted))
        return
    os.makedirs(args.out, exist_ok=True)
    # An interrupted run must not leave a manifest that vouches for partial data.
    manifest = os.path.join(args.out, "MANIFEST")
    if os.path.exists(manifest):
        os.remove(manifest)

    def report(name, *lines):
        print("%-9s %s" % (name, "  ".join("%d lines" % len(x) for x in lines)), file=sys.stderr)

    if "source" in wanted:
        a, b = make_source(args.lines, SEED)
        write_lines(os.path.join(args.out, "source_a.txt"), a)
        write_lines(os.path.join(args.out, "source_b.txt"), b)
        report("source", a, b)
    if "distinct" in wanted:
        a, b = make_distinct(args.lines, SEED + 10)
        write_lines(os.path.join(args.out, "distinct_a.txt"), a)
        write_lines(os.path.join(args.out, "distinct_b.txt"), b)
        report("distinct", a, b)
    if "dups" in wanted:
        a, b = make_dups(args.dups_lines, SEED + 20)
        write_lines(os.path.join(args.out, "dups_a.txt"), a)
        write_lines(os.path.join(args.out, "dups_b.txt"), b)
        report("dups", a, b)
    if "merge" in wanted:
        base, first, second, nf, ns, overlap = make_merge(args.lines, SEED + 30)
        write_lines(os.path.join(args.out, "merge_base.txt"), base)
        write_lines(os.path.join(args.out, "merge_first.txt"), first)
        write_lines(os.path.join(args.out, "merge_second.txt"), second)
        report("merge", base, first, second)
        print("          hunks: first %d, second %d, overlapping or adjoining %d"
              % (nf, ns, overlap), file=sys.stderr)
    if "adversarial" in wanted:
        for shape, a, b in make_adversarial(args.lines, SEED + 40):
            write_lines(os.path.join(args.out, "adv_%s_a.txt" % shape), a)
            write_lines(os.path.join(args.out, "adv_%s_b.txt" % shape), b)
            report(shape, a, b)
    if wanted in ({"source", "distinct", "dups", "merge"}, {"adversarial"}):
        with open(manifest, "w") as f:
            f.write(manifest_text(args, wanted))


if __name__ == "__main__":
    main()
