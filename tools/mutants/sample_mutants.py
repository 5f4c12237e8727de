#!/usr/bin/env python3
"""Plants one-line faults at random in the portable core and counts how many
the native unit tests notice.

    tools/mutants/sample_mutants.py --seed 7 --count 30
    tools/mutants/sample_mutants.py --list            # the fault sites, per file

A fault is one of: a comparison turned round ("==" <-> "!=", "<" <-> ">=",
">" <-> "<="), a boundary moved by one ("<" <-> "<=", ">" <-> ">=", an
integer literal after a comparison, a plus or minus or in an index one up
or down), or a call statement dropped. The sites are
every such place in the .cpp files under src/run, src/game, src/app,
src/settings and src/bench (the Windows-only win32/ folders are not part of
the native tests); `--seed` picks `--count` of them.

Each fault goes into a copy of the working tree, or of `--commit`'s files
(build/mutants/tree, kept and brought up to date at each start, so its build
stays incremental and the working tree is never touched), the unit-test program is rebuilt there
(`--build native` or `native-asan`, one job by default) and run until its
first failure. A fault is caught when a test fails, the program crashes or
it runs past `--timeout`; a fault that does not compile is left out of the
rate. The survivors and the rate are printed and written to
build/mutants/report-<build>-<seed>-<count>.txt.

A fault that changes nothing a user or a file could see (an equivalent
mutant) is no gap in the tests: tools/mutants/equivalent.json lists those
found so far, each with why (and, where the same line stands elsewhere in the
file too, the line below it as "next"), and a sample counts them apart from
the rate.
"""

from __future__ import annotations

import argparse
import dataclasses
import io
import json
import os
import random
import re
import shutil
import subprocess
import sys
import tarfile
import time
from dataclasses import dataclass
from pathlib import Path
from typing import List, Optional

REPO = Path(__file__).resolve().parents[2]
FOLDERS = ("src/run", "src/game", "src/app", "src/settings", "src/bench")

# Comparisons as clang-format spaces them; templates and shifts never match.
COMPARISON = re.compile(r" (==|!=|<=|>=|<|>) ")
TURNED_ROUND = {"==": "!=", "!=": "==", "<": ">=", ">=": "<", ">": "<=", "<=": ">"}
MOVED_BY_ONE = {"<": "<=", "<=": "<", ">": ">=", ">=": ">"}
# An integer literal that bounds something: after a comparison, a plus or minus
# or an opening index bracket (not part of a name, a float or a hex digit run).
INTEGER = re.compile(r"(?:(?<=[<>=+\-] )(?<!<< )(?<!>> )|(?<=\[))(\d+)(?![\w.])")
# A statement that is one call and nothing else: `files_.Rename(a, b);`.
CALL_STATEMENT = re.compile(r"^(\s*)([A-Za-z_][\w:]*(?:(?:\.|->)[A-Za-z_]\w*)*)\s*\(.*\);\s*$")
NOT_CALLS = {"return", "if", "while", "for", "switch", "delete", "throw", "case", "sizeof",
             "static_assert", "co_return", "co_await", "assert"}


@dataclass
class Mutant:
    path: str      # relative to the repository
    line: int      # 1-based
    kind: str      # "comparison", "boundary", "literal", "dropped call"
    before: str
    after: str

    def where(self) -> str:
        return f"{self.path}:{self.line}"


def code_mask(line: str, in_comment: bool) -> tuple[list[bool], bool]:
    """Which characters of a line are code (not inside a string, a character
    literal or a comment); and whether a block comment runs on past it."""
    mask = [False] * len(line)
    i = 0
    while i < len(line):
        if in_comment:
            end = line.find("*/", i)
            if end < 0:
                return mask, True
            i = end + 2
            in_comment = False
            continue
        c = line[i]
        if line.startswith("//", i):
            break
        if line.startswith("/*", i):
            in_comment = True
            i += 2
            continue
        if c in "\"'":
            # A raw string or an escaped quote is skipped as a whole literal.
            j = i + 1
            while j < len(line) and line[j] != c:
                j += 2 if line[j] == "\\" else 1
            i = j + 1
            continue
        mask[i] = True
        i += 1
    return mask, in_comment


def balanced(text: str) -> bool:
    depth = 0
    for c in text:
        depth += c == "("
        depth -= c == ")"
        if depth < 0:
            return False
    return depth == 0


