#!/usr/bin/env python3
"""Timing of a benchmark plan's step from one entry to the next, under Wine.

The figure: from the end of one plan entry's last game process to the start
of the next entry's first game process, less the 2000 ms a run waits before
it reads the game's log. What is left is the program's own work between two
entries: reading the log, the entry's report and result files, putting the
game files back, the plan's journal (the entry finished, the next one begun),
the console lines, and the next run's preparation (its run journal, the game
files set aside, the system facts of the report) up to the game's start.
Each entry plays one resolution, so no run waits the second the chart
export waits before it converts a chart of several resolutions, and each
entry has exactly one game process: every end-to-next-start pair of a plan
is a step between entries.

Method: one sandbox (tools/sandbox) with the stand-in game, told to run for
--game-ms; `framewright.exe /plan FILE /nosplash` runs a plan of --entries
entries (each with its own quality and note, one run each), --sittings
times (a new plan file each time, so no journal of an earlier sitting is
taken up). The game processes are seen from the Linux side by the watcher of
run_timing.py (a look through /proc every 2 ms for this sandbox's
crysis.exe). Then, as in run_timing.py, the bare launcher (tools/barelauncher:
start the game, wait for its end, wait 2000 ms, start it again) is timed by
the same watcher with the first game's command line and folder; its gaps are
what the watcher and Wine's process start and end cost by themselves.
The modification times of each entry's result files (report, JSON, CSV)
and of the plan's journal (looked at every 2 ms; it is written when an
entry finishes and when the next begins) cut every step into four: the
entry's end up to its files, the game files put back up to the journal's
first write, the second write, and the next run's preparation. Medians, because the machine is shared; the load average is printed at the
start and the end.

With --share, each sitting runs two plans one after the other: one as above
and one whose entries say Share=1, the program set up by `/share-with` to
share with a framewright-hub on loopback (tools/perf/loopback_hub.py); the
two steps are printed beside each other, and the hub must hold every shared
entry's result when the plans have ended.

    FW_WIN64_BUILD=build/win64 tools/perf/plan_timing.py [--entries 6] [--sittings 2] [--game-ms 2000] [--share]
"""

import argparse
import contextlib
import os
import statistics
import sys
import threading
import time
from pathlib import Path

import run_timing as rt
from loopback_hub import LoopbackHub
from run_timing import harness, rs

ONE_RESOLUTION = {"1024": "1", "RunNumber": "1", "Demo": "1", "Quality": "2", "AFLevel": "0",
                  "AALevel": "0", "Renderer": "1", "Note": ""}
EXE_TIMEOUT = 600


def plan_text(entries: int, share: bool = False) -> bytes:
    lines = ["; plan timing"]
    for i in range(entries):
        lines += ["", f"[Entry{i + 1}]", f"Quality={1 + i % 3}", "RunNumber=1", f"Note=entry {i + 1}"]
        lines += ["Share=1"] if share else []
    return ("\r\n".join(lines) + "\r\n").encode("cp1252")


class JournalWatcher(threading.Thread):
    """Notes each new modification time of the plan's journal (it is
    replaced whole at each write), looking every 2 ms, on the watcher's clock."""

    def __init__(self) -> None:
        super().__init__(daemon=True)
        self.path = None
        self.moments = []
        self.stop = False

    def run(self) -> None:
        last = None
        while not self.stop:
            path = self.path
            try:
                mtime = os.stat(path).st_mtime_ns if path else None
            except OSError:
                mtime = None
            if mtime is not None and mtime != last:
                last = mtime
                self.moments.append(mtime / 1e9 - (time.time() - time.monotonic()))
            time.sleep(rt.LOOK_S)


def written_moments(sb, before):
    """When each new entry's last result file (report, JSON, CSV) was
    written, on the watcher's clock: the files' modification times."""
    offset = time.time() - time.monotonic()
    folder = sb.program_dir / "Benchmark"
    moments = {}
    for path in folder.iterdir():
        stem = path.stem.removeprefix("result_")
        if path.name not in before and path.suffix.lower() in (".htm", ".json", ".csv"):
            moments[stem] = max(moments.get(stem, 0.0), path.stat().st_mtime - offset)
    return sorted(moments.values())


def split(events, since, until, moments, journal):
    """Each step cut at its entry's result files and at the plan journal's
    two writes (the entry finished, the next begun), in ms: game end to files
    written less the wait, files to the first journal write, between the
    journal writes, the second journal write to the next game's start."""
    inside = [e for e in events if since <= e[0] <= until]
    parts = []
    for (t0, kind0, _), (t1, kind1, _) in zip(inside, inside[1:]):
        if kind0 == "end" and kind1 == "start":
            written = [m for m in moments if t0 < m < t1]
            if not written:
                continue
            w = written[-1]
            writes = [m for m in journal if w < m < t1]
            if len(writes) >= 2:
                j1, j2 = writes[0], writes[-1]
                parts.append(((w - t0) * 1000 - rt.PAUSE_MS, (j1 - w) * 1000, (j2 - j1) * 1000, (t1 - j2) * 1000))
    return parts


