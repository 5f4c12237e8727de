#!/usr/bin/env python3
"""Checks that the code's dependencies point down the layers:

    app, hub -> run -> game, bench, results, share -> settings, sysinfo, update -> platform -> common

(hub is the results hub, a server of its own on top of the core; nothing
includes it, and it includes nothing of the desktop program's app.)

A file may include its own folder and anything in a lower layer. Folders of one
layer include each other only where SIBLINGS allows it, one way. Outside the
win32/ folders nothing includes <windows.h> or a win32/ header, so that the core
builds and is tested natively.

Inside app/ the program's own parts have an order of their own:

    app/win32 (entry) -> app/win32/windows -> app/win32/kit -> app/win32/look -> app

a part includes only itself and the parts after it (the windows use the kit's
views, the views draw with the look, all of them bind the form models of app/).
The files directly in app/ include each other in one direction only: no file
(a header with its .cpp) reaches itself again through the files it includes.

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

# The parts of app/, from the top down.
APP_PARTS = ["app/win32", "app/win32/windows", "app/win32/kit", "app/win32/look", "app"]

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


def app_part(path):
    """The part of app/ a file or include path belongs to, or None outside app/."""
    folder = path.rsplit("/", 1)[0] if "/" in path else ""
    for part in sorted(APP_PARTS, key=len, reverse=True):
        if folder == part or folder.startswith(part + "/"):
            return part
    return None


def app_verdict(source_part, include_part):
    """'ok', or 'up' where a part of app/ includes one above it."""
    return "ok" if APP_PARTS.index(include_part) >= APP_PARTS.index(source_part) else "up"


def cycles(edges):
    """The groups of files that reach each other through their includes
    (strongly connected, more than one file), each sorted, in sorted order."""
    order, low, stack, on_stack, found = {}, {}, [], set(), []

    def visit(node):
        order[node] = low[node] = len(order)
        stack.append(node)
        on_stack.add(node)
        for target in sorted(edges.get(node, ())):
            if target not in order:
                visit(target)
                low[node] = min(low[node], low[target])
            elif target in on_stack:
                low[node] = min(low[node], order[target])
        if low[node] == order[node]:
            group = []
            while True:
                member = stack.pop()
                on_stack.discard(member)
                group.append(member)
                if member == node:
                    break
            if len(group) > 1:
                found.append(sorted(group))

    for node in sorted(edges):
        if node not in order:
            visit(node)
    return sorted(found)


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
    app_cases = [
        ("app/win32/main.cpp", "app/win32/windows/main_window.h", "ok"),
        ("app/win32/windows/main_window.h", "app/win32/kit/panel.h", "ok"),
        ("app/win32/windows/main_window.cpp", "app/win32/windows/news_window.h", "ok"),
        ("app/win32/kit/panel.cpp", "app/win32/look/theme.h", "ok"),
        ("app/win32/look/theme.cpp", "app/dpi_scale.h", "ok"),
        ("app/win32/kit/control_view.h", "app/controls.h", "ok"),
        ("app/win32/look/faces.h", "app/win32/kit/button_view.h", "up"),
        ("app/win32/kit/panel.h", "app/win32/windows/main_window.h", "up"),
        ("app/win32/windows/main_window.cpp", "app/win32/console_output.h", "up"),
        ("app/form_main.h", "app/win32/look/theme.h", "up"),
    ]
    for source, included, want in app_cases:
        got = app_verdict(app_part(source), app_part(included))
        if got != want:
            wrong.append((source, included, want, got))
    cycle_cases = [
        ({"a": {"b"}, "b": {"c"}, "c": set()}, []),
        ({"a": {"b"}, "b": {"a"}}, [["a", "b"]]),
        ({"a": {"b"}, "b": {"c"}, "c": {"a"}, "d": {"a"}}, [["a", "b", "c"]]),
        ({"a": {"a"}}, []),
    ]
    for edges, want in cycle_cases:
        if cycles(edges) != want:
            wrong.append((edges, "cycles", want, cycles(edges)))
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
    # Between the files directly in app/: each file (header and .cpp as one)
    # to the files it includes.
    app_edges = {}
    for relative, number, top, in_win32, included, quoted in includes(src):
        where = f"{relative}:{number}: includes {included}"
        if not in_win32 and (included.lower() == "windows.h" or "/win32/" in included):
            problems.append(f"{where}: Windows code outside a win32/ folder")
        source_part, include_part = app_part(relative), app_part(included)
        if quoted and source_part and include_part:
            if app_verdict(source_part, include_part) == "up":
                problems.append(f"{where}: {source_part} must not include the higher {include_part}")
            if source_part == include_part == "app":
                unit, target = os.path.splitext(relative)[0], os.path.splitext(included)[0]
                if unit != target:
                    app_edges.setdefault(unit, set()).add(target)
        target = included.split("/")[0]
        if not quoted or top not in LAYER_OF or target not in LAYER_OF:
            continue
        judged = verdict(top, target)
        if judged == "up":
            problems.append(f"{where}: {top} must not include the higher {target}")
        elif judged == "sibling":
            problems.append(f"{where}: {top} must not include {target} of its own layer")
    for group in cycles(app_edges):
        problems.append(f"{', '.join(group)}: include each other (app/ goes one way)")
    for problem in problems:
        print(problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
