"""The user manual as the installers carry it: build/help/Help.pdf, made by
scripts/build-help.sh with pictures of the real window taken under Wine by
tools/manual_pictures.py. Its document information names it in plain words,
it shows every picture taken exactly once, the pictures are of the program
build under test, and without that build the manual is refused by name.

The manual is built (or found up to date) before the first test."""

import hashlib
import os
import re
import subprocess
import sys
import tempfile
import unittest
from collections import Counter
from pathlib import Path

import harness

REPO = harness.REPO
BUILD_HELP = REPO / "scripts" / "build-help.sh"
HELP_DIR = REPO / "build" / "help"
PDF = HELP_DIR / "Help.pdf"
PICTURES = HELP_DIR / "pictures"
MANUAL = REPO / "docs" / "manual.ms"

sys.path.insert(0, str(REPO / "tools"))
import manual_pictures  # noqa: E402

# The pictures of the main window itself, all of one size.
WINDOW_PICTURES = ["start-panel", "page-path", "page-resolution", "page-filters", "page-customization",
                   "running", "page-filters-cpu", "page-debug"]


def setUpModule():
    if not (harness.WIN64_BUILD / "framewright.exe").exists():
        raise unittest.SkipTest("framewright.exe is not built")
    completed = subprocess.run([str(BUILD_HELP)], env=harness.build_environment(), capture_output=True,
                               text=True)
    if completed.returncode != 0:
        raise RuntimeError(f"build-help.sh failed:\n{completed.stdout}\n{completed.stderr}")


def pdf_information() -> dict:
    text = subprocess.run(["pdfinfo", str(PDF)], capture_output=True, text=True, check=True).stdout
    return dict(line.split(":", 1) for line in text.splitlines() if ":" in line)


def picture_size(name: str):
    path = PICTURES / f"{name}.png"
    size = subprocess.run(["identify", "-format", "%w %h", str(path)], capture_output=True, text=True,
                          check=True).stdout.split()
    return int(size[0]), int(size[1])


class ManualTest(unittest.TestCase):
    def test_document_information_is_plain_text(self):
        information = {name: value.strip() for name, value in pdf_information().items()}
        # The XML copy of the information, which viewers may show instead.
        meta = subprocess.run(["pdfinfo", "-meta", str(PDF)], capture_output=True, text=True,
                              check=True).stdout
        xml_title = re.search(r"<dc:title>.*?<rdf:li[^>]*>(.*?)</rdf:li>", meta, re.S)
        cases = [
            ("Title", information.get("Title"), "Brimvale Framewright - User manual"),
            ("Author", information.get("Author"), "Brimvale"),
            ("Subject", information.get("Subject"), "Benchmarking Crysis with Framewright"),
            ("XML title", xml_title.group(1) if xml_title else None, "Brimvale Framewright - User manual"),
        ]
        for field, value, expected in cases:
            with self.subTest(field=field):
                self.assertEqual(value, expected)

    def test_every_picture_taken_is_shown_once(self):
        shown = re.findall(r"^\.PIC\s+(\S+)", MANUAL.read_text(encoding="utf-8"), re.M)
        self.assertEqual(sorted(shown), sorted(manual_pictures.PICTURES), "pictures named in the manual")
        self.assertEqual([name for name, count in Counter(shown).items() if count > 1], [])
        listing = subprocess.run(["pdfimages", "-list", str(PDF)], capture_output=True, text=True,
                                 check=True).stdout.splitlines()
        images = [line for line in listing[2:] if line.split()[2:3] == ["image"]]
        # A picture that also came out in the pass for the contents would be
        # there twice, on pages ahead of the contents.
        self.assertEqual(len(images), len(manual_pictures.PICTURES), "\n".join(listing))

    def test_pictures_are_of_the_build_under_test(self):
        program = harness.WIN64_BUILD / "framewright.exe"
        digest = hashlib.sha256(program.read_bytes()).hexdigest()
        self.assertEqual((PICTURES / "taken-from").read_text(), f"program {digest}\n")
        sizes = {name: picture_size(name) for name in WINDOW_PICTURES}
        self.assertEqual(len(set(sizes.values())), 1, f"the window's pictures differ in size: {sizes}")
        width, height = next(iter(sizes.values()))
        self.assertGreater(width, 400)
        self.assertGreater(height, 300)

    def test_without_the_program_build_the_manual_is_refused(self):
        program, driver, game = "framewright.exe", "tests/e2e/uidriver/uidriver.exe", "tools/gamesim/gamesim.exe"
        cases = [  # what the build holds, what is missing
            ([], program),
            ([program, game], driver),
            ([program, driver], game),
        ]
        before = PDF.stat().st_mtime_ns
        for present, missing in cases:
            with self.subTest(missing=missing), tempfile.TemporaryDirectory() as build:
                for part in present:
                    (Path(build) / part).parent.mkdir(parents=True, exist_ok=True)
                    (Path(build) / part).write_bytes(b"MZ")
                env = dict(os.environ, FW_WIN64_BUILD=build)
                completed = subprocess.run([str(BUILD_HELP), "--force"], env=env, capture_output=True,
                                           text=True, timeout=300)
                self.assertNotEqual(completed.returncode, 0)
                self.assertIn(f"{build}/{missing} is not built", completed.stderr)
        self.assertEqual(PDF.stat().st_mtime_ns, before, "Help.pdf was touched")

if __name__ == "__main__":
    unittest.main()
