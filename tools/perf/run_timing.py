#!/usr/bin/env python3
"""Timing of benchmark runs under Wine, set beside a bare launcher.

Two figures of the program, each measured the same way for the bare
launcher (tools/barelauncher: a console program that starts the game,
waits for its end, waits 2000 ms and starts it again; nothing else), with
the medians and their difference printed:

* the gap: from the end of one game process to the start of the next one
  within a run, less the 2000 ms both wait, timed twice: at the process's
  creation and end as seen from outside (below), and by the game's own
  clock, from its last moment to the next game's first moment as the stand-in
  stamps them (gamesim-moments.log beside it). The second counts what the
  game itself waits for: a program busy while the game starts takes the
  processor from the game's start, which the creation time does not show;
* the first start: from the click on the run button to the start of the
  first game process. The click is a line written to a running UI driver
  (uidriver.exe) that sends the button its click; the bare launcher's
  counterpart is a line written to its own input, upon which it starts the
  game. Both therefore include a line passed into a Wine process; the
  program's side also carries the driver's delivery of the click to the
  window (finding the button, one message), a millisecond or so.

Plus the program's processor time while a game runs.

Method: one sandbox (tools/sandbox) with the stand-in game, which is told
to run for --game-ms. The program runs --runs benchmark runs over four
resolutions each (three gaps a run); then, with the program still open and
idle, the bare launcher starts the game --bare-games times, in --bare-rounds
rounds, with the command line and folder the program's first game had
(the stand-in records both). A watcher thread sees game processes start
and end from the Linux side: every 2 ms it looks through /proc for a new
process of this sandbox (its WINEPREFIX: other sandboxes on the machine
run games too) whose command line names crysis.exe, and for the end of the
one it follows; "start" is when that process is first seen with its command
line, "end" when it is gone or a zombie. Both sides are timed by the same watcher, so its
delay (up to one look, plus Wine's own process start and end) falls out of
the difference. During a run the script only looks for the report file on
disk and asks the window nothing until it is written, so no driver query
lands in the middle of the times measured (a window busy with one would
answer it within a gap). Medians, because the machine is shared; run it
when the load average is low and say what it was (printed at the start and
the end).

Where the time goes inside the program was found by timestamps written at
each step of a run (a throw-away build); this script measures only from
outside.

With --share, "Upload every result after the run" is on and the program
shares with a framewright-hub on loopback (tools/perf/loopback_hub.py) set
up by `/share-with`, reached through a relay that holds each upload
--share-hold-ms before passing it on: a run's upload is then still under
way while the next run's first games end and start (runs follow each other
a second or two apart). Each gap of the runs is put on one side or the
other by whether it met an upload at the relay, both medians printed beside
each other, and the hub must hold every run's result at the end.

    FW_WIN64_BUILD=build/win64 tools/perf/run_timing.py [--runs 3] [--game-ms 3000]
    FW_WIN64_BUILD=build/win64 tools/perf/run_timing.py --share --runs 6 [--share-hold-ms 9000]

(The processor time figure of the README was taken with --game-ms 10000.)
"""

import argparse
import contextlib
import os
import statistics
import subprocess
import sys
import threading
import time
from pathlib import Path

REPO = Path(__file__).resolve().parents[2]
sys.path.insert(0, str(REPO / "tests" / "e2e"))

import harness  # noqa: E402
import run_support as rs  # noqa: E402
from harness import ID  # noqa: E402
from loopback_hub import HoldingRelay, LoopbackHub, overlaps  # noqa: E402

PAUSE_MS = 2000
LOOK_S = 0.002
GAME = b"crysis.exe"
RESOLUTIONS = ["800", "1024", "1280", "1600"]
BARE_LAUNCHER = harness.WIN64_BUILD / "tools" / "barelauncher" / "barelauncher.exe"


def cpu_seconds(pid: int) -> float:
    """The processor time of all the process's threads, to the nanosecond
    (the scheduler's own count; /proc/PID/stat counts in 10 ms ticks, too
    coarse for a program that should spend a few milliseconds in a game)."""
    total = 0
    for task in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{task}/schedstat") as f:
                total += int(f.read().split()[0])
        except (OSError, ValueError, IndexError):
            pass  # a thread that ended in between
    return total / 1e9