def sites_in(path: str, text: str) -> List[Mutant]:
    found: List[Mutant] = []
    in_comment = False
    # How the last line of code ended: a statement starts on the next line
    # only after ";", "{", "}" or a label's ":".
    statement_starts = True
    for number, line in enumerate(text.split("\n"), start=1):
        mask, in_comment_after = code_mask(line, in_comment)
        starts_in_comment = in_comment
        in_comment = in_comment_after
        stripped = line.strip()
        if starts_in_comment or not stripped or stripped.startswith("#"):
            continue
        code = "".join(c for c, is_code in zip(line, mask) if is_code).rstrip()
        starts_here = statement_starts
        if code:
            statement_starts = code[-1] in ";{}:"

        def code_at(start: int, end: int) -> bool:
            return all(mask[start:end])

        def add(kind: str, start: int, end: int, replacement: str) -> None:
            found.append(Mutant(path, number, kind, line, line[:start] + replacement + line[end:]))

        for m in COMPARISON.finditer(line):
            op = m.group(1)
            if not code_at(m.start(), m.end()):
                continue
            add("comparison", m.start(1), m.end(1), TURNED_ROUND[op])
            if op in MOVED_BY_ONE:
                add("boundary", m.start(1), m.end(1), MOVED_BY_ONE[op])
        for m in INTEGER.finditer(line):
            if not code_at(m.start(), m.end()):
                continue
            value = int(m.group(1))
            add("literal", m.start(), m.end(), str(value + 1))
            if value > 0:
                add("literal", m.start(), m.end(), str(value - 1))
        call = CALL_STATEMENT.match(line)
        if (call and starts_here and code_at(len(call.group(1)), len(line.rstrip()))
                and balanced(line)):
            first_word = re.match(r"\w+", call.group(2)).group(0)
            if first_word not in NOT_CALLS:
                found.append(Mutant(path, number, "dropped call", line, call.group(1) + ";"))
    return found


EQUIVALENT = Path(__file__).with_name("equivalent.json")


def equivalent_faults() -> dict[tuple[str, str, str], list[tuple[Optional[str], str]]]:
    """(path, line before, line after), both stripped -> [(the line after it,
    stripped, or None for any; why the fault changes nothing)]. The same line
    can stand in two places of a file where a fault changes nothing in one
    only: an entry's "next" (the line below, stripped) tells them apart."""
    known: dict[tuple[str, str, str], list[tuple[Optional[str], str]]] = {}
    if not EQUIVALENT.exists():
        return known
    for e in json.loads(EQUIVALENT.read_text(encoding="utf-8")):
        key = (e["path"], e["before"].strip(), e["after"].strip())
        next_line = e.get("next")
        known.setdefault(key, []).append((None if next_line is None else next_line.strip(),
                                          e["why"]))
    return known


def why_equivalent(known: dict[tuple[str, str, str], list[tuple[Optional[str], str]]],
                   mutant: Mutant, text: str) -> Optional[str]:
    lines = text.split("\n")
    below = lines[mutant.line].strip() if mutant.line < len(lines) else ""
    for next_line, why in known.get((mutant.path, mutant.before.strip(),
                                     mutant.after.strip()), []):
        if next_line is None or next_line == below:
            return why
    return None


def source_files(files: dict[str, bytes]) -> List[str]:
    return sorted(rel for rel in files
                  if rel.endswith(".cpp") and rel.startswith(tuple(f + "/" for f in FOLDERS))
                  and "/win32/" not in rel)


def all_sites(files: dict[str, bytes]) -> List[Mutant]:
    sites: List[Mutant] = []
    for rel in source_files(files):
        sites.extend(sites_in(rel, files[rel].decode("utf-8")))
    return sites


# ---------------------------------------------------------------- the scratch tree

def tree_files(commit: Optional[str]) -> dict[str, bytes]:
    """The files to test: the working tree's (tracked and new), or a commit's."""
    if commit is None:
        listed = subprocess.run(["git", "ls-files", "-co", "--exclude-standard", "-z"], cwd=REPO,
                                check=True, capture_output=True).stdout.decode().split("\0")
        return {rel: (REPO / rel).read_bytes() for rel in filter(None, listed)
                if (REPO / rel).is_file()}
    archive = subprocess.run(["git", "archive", "--format=tar", commit], cwd=REPO, check=True,
                             capture_output=True).stdout
    with tarfile.open(fileobj=io.BytesIO(archive)) as tar:
        return {member.name: tar.extractfile(member).read() for member in tar.getmembers()
                if member.isfile()}