def time_plans(sb, watcher, journal, args):
    """The steps (gaps, parts) of plans without sharing, and of plans that
    share (empty without --share), each sitting running one of each."""
    plain, shared = ([], []), ([], [])
    for sitting in range(args.sittings):
        for share, into in [(False, plain)] + ([(True, shared)] if args.share else []):
            gaps, parts = time_plan(sb, watcher, journal, args, sitting, share)
            into[0].extend(gaps)
            into[1].extend(parts)
    return plain, shared


def time_plan(sb, watcher, journal, args, sitting, share):
    """One plan's steps (gaps, parts), the plan's entries sharing or not."""
    name = f"timing{sitting + 1}{'-shared' if share else ''}"
    plan = sb.program_dir / f"{name}.ini"
    plan.write_bytes(plan_text(args.entries, share))
    journal.path = str(plan) + ".journal"
    reports = len(rs.report_files(sb))
    before = {p.name for p in (sb.program_dir / "Benchmark").glob("*")}
    started = time.monotonic()
    program = sb.start(sb.program_exe, "/plan", sb.windows_path(plan), "/nosplash",
                       cwd=sb.program_dir, name="framewright")
    code = program.wait(EXE_TIMEOUT)
    time.sleep(0.5)  # the watcher has seen the last end
    ended = time.monotonic()
    made = len(rs.report_files(sb)) - reports
    if code != 0 or made != args.entries:
        print(program.stdout(), file=sys.stderr)
        raise SystemExit(f"{name}: exit code {code}, {made} reports of {args.entries}")
    sitting_gaps = rt.gaps_between(watcher.events, started, ended, [])
    print(f"{name}: " + ", ".join(f"{g:.0f}" for g in sitting_gaps)
          + f" ms; load average {os.getloadavg()[0]:.2f}", flush=True)
    if len(sitting_gaps) != args.entries - 1:
        raise SystemExit(f"{name}: {len(sitting_gaps)} steps seen, "
                         f"{args.entries - 1} expected")
    return sitting_gaps, split(watcher.events, started, ended, written_moments(sb, before), journal.moments)


def show_step(what, gaps, parts):
    gap = rt.show(f"{what}: last game of an entry -> first game of the next, less the {rt.PAUSE_MS} ms wait",
                  gaps)
    for i, name in enumerate(["game end -> the entry's result files written, less the wait",
                              "result files written -> the journal's write: entry finished",
                              "that write -> the journal's write: next entry begun",
                              "that write -> the next entry's game start"]):
        rt.show("  of it: " + name, [p[i] for p in parts])
    return gap


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--entries", type=int, default=6, help="entries of each plan (one game each)")
    parser.add_argument("--sittings", type=int, default=2, help="plans run one after the other")
    parser.add_argument("--game-ms", type=int, default=2000, help="how long each stand-in game runs")
    parser.add_argument("--bare-games", type=int, default=10, help="games the bare launcher starts in all")
    parser.add_argument("--bare-rounds", type=int, default=2, help="bare launcher starts")
    parser.add_argument("--share", action="store_true",
                        help="each sitting also runs a plan whose entries share with a hub on loopback")
    args = parser.parse_args()
    if not rt.BARE_LAUNCHER.exists():
        print(f"{rt.BARE_LAUNCHER} is not built", file=sys.stderr)
        return 1
    print(f"load average: {os.getloadavg()[0]:.2f}", flush=True)

    artifacts = rt.REPO / "artifacts" / "perf-plan-timing"
    artifacts.mkdir(parents=True, exist_ok=True)
    with contextlib.ExitStack() as stack:
        hub = stack.enter_context(LoopbackHub()) if args.share else None
        sb = harness.make_sandbox(rt.REPO / "build" / "perf-plan-timing", artifacts, settings=ONE_RESOLUTION,
                                  gamesim_faults={"duration_ms": args.game_ms}, name="plan")
        watcher = rt.Watcher(sb.prefix)
        journal = JournalWatcher()
        try:
            if hub:
                rt.share_with(sb, hub.url, hub.token)
            watcher.start()
            journal.start()
            (gaps, parts), (shared_gaps, shared_parts) = time_plans(sb, watcher, journal, args)
            journal.stop = True
            bare_gaps = []
            if args.bare_games > 0:
                bare_gaps = rt.time_bare(sb, watcher, args)[0]
            watcher.stop = True
            watcher.join()
            if hub:
                print(f"the hub holds {hub.total()} results of {args.sittings * args.entries} shared entries")
        finally:
            sb.stop_all()
            sb.remove()
    print(f"load average: {os.getloadavg()[0]:.2f}")

    gap = show_step("plan", gaps, parts)
    if args.share:
        shared_gap = show_step("plan whose entries say Share=1, same sitting", shared_gaps, shared_parts)
        if gap is not None and shared_gap is not None:
            print(f"the time sharing adds to the step: {shared_gap - gap:.1f} ms")
    bare_gap = rt.show("bare launcher: game end -> next game start, less the same wait", bare_gaps)
    if gap is not None and bare_gap is not None:
        print(f"the program's own share of the step: {gap - bare_gap:.1f} ms")
    return 0


if __name__ == "__main__":
    sys.exit(main())
