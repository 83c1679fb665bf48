#!/usr/bin/env python3
"""Compares tolvane's marked output (-om) with git merge-file -p on the merge cases the
project's tests and samples hold, in the merge, diff3 and zdiff3 styles.

For every case and style it runs
    tolvane -n BASE OURS THEIRS -om OUT --label=base --label=ours --label=theirs --conflict=STYLE
    git merge-file -p [--diff3|--zdiff3] -L ours -L base -L theirs OURS BASE THEIRS
and counts the cases where both give the same number of conflicts, and among them those whose
outputs are the same bytes. Every other case is listed with the reason the outputs differ, as far
as a few plain rules can tell it; --keep DIR leaves each differing pair there for a closer look.

The cases: the merge tables of tests/document/MergeTest.cpp and MarkedOutputTest.cpp (read from
their string literals), the fuzz seeds of tests/fuzz/seeds/merge without comparison switches,
the samples' merge, and --random N seeded random merges of small files.
"""

import argparse
import ast
import os
import random
import re
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
STYLES = {"merge": [], "diff3": ["--diff3"], "zdiff3": ["--zdiff3"]}


def c_strings(text):
    """The C++ string literals of text, adjacent ones joined, escapes decoded."""
    out, pending = [], None
    for match in re.finditer(r'"((?:[^"\\\n]|\\.)*)"|([,{}])', text):
        if match.group(2) is not None:
            if pending is not None:
                out.append(pending)
                pending = None
            out.append(match.group(2))
            continue
        literal = ast.literal_eval('"' + match.group(1) + '"').encode("latin-1")
        pending = literal if pending is None else pending + literal
    if pending is not None:
        out.append(pending)
    return out


def brace_groups(tokens, start):
    """The top-level groups {...} of the list opened at tokens[start], as token lists."""
    groups, depth, current = [], 0, None
    for token in tokens[start + 1 :]:
        if token == "{":
            depth += 1
            if depth == 1:
                current = []
                continue
        elif token == "}":
            if depth == 0:
                break
            depth -= 1
            if depth == 0:
                groups.append(current)
                continue
        if depth >= 1:
            current.append(token)
    return groups


def merge_test_cases():
    """MergeTest's edge table: a name, then the three files as lists of lines."""
    source = open(os.path.join(ROOT, "tests/document/MergeTest.cpp"), encoding="utf-8").read()
    table = source[source.index("std::vector<MergeCase> cases") :]
    table = table[: table.index("};") + 2]
    tokens = c_strings(table)
    cases = []
    for group in brace_groups(tokens, tokens.index("{")):
        name = group[0].decode()
        files, depth, lines = [], 0, None
        for token in group[1:]:
            if token == "{":
                depth += 1
                if depth == 1:
                    lines = []
            elif token == "}":
                depth -= 1
                if depth == 0:
                    files.append(b"".join(line + b"\n" for line in lines))
            elif depth == 1 and isinstance(token, bytes):
                lines.append(token)
            if len(files) == 3:
                break
        cases.append(("MergeTest: " + name, files[0], files[1], files[2]))
    return cases


def marked_output_cases():
    """MarkedOutputTest's table, its named strings replaced by their values."""
    source = open(os.path.join(ROOT, "tests/document/MarkedOutputTest.cpp"), encoding="utf-8").read()
    body = source[source.index("TEST_F(MarkedOutput, Table)") :]
    names = {}
    for declaration in re.finditer(r"const std::string (.*?);", body):
        for name, literal in re.findall(r'(\w+) = ((?:"(?:[^"\\]|\\.)*"\s*)+)', declaration.group(1)):
            names[name] = b"".join(c_strings(literal))
    table = body[body.index("std::vector<Case> cases") :]
    table = table[: table.index("};") + 2]
    # Named strings become literals so that the table reads as string literals alone.
    for name, value in names.items():
        escaped = "".join("\\x%02x" % byte for byte in value)
        table = re.sub(r"(?<=[,{\s])%s(?=\s*,)" % name, lambda _: '"%s"' % escaped, table)
    tokens = c_strings(table)
    cases = []
    for group in brace_groups(tokens, tokens.index("{")):
        strings = [token for token in group if isinstance(token, bytes)]
        cases.append(("MarkedOutputTest: " + strings[0].decode(), *strings[1:4]))
    return cases