def sync_tree(tree: Path, files: dict[str, bytes]) -> None:
    """Brings the copy up to the given files: those whose bytes differ are
    written, the others keep their times, so the copy's build stays
    incremental."""
    for rel, data in files.items():
        dst = tree / rel
        if dst.is_file() and dst.read_bytes() == data:
            continue
        dst.parent.mkdir(parents=True, exist_ok=True)
        dst.write_bytes(data)
        if rel.endswith((".sh", ".py")):
            dst.chmod(0o755)
    for folder, subfolders, names in os.walk(tree):
        if Path(folder) == tree:
            subfolders[:] = [d for d in subfolders if d != "build"]
        for name in names:
            p = Path(folder) / name
            if p.relative_to(tree).as_posix() not in files:
                p.unlink()


def configure(tree: Path, build: str) -> Path:
    build_dir = tree / "build" / build
    deps = REPO / "build" / "deps"
    if deps.exists() and not (tree / "build" / "deps").exists():
        (tree / "build").mkdir(parents=True, exist_ok=True)
        os.symlink(deps, tree / "build" / "deps")
    if not (build_dir / "build.ninja").exists():
        extra = ["-DFW_SANITIZE=ON"] if build == "native-asan" else []
        subprocess.run(["cmake", "-S", str(tree), "-B", str(build_dir), "-G", "Ninja", "-Wno-dev",
                        *extra], check=True, stdout=subprocess.DEVNULL)
    return build_dir


def build_tests(build_dir: Path, jobs: int) -> tuple[bool, str]:
    done = subprocess.run(["cmake", "--build", str(build_dir), "--target", "fw_unit_tests",
                           "-j", str(jobs)], capture_output=True, text=True)
    return done.returncode == 0, done.stdout[-3000:] + done.stderr[-3000:]


def run_tests(build_dir: Path, timeout: float) -> tuple[bool, str]:
    """(caught, by what)."""
    env = dict(os.environ, GTEST_FAIL_FAST="1")
    try:
        done = subprocess.run([str(build_dir / "tests" / "fw_unit_tests")], cwd=build_dir,
                              env=env, capture_output=True, text=True, timeout=timeout,
                              errors="replace")
    except subprocess.TimeoutExpired:
        return True, f"ran past {timeout:.0f} s"
    if done.returncode == 0:
        return False, ""
    failed = re.findall(r"^\[  FAILED  \] (\S+)", done.stdout, re.M)
    if failed:
        return True, failed[0]
    sanitizer = re.search(r"(AddressSanitizer|runtime error)[^\n]*", done.stdout + done.stderr)
    if sanitizer:
        return True, sanitizer.group(0)[:100]
    return True, f"exit code {done.returncode}"


# ---------------------------------------------------------------- main

