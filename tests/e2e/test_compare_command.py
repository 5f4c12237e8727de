"""/compare on the command line of the real program: two crafted results
whose difference lies within their runs' noise give a page that says "not
significant", written into the results folder; a refused comparison writes
nothing and ends with code 2."""

import json
import re

import harness
from harness import E2ETestCase

EXE_TIMEOUT = 120


def crafted_result(stamp, averages):
    """A result file as a run writes it: one resolution, 1024 x 768, a skipped
    first run and the given counted averages."""
    def value(number):
        return {"text": f"{number:.2f}", "value": number, "whole": round(number)}

    runs = [{"repetition": 1, "skipped": True, "minimum": value(20.0), "average": value(30.0),
             "maximum": value(40.0)}]
    for i, average in enumerate(averages, start=2):
        runs.append({"repetition": i, "skipped": False, "minimum": value(average - 10),
                     "average": value(average), "maximum": value(average + 10)})
    day, month, year = stamp[8:10], stamp[11:13], stamp[14:18]
    started = f"{year}-{month}-{day}T{stamp[0:2]}:{stamp[2:4]}:{stamp[4:6]}"
    return {
        "format": "framewright-result",
        "format_version": 1,
        "program_version": "1.0.0.0",
        "timestamp": stamp,
        "started": started,
        "ended": started,
        "system": {"operating_system": "Windows 7", "system_memory": "4096 MB", "cpu": "Core 2 Duo",
                   "cpu_speed": "2400", "graphics_card": "GeForce 8800 GT - 512 MB"},
        "options": {
            "kind": "vga", "kind_title": "VGA benchmark",
            "resolution_rows": [False, True, False, False, False, False, False, False],
            "custom_size": False, "custom_width": "", "custom_height": "",
            "quality_level": 3, "marked_quality": 3,
            "anti_aliasing_item": 0, "anti_aliasing": "No AA", "filtering_item": 0, "filtering": "No AF",
            "renderer": "1", "renderer_title": "DirectX 9",
            "demo_item": 0, "cpu_demo_item": -1, "custom_demo_path": "", "level_name": "",
            "demo_title": "Crytek Built-in",
            "runs_vga": len(averages) + 1, "runs_cpu": 1, "run_count": len(averages) + 1, "skip_first": True,
            "multi_gpu": False, "boost": False, "random_exe": False, "screenshot": False,
            "screenshot_frame": 1, "note": "",
            "use_custom_config": False, "custom_config_path": "", "custom_config_found": False,
            "custom_config_lines": None, "custom_config_used": False,
        },
        "resolutions": [{"tag": "1024", "size": "1024 x 768", "runs": runs}],
    }


class CompareCommandTest(E2ETestCase):
    def test_compare_of_results_within_noise_says_not_significant(self):
        sb = self.sandbox()
        crafted = sb.program_dir / "crafted"
        crafted.mkdir()
        # Means 40.53 and 40.53 + 0.5: the runs of each spread about 0.7.
        first = crafted / "result_100000__01_02_2009.json"
        second = crafted / "result_110000__01_02_2009.json"
        first.write_text(json.dumps(crafted_result("100000__01_02_2009", [40.1, 41.3, 39.8, 40.9])),
                         encoding="utf-8")
        second.write_text(json.dumps(crafted_result("110000__01_02_2009", [40.6, 41.9, 40.3, 41.3])),
                          encoding="utf-8")
        results = sb.program_dir / "Benchmark"

        # One file is no comparison: refused, nothing written.
        refused = sb.start(sb.program_exe, "/compare", sb.windows_path(first), cwd=sb.program_dir,
                           name="refused")
        self.assertEqual(refused.wait(EXE_TIMEOUT), 2, refused.stdout())
        self.assertEqual(refused.stdout().splitlines(), ["Refused: Choose two or more results to compare."])
        self.assertEqual(list(results.glob("compare_*")) if results.exists() else [], [])

        program = sb.start(sb.program_exe, "/compare", sb.windows_path(first), sb.windows_path(second),
                           cwd=sb.program_dir, name="compare")
        self.assertEqual(program.wait(EXE_TIMEOUT), 0, program.stdout())
        out = program.stdout().splitlines()
        self.assertEqual(len(out), 2, out)
        page_line = re.fullmatch(r"Comparison: (.*\\Benchmark\\(compare_\d{6}__\d{2}_\d{2}_\d{4})\.htm)", out[0])
        self.assertIsNotNone(page_line, out)
        stem = page_line.group(2)
        self.assertTrue(out[1].startswith("Chart: ") and out[1].endswith(f"\\Benchmark\\{stem}chart.jpg"), out)
        page_path = results / f"{stem}.htm"
        chart = results / f"{stem}chart.jpg"
        self.assertEqual(chart.read_bytes()[:2], b"\xff\xd8")
        page = page_path.read_bytes().decode("cp1252")
        (self.artifacts / page_path.name).write_bytes(page_path.read_bytes())
        # The page's text, markup removed, as a reader sees it.
        text = re.sub(r"\s+", " ", re.sub(r"<[^>]+>", " ", page))
        self.assertIn("40.5 FPS", text)
        self.assertIn("41.0 FPS (+1.2 %)", text)
        self.assertIn("not significant (p = ", text)
        self.assertNotIn(" significant (p < ", text)
        self.assertIn("Welch's t-test", text)
        self.assertIn("4 counted runs", text)
        self.assertIn(f'<img src="{stem}chart.jpg">', page)
