#!/usr/bin/env python3
"""Timing of sending a full outbox to a results hub on this machine, under Wine.

The figure: results per second while `framewright.exe /upload` sends an
outbox of --results waiting results to a `framewright-hub` on loopback
(SQLite in a temporary file, no upload limit), through the program's real
WinHTTP transport and file system. The time is the whole /upload, Wine's
process start included (printed alone as the time of /upload with an empty
outbox, which the figure is also given without).

Each result is the same measured run under an identifier of its own, in the
form the outbox keeps (the payload as it is sent).

    FW_WIN64_BUILD=build/win64 FW_HUB=build/native/src/hub/framewright-hub \\
        tools/perf/outbox_timing.py [--results 1000] [--template build/wine-template]
"""

import argparse
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time
import uuid
from pathlib import Path

REPO = Path(__file__).resolve().parents[2]
SAMPLE = REPO / "tests" / "fuzz" / "corpus" / "result_file" / "identified_vga"


def run(argv, env, cwd=None, timeout=3600):
    return subprocess.run(argv, env=env, cwd=cwd, capture_output=True, text=True, timeout=timeout)


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--results", type=int, default=1000)
    parser.add_argument("--template", default=os.environ.get("FW_WINE_TEMPLATE",
                                                             str(REPO / "build" / "wine-template")))
    args = parser.parse_args()
    exe = Path(os.environ.get("FW_WIN64_BUILD", REPO / "build" / "win64")) / "framewright.exe"
    hub = Path(os.environ.get("FW_HUB", REPO / "build" / "native" / "src" / "hub" / "framewright-hub"))

    with tempfile.TemporaryDirectory(prefix="fw-outbox-timing-") as work:
        work = Path(work)
        prefix = work / "prefix"
        shutil.copytree(args.template, prefix, symlinks=True,
                        ignore=shutil.ignore_patterns("wineserver"))
        env = dict(os.environ, WINEPREFIX=str(prefix), WINEDEBUG="-all")
        run(["wine", "reg", "add", r"HKLM\SOFTWARE\Brimvale\Tallyrun", "/reg:32", "/f"], env)
        program = prefix / "drive_c" / "fw"
        outbox = program / "Benchmark" / "Outbox"
        outbox.mkdir(parents=True)
        shutil.copy(exe, program / "framewright.exe")

        database = f"sqlite:{work / 'hub.sqlite'}"
        run([str(hub), "admin", "--database", database, "owner", "add", "lab"], env)
        token = run([str(hub), "admin", "--database", database, "token", "add", "--owner", "lab",
                     "--rig", "timing"], env).stdout.strip()
        server = subprocess.Popen([str(hub), "serve", "--listen", "127.0.0.1:0", "--database",
                                   database, "--uploads-per-minute", "0"],
                                  stdout=subprocess.PIPE, text=True)
        try:
            address = server.stdout.readline().split()[-1]
            wine = ["xvfb-run", "-a", "wine", "./framewright.exe"]
            shared = run(wine + ["/share-with", address, token], env, cwd=program)
            if shared.returncode != 0:
                print(shared.stdout, shared.stderr, file=sys.stderr)
                return 1
            started = time.monotonic()
            run(wine + ["/upload"], env, cwd=program)
            empty = time.monotonic() - started

            sample = json.loads(SAMPLE.read_text(encoding="utf-8"))
            for _ in range(args.results):
                sample["result_id"] = str(uuid.uuid4())
                (outbox / (sample["result_id"] + ".json")).write_text(
                    json.dumps(sample, indent=2) + "\n", encoding="utf-8")
            started = time.monotonic()
            sent = run(wine + ["/upload"], env, cwd=program)
            elapsed = time.monotonic() - started
        finally:
            server.terminate()
            server.wait(timeout=30)
        left = len(list(outbox.glob("*.json")))
        print(sent.stdout.strip().splitlines()[-1] if sent.stdout.strip() else "(no output)")
        print(f"exit code {sent.returncode}; {left} left in the outbox")
        print(f"/upload with an empty outbox: {empty:.2f} s")
        print(f"{args.results} results in {elapsed:.2f} s: {args.results / elapsed:.1f} results/s; "
              f"without the empty /upload's time: {args.results / max(elapsed - empty, 1e-9):.1f} results/s")
        print(f"load average: {os.getloadavg()[0]:.1f}")
        return 0 if sent.returncode == 0 and left == 0 else 1


if __name__ == "__main__":
    sys.exit(main())