def main(argv: Optional[List[str]] = None) -> int:
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--count", type=int, default=20)
    parser.add_argument("--build", choices=("native", "native-asan"), default="native")
    parser.add_argument("--jobs", type=int, default=1)
    parser.add_argument("--timeout", type=float,
                        help="seconds the unit tests may take before a fault counts as caught "
                        "(default: five times the clean run, at least 60)")
    parser.add_argument("--list", action="store_true", help="print the fault sites and stop")
    parser.add_argument("--commit", help="test this commit's sources and tests instead of the "
                        "working tree's")
    parser.add_argument("--recheck", type=Path, metavar="SURVIVORS_JSON",
                        help="plant only the survivors of an earlier sample again (its "
                        "survivors-*.json): more tests never let a caught fault through")
    parser.add_argument("--tree", type=Path, default=REPO / "build" / "mutants" / "tree")
    args = parser.parse_args(argv)

    files = tree_files(args.commit)
    sites = all_sites(files)
    if args.list:
        per_file: dict[str, int] = {}
        for s in sites:
            per_file[s.path] = per_file.get(s.path, 0) + 1
        for path, n in sorted(per_file.items()):
            print(f"{n:5d}  {path}")
        print(f"{len(sites):5d}  fault sites in {len(per_file)} files")
        return 0

    if args.recheck:
        chosen = [Mutant(**m) for m in json.loads(args.recheck.read_text(encoding="utf-8"))]
    else:
        chosen = random.Random(args.seed).sample(sites, min(args.count, len(sites)))
    tree = args.tree
    tree.mkdir(parents=True, exist_ok=True)
    sync_tree(tree, files)
    build_dir = configure(tree, args.build)
    built, log = build_tests(build_dir, args.jobs)
    if not built:
        print(log, file=sys.stderr)
        print("sample_mutants: the unmutated tree does not build", file=sys.stderr)
        return 2
    # A fault that makes a loop endless is caught by the clock: the clean
    # run's own time, with room for a loaded machine, bounds every other.
    started = time.monotonic()
    caught_clean, why = run_tests(build_dir, args.timeout or 600.0)
    if args.timeout is None:
        args.timeout = max(60.0, 5 * (time.monotonic() - started))
    if caught_clean:
        print(f"sample_mutants: the unit tests fail without any fault ({why})", file=sys.stderr)
        return 2

    source = args.commit or "the working tree"
    lines = [f"seed {args.seed}, {len(chosen)} of {len(sites)} fault sites, build {args.build}, "
             f"sources of {source}, a run past {args.timeout:.0f} s counts as caught"]
    print(lines[0], flush=True)
    caught = survived = stillborn = equivalent = 0
    survivors: List[Mutant] = []
    known_equivalent = equivalent_faults()
    for n, mutant in enumerate(chosen, start=1):
        why = why_equivalent(known_equivalent, mutant,
                             files.get(mutant.path, b"").decode("utf-8"))
        if why is not None:
            equivalent += 1
            line = (f"[{n}/{len(chosen)}] {mutant.where()} {mutant.kind}: equivalent, not "
                    f"planted ({why})")
            print(line, flush=True)
            lines.append(line)
            continue
        target = tree / mutant.path
        original = target.read_text(encoding="utf-8").split("\n")
        mutated = list(original)
        if mutated[mutant.line - 1] != mutant.before:
            print(f"{mutant.where()}: the line changed since, left out", flush=True)
            continue
        mutated[mutant.line - 1] = mutant.after
        started = time.monotonic()
        try:
            target.write_text("\n".join(mutated), encoding="utf-8")
            compiled, _ = build_tests(build_dir, args.jobs)
            if compiled:
                killed, by = run_tests(build_dir, args.timeout)
        finally:
            target.write_text("\n".join(original), encoding="utf-8")
        if not compiled:
            stillborn += 1
            verdict = "does not compile"
        elif killed:
            caught += 1
            verdict = f"caught by {by}"
        else:
            survived += 1
            survivors.append(mutant)
            verdict = "SURVIVED"
        line = (f"[{n}/{len(chosen)}] {mutant.where()} {mutant.kind}: {verdict} "
                f"({time.monotonic() - started:.0f} s)\n    - {mutant.before.strip()}\n"
                f"    + {mutant.after.strip()}")
        print(line, flush=True)
        lines.append(line)

    counted = caught + survived
    rate = 100.0 * caught / counted if counted else 0.0
    summary = (f"caught {caught} of {counted} faults that compiled ({rate:.1f} %), "
               f"{survived} survived, {stillborn} did not compile, {equivalent} known to change "
               f"nothing (tools/mutants/equivalent.json); seed {args.seed}, "
               f"build {args.build}")
    lines.append("survivors:" if survivors else "no survivors")
    lines.extend(f"  {m.where()} {m.kind}: {m.before.strip()}  ->  {m.after.strip()}"
                 for m in survivors)
    lines.append(summary)
    print("\n".join(lines[-(len(survivors) + 2):]))
    # Restored sources rebuild once more, so the copy's build ends as the tree is.
    build_tests(build_dir, args.jobs)
    name = (f"{args.build}-{args.seed}-{args.count}" + (f"-{args.commit}" if args.commit else "")
            + ("-recheck" if args.recheck else ""))
    report = REPO / "build" / "mutants" / f"report-{name}.txt"
    # The copy's tree may live elsewhere (`--tree`); the reports stay here.
    report.parent.mkdir(parents=True, exist_ok=True)
    report.write_text("\n".join(lines) + "\n", encoding="utf-8")
    (REPO / "build" / "mutants" / f"survivors-{name}.json").write_text(
        json.dumps([dataclasses.asdict(m) for m in survivors], indent=1), encoding="utf-8")
    print(f"report: {report}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
