#!/usr/bin/env python3
"""Takes the user manual's pictures from the real program under Wine, so that
they always show the window as it is built: a sandbox with the stand-in game,
framewright.exe of the 64-bit build, and three starts of the program (the
answer of the start panel holds until the program ends).

    manual_pictures.py OUT_DIR

The first start answers the start panel with VGA card, shows every option
page and the display mode picker, and runs a benchmark over two resolutions;
its report (as a browser shows it) and its chart are kept, and "Share
results..." is shown with that run's result ticked. The second start
answers Processor for the processor's demo page; the third, with Shift held
so that the Debug page is there, shows that page after a processor run.
Every picture is OUT_DIR/<name>.png (the chart is OUT_DIR/chart.jpg, as the
program wrote it); the names are those of PICTURES.

Environment: FW_WIN64_BUILD (build/win64), the program build to show."""

from __future__ import annotations

import os
import shutil
import subprocess
import sys
import time
from pathlib import Path
from unittest import mock

REPO = Path(__file__).resolve().parents[1]
sys.path.insert(0, str(REPO / "tests" / "e2e"))

import harness  # noqa: E402
import run_support  # noqa: E402
import window_support as ws  # noqa: E402
from harness import ID, MAIN_TITLE  # noqa: E402

# What the manual shows, in the order they are taken.
PICTURES = [
    "start-panel", "page-path", "page-resolution", "page-filters", "page-customization", "picker",
    "running", "share", "report", "chart", "page-filters-cpu", "page-debug",
]

# Options a reader would choose for a first run: two resolutions, two runs of
# the demo each (the first is left out), the best quality with filters.
SETTINGS = {
    "1024": "1", "1280": "1", "Quality": "4", "AFLevel": "3", "AALevel": "2", "Renderer": "1",
    "RunNumber": "2", "Demo": "1", "DemoCPU": "1", "RunNumberCPU": "2", "Note": "First run, standard clocks",
}
# The stand-in game plays long enough to show the window while it runs.
GAME_PLAY_MS = 2500
PICKER_TITLE = "Display modes"
SHARE_TITLE = "Share results"
# The address the sharing picture shows; nothing is sent to it.
SHARE_HUB = "https://hub.example/"
WAIT_MS = 60000
RUN_TIMEOUT = 180

PAGES = [
    ("page-path", ID.RzGroup1Items0),
    ("page-resolution", ID.RzGroup1Items1),
    ("page-filters", ID.RzGroup1Items2),
    ("page-customization", ID.RzGroup1Items3),
]


def say(text: str) -> None:
    print(f"manual_pictures: {text}", flush=True)


def install_program(sb: harness.Sandbox) -> None:
    """Puts the program and its data where the installer would: the manual
    itself is built from these pictures, so its installer cannot come first."""
    program = harness.WIN64_BUILD / "framewright.exe"
    sb.program_dir.mkdir(parents=True, exist_ok=True)
    shutil.copy2(program, sb.program_dir / "framewright.exe")
    shutil.copytree(REPO / "data" / "CVarGroups", sb.program_dir / "CVarGroups")
    for demo in sorted((REPO / "data" / "demos").glob("*.tmd")):
        shutil.copy2(demo, sb.program_dir / demo.name)
    sb.program_installed = True


def shoot(w: ws.Window, out: Path, name: str, title: str = MAIN_TITLE) -> None:
    """A picture of one window, as it shows on the screen, as OUT_DIR/<name>.png."""
    bmp = out / f"{name}.bmp"
    w.ui.send(("screenshot", title, str(bmp)))
    subprocess.run(["convert", str(bmp), str(out / f"{name}.png")], check=True)
    bmp.unlink()


def start(sb: harness.Sandbox, hold_shift: bool = False) -> None:
    """Starts the program without its splash; the update check and the news
    go to this machine, where nothing answers, so no news window covers it."""
    quiet = {"FRAMEWRIGHT_UPDATE_URL": f"http://127.0.0.1:{ws.free_port()}/framewright.inf",
             "FRAMEWRIGHT_NEWS_URL": f"http://127.0.0.1:{ws.free_port()}/benchmarks/news.html"}
    with mock.patch.dict(os.environ, quiet):
        sb.start(sb.program_exe, "/nosplash", cwd=sb.program_dir, name="framewright",
                 hold_shift_until=MAIN_TITLE if hold_shift else None, wait_timeout_ms=ws.START_TIMEOUT_MS)


def wait_for_success(w: ws.Window) -> None:
    """Until the run has ended (a message, and the run button usable again);
    anything but success ends the pictures. The window does not answer while
    the program waits for the game, which counts as "not yet"."""
    def ended() -> bool:
        message = w.ui.send(("text", ID.MessageLabel), check=False)
        enabled = w.ui.send(("enabled", ID.BenchButton), check=False)
        if not (message.ok and message.values and message.values[0] and enabled.ok):
            return False
        if enabled.values != ["1"]:
            return False
        if message.values[0] != run_support.SUCCESS:
            raise RuntimeError(f"the run ended with: {message.values[0]}")
        return True

    harness.wait_until(ended, RUN_TIMEOUT, "the run's end", interval=0.5)