def command_words(pid: int):
    try:
        with open(f"/proc/{pid}/cmdline", "rb") as f:
            return f.read().split(b"\0")
    except OSError:
        return None


def of_sandbox(pid: int, prefix: bytes) -> bool:
    """Other people's sandboxes on the machine run games and programs too."""
    try:
        with open(f"/proc/{pid}/environ", "rb") as f:
            return b"WINEPREFIX=" + prefix in f.read().split(b"\0")
    except OSError:
        return False


def alive(pid: int) -> bool:
    try:
        with open(f"/proc/{pid}/stat", "rb") as f:
            return f.read().rsplit(b")", 1)[1].split()[0] not in (b"Z", b"X")
    except OSError:
        return False


def is_image(words, name: bytes) -> bool:
    return bool(words) and any(w.lower().endswith(name) for w in words[:2])


class Watcher(threading.Thread):
    """Notes each game process's start and end (monotonic time) and the
    program's processor time at those moments."""

    def __init__(self, prefix: Path) -> None:
        super().__init__(daemon=True)
        self.prefix = bytes(prefix)
        self.events = []  # (monotonic time, "start"/"end", program cpu seconds or None)
        self.stop = False
        self.program_pids = []
        # A new process shows its parent's command line until it has
        # executed Wine's loader, so a process is looked at again for a
        # while before it counts as not the game.
        self._first_seen = {}

    def program_cpu(self):
        try:
            return sum(cpu_seconds(p) for p in self.program_pids) if self.program_pids else None
        except OSError:
            return None

    def _find_game(self, now: float):
        for entry in os.listdir("/proc"):
            if not entry.isdigit():
                continue
            pid = int(entry)
            first = self._first_seen.setdefault(pid, now)
            if now - first > 0.5:
                continue
            if is_image(command_words(pid), GAME) and of_sandbox(pid, self.prefix):
                return pid
        return None

    def run(self) -> None:
        self.game = game = None
        while not self.stop:
            now = time.monotonic()
            if game is None:
                self.game = game = self._find_game(now)
                if game is not None:
                    self.events.append((now, "start", self.program_cpu()))
            elif not (alive(game) and is_image(command_words(game), GAME)):
                self.events.append((now, "end", self.program_cpu()))
                self.game = game = None
            time.sleep(LOOK_S)


def gap_spans(events, since: float, until: float, cuts):
    """(end, next start) of each game end followed by the next game's start
    in [since, until]; a pair with a cut (a click, a new round) between them
    is two sequences."""
    inside = [e for e in events if since <= e[0] <= until]
    return [(t0, t1) for (t0, kind0, _), (t1, kind1, _) in zip(inside, inside[1:])
            if kind0 == "end" and kind1 == "start" and not any(t0 < c < t1 for c in cuts)]


def gaps_between(events, since: float, until: float, cuts):
    """End-to-next-start times (ms, less the pause) in [since, until]."""
    return [(t1 - t0) * 1000 - PAUSE_MS for t0, t1 in gap_spans(events, since, until, cuts)]


def stamped_moments(sb):
    """(first, last) moment of each game start so far, microseconds of the
    game's own clock, in the order of the starts."""
    record = sb.game_dir / "Bin64" / "gamesim-moments.log"
    if not record.exists():
        return []
    moments = []
    for line in record.read_text(encoding="ascii").splitlines():
        first, last = line.split()
        moments.append((int(first), int(last)))
    return moments


def stamped_gaps(moments, sequence_starts):
    """Last moment to the next game's first moment (ms, less the pause),
    within each sequence of starts; sequence_starts are the indexes into
    `moments` where a new sequence (a run, a round) began."""
    gaps = []
    for index in range(1, len(moments)):
        if index not in sequence_starts:
            gaps.append((moments[index][0] - moments[index - 1][1]) / 1000 - PAUSE_MS)
    return gaps


def first_start_after(events, moment: float):
    for t, kind, _ in events:
        if kind == "start" and t >= moment:
            return (t - moment) * 1000
    return None


