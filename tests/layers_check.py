#!/usr/bin/env python3
"""Checks that the code's dependencies point down the layers:

    app, hub -> run -> game, bench, results, share -> settings, sysinfo, update -> platform -> common

(hub is the results hub, a server of its own on top of the core; nothing
includes it, and it includes nothing of the desktop program's app.)

A file may include its own folder and anything in a lower layer. Folders of one
layer include each other only where SIBLINGS allows it, one way. Outside the
win32/ folders nothing includes <windows.h> or a win32/ header, so that the core
builds and is tested natively.

Usage: layers_check.py SRC_FOLDER   (exit status 1 when a rule is broken)
"""
import os
import re
import sys

LAYERS = [
    ["common"],
    ["platform"],
    ["settings", "sysinfo", "update"],
    ["game", "bench", "results", "share"],
    ["run"],
    ["app", "hub"],
]
LAYER_OF = {folder: level for level, folders in enumerate(LAYERS) for folder in folders}
# The results describe a run in the terms of bench/ (the run state, the
# resolution catalogue); bench/ knows nothing of results.
# Sharing sends result files (share/): it reads them with results/ rules.
SIBLINGS = {("results", "bench"), ("share", "results")}

INCLUDE = re.compile(r'^\s*#\s*include\s+([<"])([^>"]+)[>"]')


def verdict(source_folder, include_folder):
    """'ok', 'up' (a lower folder includes a higher one) or 'sibling' (another
    folder of the same layer, where SIBLINGS does not allow it)."""
    if source_folder == include_folder or (source_folder, include_folder) in SIBLINGS:
        return "ok"
    source, target = LAYER_OF[source_folder], LAYER_OF[include_folder]
    if target < source:
        return "ok"
    return "up" if target > source else "sibling"


def self_test():
    cases = [
        ("app", "run", "ok"),
        ("run", "results", "ok"),
        ("results", "common", "ok"),
        ("platform", "common", "ok"),
        ("common", "common", "ok"),
        ("results", "bench", "ok"),
        ("bench", "results", "sibling"),
        ("game", "results", "sibling"),
        ("results", "game", "sibling"),
        ("settings", "update", "sibling"),
        ("common", "platform", "up"),
        ("platform", "update", "up"),
        ("results", "run", "up"),
        ("game", "app", "up"),
        ("hub", "results", "ok"),
        ("hub", "common", "ok"),
        ("results", "hub", "up"),
        ("common", "hub", "up"),
        ("app", "hub", "sibling"),
        ("hub", "app", "sibling"),
    ]
    wrong = [(s, i, want, verdict(s, i)) for s, i, want in cases if verdict(s, i) != want]
    for s, i, want, got in wrong:
        print(f"self-test: {s} -> {i} should be {want}, is {got}")
    return not wrong


def includes(src):
    """(file, line number, source folder, is win32 file, include text, quoted)."""
    for folder, _, names in os.walk(src):
        for name in sorted(names):
            if not name.endswith((".h", ".cpp")):
                continue
            path = os.path.join(folder, name)
            relative = os.path.relpath(path, src).replace(os.sep, "/")
            top = relative.split("/")[0]
            in_win32 = "/win32/" in "/" + relative
            with open(path, encoding="latin-1") as text:
                for number, line in enumerate(text, 1):
                    found = INCLUDE.match(line)
                    if found:
                        yield relative, number, top, in_win32, found.group(2), found.group(1) == '"'


def main():
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    if not self_test():
        return 1
    src = sys.argv[1]
    problems = []
    for relative, number, top, in_win32, included, quoted in includes(src):
        where = f"{relative}:{number}: includes {included}"
        if not in_win32 and (included.lower() == "windows.h" or "/win32/" in included):
            problems.append(f"{where}: Windows code outside a win32/ folder")
        target = included.split("/")[0]
        if not quoted or top not in LAYER_OF or target not in LAYER_OF:
            continue
        judged = verdict(top, target)
        if judged == "up":
            problems.append(f"{where}: {top} must not include the higher {target}")
        elif judged == "sibling":
            problems.append(f"{where}: {top} must not include {target} of its own layer")
    for problem in problems:
        print(problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