def seed_cases():
    folder = os.path.join(ROOT, "tests/fuzz/seeds/merge")
    cases = []
    for name in sorted(os.listdir(folder)):
        data = open(os.path.join(folder, name), "rb").read()
        if data[0] & 0x0E:  # a comparison switch: git has none to match it
            continue
        parts = data[3:].split(b"\0", 2)
        cases.append(("fuzz seed: " + name, *parts))
    return cases


def sample_cases():
    read = lambda name: open(os.path.join(ROOT, "samples", name), "rb").read()
    return [("samples: merge-*.c", read("merge-base.c"), read("merge-first.c"), read("merge-second.c"))]


def random_cases(count):
    """Small files of few distinct lines, edited apart on each side: many conflicts, many
    shapes of them."""
    rng = random.Random(2126)
    words = [b"a", b"b", b"c", b"d", b"e", b"x", b"y", b"z", b"}", b""]

    def edited(lines):
        out = list(lines)
        for _ in range(rng.randint(0, 3)):
            at = rng.randint(0, len(out))
            kind = rng.random()
            if kind < 0.35 and at < len(out):
                del out[at : at + rng.randint(1, 3)]
            elif kind < 0.7:
                out[at:at] = [rng.choice(words) for _ in range(rng.randint(1, 3))]
            elif at < len(out):
                out[at] = rng.choice(words)
        return out

    cases = []
    for k in range(count):
        base = [rng.choice(words) for _ in range(rng.randint(0, 12))]
        join = lambda lines: b"".join(line + b"\n" for line in lines)
        cases.append(("random %d" % k, join(base), join(edited(base)), join(edited(base))))
    return cases


def blocks(text):
    """The conflict blocks of a marked text: (ours, base, theirs) line lists, and the lines
    outside them."""
    found, outside, part, current = [], [], None, None
    for line in text.split(b"\n"):
        if line.startswith(b"<<<<<<<"):
            current, part = ([], [], []), 0
        elif current is not None and line.startswith(b"|||||||"):
            part = 1
        elif current is not None and line == b"=======":
            part = 2
        elif current is not None and line.startswith(b">>>>>>>"):
            found.append(current)
            current = None
        elif current is not None:
            current[part].append(line)
        else:
            outside.append(line)
    return found, outside