def time_program(sb, watcher, args, artifacts):
    program = rs.start_and_choose(sb, ID.VGAButton)
    watcher.program_pids = [p for p in harness.wine_process_ids("framewright.exe")
                            if of_sandbox(p, watcher.prefix)]
    clicks, firsts, sequences = [], [], set()
    with sb.ui_session(timeout=300) as ui:
        for run in range(args.runs):
            ui.value("enabled", ID.BenchButton)  # the driver has the window
            reports = len(rs.report_files(sb))
            sequences.add(len(stamped_moments(sb)))
            time.sleep(1.0)
            clicks.append(time.monotonic())
            ui.send(("click", ID.BenchButton))
            # Nothing asks the window anything until the report is written.
            harness.wait_until(lambda: len(rs.report_files(sb)) > reports,
                               len(RESOLUTIONS) * (args.game_ms / 1000 + 30) + 60, "the report", interval=0.5)
            harness.wait_until(lambda: ui.value("enabled", ID.BenchButton) in ("1", "true", "True"), 120,
                               "the run button", interval=0.5)
            first = first_start_after(watcher.events, clicks[-1])
            firsts.append(first)
            print(f"run {run + 1}: {ui.value('text', ID.MessageLabel)}; first start {first:.0f} ms after the click",
                  flush=True)
    gaps = gaps_between(watcher.events, clicks[0], time.monotonic(), clicks)
    moments = stamped_moments(sb)
    return program, gaps, firsts, clicks, stamped_gaps(moments, sequences)


def share_with(sb, address: str, token: str) -> None:
    """Sets the program up to share as a lab's script would; this stands
    for the user's consent for that hub."""
    setup = sb.start(sb.program_exe, "/share-with", address, token, cwd=sb.program_dir, name="share-with")
    if setup.wait(120) != 0:
        raise SystemExit(f"/share-with failed: {setup.stdout()}")


