#!/usr/bin/env python3
"""Time from starting framewright.exe under Wine to its main window being
shown with its controls, minus the 5000 ms splash, set beside the same time
of a bare window program (tools/barewindow) started the same way.

Both programs are started alike: through the sandbox's launcher, in one
Wine prefix whose services stay up between starts (as Windows' do on a
user's machine), from the program's folder under C:\\Program Files (the bare
window is copied beside framewright.exe), each built with the same static
runtime and manifest. Both are timed alike: from just before the launcher
starts until a running UI driver sees the window's title on a visible
top-level window, the window's first control (the run button; the bare
window's only button) visible, and that control answering a message sent to
it (so the window's thread is back in its message loop); then the window is
closed and the program's end awaited. The processor time the program has
spent by then (all its threads) is taken too: unlike the wall time it does
not stretch when other work shares the machine. The starts alternate,
framewright then the bare window, so both meet the same load on a shared
machine; the first start of each is a warm-up and not counted. Medians,
with the load average printed.

Usage: startup_timing.py [starts]   (9 by default; FW_WIN64_BUILD picks the build)"""

import os
import shutil
import statistics
import sys
import time
from pathlib import Path

REPO = Path(__file__).resolve().parents[2]
sys.path.insert(0, str(REPO / "tests" / "e2e"))

import harness  # noqa: E402

SPLASH_MS = 5000
BARE_WINDOW = harness.WIN64_BUILD / "tools" / "barewindow" / "barewindow.exe"
BARE_TITLE = "Bare Window"
BARE_BUTTON = 1


def usable(driver, control: int) -> bool:
    """Shown, and answering: the driver reads the control's text with a
    message that the window's own thread must handle."""
    shown = driver.send(("visible", control), check=False)
    if not (shown.ok and shown.value.strip() in ("1", "true", "yes")):
        return False
    return driver.send(("text", control), check=False).ok


def processor_ms(sb, exe: Path) -> float:
    """Processor time so far of the sandbox's Wine process of `exe`, all its
    threads, from the scheduler's own count (nanoseconds)."""
    total = 0
    for pid in harness.wine_process_ids(exe.name):
        try:
            with open(f"/proc/{pid}/environ", "rb") as f:
                if b"WINEPREFIX=" + bytes(sb.prefix) not in f.read().split(b"\0"):
                    continue
            for task in os.listdir(f"/proc/{pid}/task"):
                with open(f"/proc/{pid}/task/{task}/schedstat") as f:
                    total += int(f.read().split()[0])
        except (OSError, ValueError, IndexError):
            pass  # a process or thread that ended in between
    return total / 1e6


def time_start(sb, driver, exe: Path, title: str, control: int):
    """Milliseconds from the start to a usable window, and the processor time
    the program had spent by then; the program is closed again."""
    driver.send(("use-window", title))
    started = time.monotonic()
    program = sb.start(exe, cwd=sb.program_dir, name=exe.stem)
    driver.send(("wait-window", title, 120000))
    harness.wait_until(lambda: usable(driver, control), 120, f"a usable \"{title}\"", 0.01)
    elapsed_ms = (time.monotonic() - started) * 1000
    spent_ms = processor_ms(sb, exe)
    driver.send(("close", title))
    harness.wait_until(lambda: not program.running, 60, f"the end of {exe.name}")
    return elapsed_ms, spent_ms


def main() -> int:
    starts = int(sys.argv[1]) if len(sys.argv) > 1 else 9
    if not BARE_WINDOW.exists():
        print(f"{BARE_WINDOW} is not built", file=sys.stderr)
        return 1
    artifacts = REPO / "artifacts" / "perf"
    artifacts.mkdir(parents=True, exist_ok=True)
    sb = harness.make_sandbox(REPO / "build" / "perf-sandbox", artifacts, name="perf")
    bare = sb.program_dir / BARE_WINDOW.name
    shutil.copy2(BARE_WINDOW, bare)
    print(f"load average: {os.getloadavg()[0]:.2f}", flush=True)
    # The UI driver runs before the programs start, so its own start is not counted.
    driver = sb.ui_session(timeout=180)
    program_ms, bare_ms, program_cpu, bare_cpu = [], [], [], []
    for start in range(starts + 1):
        own, own_cpu = time_start(sb, driver, sb.program_exe, "Framewright", harness.ID.BenchButton)
        floor, floor_cpu = time_start(sb, driver, bare, BARE_TITLE, BARE_BUTTON)
        if start == 0:
            continue  # the warm-up
        program_ms.append(own - SPLASH_MS)
        bare_ms.append(floor)
        program_cpu.append(own_cpu)
        bare_cpu.append(floor_cpu)
        print(f"framewright without the splash {own - SPLASH_MS:.0f} ms ({own_cpu:.0f} ms processor), "
              f"bare window {floor:.0f} ms ({floor_cpu:.0f} ms processor)", flush=True)
    driver.close()
    print(f"load average: {os.getloadavg()[0]:.2f}")
    program, floor = statistics.median(program_ms), statistics.median(bare_ms)
    print(f"framewright, start to usable main window without the {SPLASH_MS} ms splash, "
          f"median of {starts}: {program:.0f} ms")
    print(f"bare window, start to usable window, median of {starts}: {floor:.0f} ms")
    print(f"framewright beyond the bare window: {program - floor:.0f} ms")
    # Processor time does not stretch when other work shares the machine, as
    # the wall time does.
    program_cpu_ms, bare_cpu_ms = statistics.median(program_cpu), statistics.median(bare_cpu)
    print(f"processor time up to the usable window, medians: framewright {program_cpu_ms:.0f} ms, "
          f"bare window {bare_cpu_ms:.0f} ms, beyond it {program_cpu_ms - bare_cpu_ms:.0f} ms")
    size = sb.program_exe.stat().st_size
    print(f"framewright.exe (stripped, static runtime): {size / 1024 / 1024:.2f} MiB")
    sb.remove()
    return 0


if __name__ == "__main__":
    sys.exit(main())