def reason(ours, git, ours_count, git_count):
    """A plain reading of why two marked outputs differ."""
    ours_blocks, ours_outside = blocks(ours)
    git_blocks, git_outside = blocks(git)
    empty = [b for b in ours_blocks if b[0] == b[2]]
    if ours_count > git_count and len(empty) == ours_count - git_count:
        return "identical changes on both sides counted as a conflict"
    if ours_count < git_count:
        return "fewer conflicts: changes that overlap are merged line by line"
    if ours_count > git_count:
        # git's merge style joins conflicts with three lines or fewer between them, or lines
        # without a letter or digit: those lines move into the joined block, on both sides.
        extra = list(ours_outside)
        for line in git_outside:
            if line in extra:
                extra.remove(line)
        inside = [line for block in git_blocks for line in block[0] + block[2]]
        if git_blocks and extra and all(line in inside for line in extra):
            return "git joins conflicts that little stands between"
        return "more conflicts: repeated lines aligned differently"
    strip = lambda text: re.sub(rb"[^\n]", b"", text)
    if [b[0] + b[2] for b in ours_blocks] != [b[0] + b[2] for b in git_blocks]:
        for mine, theirs in zip(ours_blocks, git_blocks):
            if len(mine[0]) + len(mine[2]) > len(theirs[0]) + len(theirs[2]):
                prefix = mine[0][:1] == mine[2][:1] or mine[0][-1:] == mine[2][-1:]
                if prefix:
                    return "lines both sides share at a block's edge stay inside it"
        return "the sides of a block aligned differently (repeated lines)"
    if [b[1] for b in ours_blocks] != [b[1] for b in git_blocks]:
        return "the predecessor's section holds other lines"
    if ours_outside != git_outside:
        return "the same blocks, repeated lines outside them aligned differently"
    return "other (see --keep)"


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--bin", default=os.path.join(ROOT, "build/tolvane"))
    parser.add_argument("--random", type=int, default=0, help="random merges besides the tables")
    parser.add_argument("--keep", help="folder for the differing outputs")
    parser.add_argument("--verbose", action="store_true", help="list every differing case")
    args = parser.parse_args()

    sources = {
        "test tables, seeds, samples": merge_test_cases()
        + marked_output_cases()
        + seed_cases()
        + sample_cases(),
    }
    if args.random:
        sources["random merges"] = random_cases(args.random)

    env = dict(os.environ, TOLVANE_INI="/nonexistent/tolvane.ini", GIT_CONFIG_NOSYSTEM="1",
               HOME="/nonexistent")
    env.pop("DISPLAY", None)
    env.pop("WAYLAND_DISPLAY", None)
    work = tempfile.mkdtemp(prefix="git-markers.")
    if args.keep:
        os.makedirs(args.keep, exist_ok=True)
    paths = {name: os.path.join(work, name) for name in ("base", "ours", "theirs", "out")}
    try:
        for source, cases in sources.items():
            print("%s: %d cases" % (source, len(cases)))
            for style, git_option in STYLES.items():
                same_count = equal = 0
                reasons = {}
                for name, base, ours, theirs in cases:
                    for key, data in (("base", base), ("ours", ours), ("theirs", theirs)):
                        with open(paths[key], "wb") as f:
                            f.write(data)
                    mine = subprocess.run(
                        [args.bin, "-n", paths["base"], paths["ours"], paths["theirs"], "-om",
                         paths["out"], "--label=base", "--label=ours", "--label=theirs",
                         "--conflict=" + style], env=env, capture_output=True)
                    if mine.returncode == 127:
                        sys.exit("%s: tolvane failed: %s" % (name, mine.stderr.decode()))
                    marked = open(paths["out"], "rb").read()
                    git = subprocess.run(
                        ["git", "merge-file", "-p", *git_option, "-L", "ours", "-L", "base", "-L",
                         "theirs", paths["ours"], paths["base"], paths["theirs"]], env=env,
                        capture_output=True)
                    if git.returncode < 0 or git.returncode > 127:
                        sys.exit("%s: git merge-file failed: %s" % (name, git.stderr.decode()))
                    if mine.returncode == git.returncode:
                        same_count += 1
                        if marked == git.stdout:
                            equal += 1
                            continue
                    why = reason(marked, git.stdout, mine.returncode, git.returncode)
                    reasons.setdefault(why, []).append(name)
                    if args.keep:
                        stem = os.path.join(args.keep, "%s-%s" % (style, re.sub(r"\W+", "_", name)))
                        for key, data in (("base", base), ("ours", ours), ("theirs", theirs),
                                          ("tolvane", marked), ("git", git.stdout)):
                            with open("%s.%s" % (stem, key), "wb") as f:
                                f.write(data)
                print("  %-6s same conflict count %d of %d, byte-equal %d of those"
                      % (style, same_count, len(cases), equal))
                for why, names in sorted(reasons.items(), key=lambda item: -len(item[1])):
                    shown = ", ".join(names if args.verbose else names[:3])
                    more = "" if args.verbose or len(names) <= 3 else ", ..."
                    print("    %3d  %s (%s%s)" % (len(names), why, shown, more))
    finally:
        shutil.rmtree(work)


if __name__ == "__main__":
    main()