def close(w: ws.Window) -> None:
    w.ui.send(("close", MAIN_TITLE))
    w.ui.send(("wait-gone", MAIN_TITLE, WAIT_MS))


def vga_start(sb: harness.Sandbox, out: Path) -> None:
    start(sb)
    with ws.Window(sb) as w:
        w.wait_shown()
        shoot(w, out, "start-panel")
        w.choose_vga()
        for name, item in PAGES:
            w.page(item)
            shoot(w, out, name)

        w.page(ID.RzGroup1Items1)
        w.click(ID.CusPossibilities)
        w.ui.send(("wait-window", PICKER_TITLE, WAIT_MS))
        shoot(w, out, "picker", PICKER_TITLE)
        w.ui.send(("close", PICKER_TITLE))
        w.ui.send(("wait-gone", PICKER_TITLE, WAIT_MS))

        w.page(ID.RzGroup1Items0)
        w.click(ID.BenchButton)
        harness.wait_until(lambda: w.visible(ID.Panel2), 60, "the run's progress")
        time.sleep(1.0)  # the game has started and the ring turns
        shoot(w, out, "running")

        results = sb.program_dir / "Benchmark"
        report = harness.wait_until(lambda: next(iter(sorted(results.glob("result_*.htm"))), None),
                                    timeout=RUN_TIMEOUT, what="the report")
        harness.wait_for_file(report)
        chart = harness.wait_for_file(next(iter(results.glob("result_*chart.jpg"))))
        wait_for_success(w)

        # "Share results..." with the run's result ticked, before anything is sent.
        w.click(ID.ShareResultsItem)
        w.ui.send(("wait-window", SHARE_TITLE, WAIT_MS))
        w.ui.send(("use-window", SHARE_TITLE))
        w.ui.send(("focus", ID.ShareHubEdit))
        w.ui.send(("set-text", ID.ShareHubEdit, SHARE_HUB))
        w.ui.send(("focus", ID.ShareNoteBox))
        w.ui.send(("list-select", ID.ShareList, 0))
        shoot(w, out, "share", SHARE_TITLE)
        w.ui.send(("click", ID.ShareClose))
        w.ui.send(("wait-gone", SHARE_TITLE, WAIT_MS))
        w.ui.send(("use-window", MAIN_TITLE))
        close(w)
    shutil.copy2(chart, out / "chart.jpg")
    run_support.render_report(report, out / "report.png")


def cpu_start(sb: harness.Sandbox, out: Path) -> None:
    start(sb)
    with ws.Window(sb) as w:
        w.wait_shown()
        w.choose_cpu()
        w.page(ID.RzGroup1Items2)
        shoot(w, out, "page-filters-cpu")
        close(w)


def debug_start(sb: harness.Sandbox, out: Path) -> None:
    """The Debug page, there only when Shift is held at the start, with the
    record of a processor run (the game now plays at full speed)."""
    for bits in (32, 64):
        (sb.game_dir / f"Bin{bits}" / "gamesim.ini").unlink(missing_ok=True)
    start(sb, hold_shift=True)
    with ws.Window(sb) as w:
        w.wait_shown()
        w.choose_cpu()
        w.page(ID.RzGroup1Items4)
        w.click(ID.BenchButton)
        wait_for_success(w)
        shoot(w, out, "page-debug")
        close(w)


def main(argv) -> int:
    if len(argv) != 2:
        print("usage: manual_pictures.py OUT_DIR", file=sys.stderr)
        return 2
    out = Path(argv[1]).resolve()
    if not (harness.WIN64_BUILD / "framewright.exe").is_file():
        print(f"manual_pictures: {harness.WIN64_BUILD / 'framewright.exe'} is not built", file=sys.stderr)
        return 1
    out.mkdir(parents=True, exist_ok=True)
    started = time.monotonic()
    sandbox_dir = out / "sandbox"
    sb = harness.make_sandbox(sandbox_dir, out / "log", settings=SETTINGS, no_program=True,
                              gamesim_faults={"duration_ms": GAME_PLAY_MS}, name="manual")
    try:
        install_program(sb)
        # Each start ends with the program closed, so that the next one is
        # not refused as a second copy.
        for take in (vga_start, cpu_start, debug_start):
            take(sb, out)
            sb.stop_all()
    finally:
        sb.stop_all()
    shutil.rmtree(sandbox_dir, ignore_errors=True)
    say(f"pictures taken in {time.monotonic() - started:.0f} s")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