def time_bare(sb, watcher, args):
    record = sb.game_dir / "Bin64" / "gamesim-commands.log"
    folder_record = sb.game_dir / "Bin64" / "gamesim-cwd.log"
    command_file = sb.dir / "bare-command.txt"
    command_file.write_bytes(record.read_bytes().splitlines()[0] + b"\r\n")
    folder = sb.windows_path(sb.game_dir / "Bin64")
    if folder_record.exists():
        folder = folder_record.read_bytes().splitlines()[0].decode("cp1252")
    starts, gaps, firsts = [], [], []
    skipped = len(stamped_moments(sb))  # the program's games
    sequences = set()
    per_round = max(2, args.bare_games // args.bare_rounds)
    for _ in range(args.bare_rounds):
        sequences.add(len(stamped_moments(sb)) - skipped)
        argv = sb._argv(BARE_LAUNCHER, [sb.windows_path(command_file), folder, per_round, PAUSE_MS,
                                        "--wait-line"])
        launcher = subprocess.Popen(argv, env=sb.wine_env(), stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                    stderr=subprocess.DEVNULL)
        assert launcher.stdout.readline().strip() == b"ready", "the bare launcher did not start"
        time.sleep(1.0)
        starts.append(time.monotonic())
        launcher.stdin.write(b"go\n")
        launcher.stdin.flush()
        launcher.wait(timeout=per_round * (args.game_ms / 1000 + 30) + 60)
        time.sleep(0.5)  # the watcher sees the last end
        firsts.append(first_start_after(watcher.events, starts[-1]))
        gaps += gaps_between(watcher.events, starts[-1], time.monotonic(), [])
    lengths = []
    for (t0, kind0, _), (t1, kind1, _) in zip(watcher.events, watcher.events[1:]):
        if kind0 == "start" and kind1 == "end" and t0 >= starts[0]:
            lengths.append((t1 - t0) * 1000)
    print(f"bare launcher: games ran {statistics.median(lengths):.0f} ms (median)", flush=True)
    return gaps, firsts, stamped_gaps(stamped_moments(sb)[skipped:], sequences)


def show(name: str, values):
    values = [v for v in values if v is not None]
    if not values:
        print(f"{name}: none seen")
        return None
    median = statistics.median(values)
    print(f"{name}: " + ", ".join(f"{v:.0f}" for v in values) + f" ms; median {median:.1f} ms (n={len(values)})")
    return median


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--runs", type=int, default=3, help="benchmark runs (each over four resolutions)")
    parser.add_argument("--game-ms", type=int, default=3000, help="how long each stand-in game runs")
    parser.add_argument("--bare-games", type=int, default=20, help="games the bare launcher starts in all")
    parser.add_argument("--bare-rounds", type=int, default=5, help="bare launcher starts (first-start samples)")
    parser.add_argument("--share", action="store_true",
                        help="upload every result after the run to a hub on loopback")
    parser.add_argument("--share-hold-ms", type=int, default=9000,
                        help="how long the relay holds each upload before the hub gets it")
    args = parser.parse_args()
    if not BARE_LAUNCHER.exists():
        print(f"{BARE_LAUNCHER} is not built", file=sys.stderr)
        return 1
    print(f"load average: {os.getloadavg()[0]:.2f}", flush=True)

    artifacts = REPO / "artifacts" / "perf-run-timing"
    artifacts.mkdir(parents=True, exist_ok=True)
    settings = {r: "1" for r in RESOLUTIONS}
    settings.update({"RunNumber": "1", "Demo": "1", "Quality": "2", "Note": ""})
    with contextlib.ExitStack() as stack:
        hub = relay = None
        if args.share:
            hub = stack.enter_context(LoopbackHub())
            relay = HoldingRelay(hub.url, args.share_hold_ms / 1000)
            relay.start()
            stack.callback(relay.close)
            settings["ShareAfterRun"] = "1"
        sb = harness.make_sandbox(REPO / "build" / "perf-run-timing", artifacts, settings=settings,
                                  gamesim_faults={"duration_ms": args.game_ms}, name="perf")
        watcher = Watcher(sb.prefix)
        try:
            if relay:
                share_with(sb, relay.url, hub.token)
            watcher.start()
            _, program_gaps, program_firsts, clicks, program_stamped = time_program(
                sb, watcher, args, artifacts)
            program_events = list(watcher.events)
            bare_gaps, bare_firsts, bare_stamped = time_bare(sb, watcher, args)
            watcher.stop = True
            watcher.join()
            if hub:
                harness.wait_until(lambda: hub.total() >= args.runs, args.share_hold_ms / 1000 + 120,
                                   "every run's result on the hub", interval=0.5)
                print(f"the hub holds {hub.total()} results of {args.runs} runs")
        finally:
            sb.remove()
    print(f"load average: {os.getloadavg()[0]:.2f}")

    gap = show(f"program: game end -> next game start, less the {PAUSE_MS} ms pause", program_gaps)
    bare_gap = show("bare launcher: the same", bare_gaps)
    first = show("program: click -> first game start", program_firsts)
    bare_first = show("bare launcher: request -> first game start", bare_firsts)
    if gap is not None and bare_gap is not None:
        print(f"the program's own share of the gap: {gap - bare_gap:.1f} ms")
    stamped = show(f"program: game's last moment -> next game's first moment by the game's clock, "
                   f"less the {PAUSE_MS} ms pause", program_stamped)
    bare_stamped_gap = show("bare launcher: the same", bare_stamped)
    if stamped is not None and bare_stamped_gap is not None:
        print(f"the program's own share of the game-stamped gap: {stamped - bare_stamped_gap:.1f} ms")
    if first is not None and bare_first is not None:
        print(f"the program's own share of the first start: {first - bare_first:.1f} ms")

    if relay:
        spans = gap_spans(program_events, clicks[0], float("inf"), clicks)
        beside = [(t1 - t0) * 1000 - PAUSE_MS for t0, t1 in spans if overlaps(t0, t1, relay.uploads)]
        alone = [(t1 - t0) * 1000 - PAUSE_MS for t0, t1 in spans if not overlaps(t0, t1, relay.uploads)]
        during = show("program: game end -> next game start while the last run's upload was under way", beside)
        apart = show("program: the same with no upload under way, same sitting", alone)
        if during is not None and apart is not None:
            print(f"the time an upload under way adds to the gap: {during - apart:.1f} ms")

    cpu = []
    for (t0, kind0, c0), (t1, kind1, c1) in zip(program_events, program_events[1:]):
        # A program process that ended between the two looks (Wine's own
        # helpers) makes the sum fall: such a pair says nothing.
        if kind0 == "start" and kind1 == "end" and c0 is not None and c1 is not None and c1 >= c0:
            cpu.append(((c1 - c0) * 1000, (t1 - t0) * 1000))
    if cpu:
        print("program processor time while a game ran: "
              + ", ".join(f"{c:.1f} ms in {w:.0f} ms" for c, w in cpu)
              + f"; median {statistics.median(c for c, _ in cpu):.1f} ms")
    return 0


if __name__ == "__main__":
    sys.exit(main())
