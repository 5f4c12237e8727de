"""The result files through the real window: a finished run leaves its JSON
and CSV beside the report with the figures the stand-in game logged, and two
saved runs compared through "Compare results..." give the comparison page
and its chart."""

import csv
import io
import json
import re

import harness
import run_support as rs
from harness import ID, E2ETestCase

TWO_SIZES = {"800": "1", "1024": "1", "RunNumber": "3", "Demo": "1", "Quality": "4", "Renderer": "1"}
ONE_SIZE = {"1024": "1", "RunNumber": "3", "Demo": "1", "Quality": "4", "Renderer": "1"}
COMPARE_TITLE = "Compare results"
UUID_V4 = r"\A[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}\Z"


def timestamp_of(report):
    return re.fullmatch(r"result_(\d{6}__\d{2}_\d{2}_\d{4})\.htm", report.name).group(1)


def report_results(report):
    """(repetition shown, minimum, average, maximum) of every result line, in order."""
    lines = rs.read_report(harness.wait_for_file(report))
    return [m.groups() for m in map(rs.RESULT_PATTERN.fullmatch, lines) if m]


class ResultFilesTest(E2ETestCase):
    def test_a_finished_run_leaves_json_and_csv_with_the_logged_figures(self):
        sb = self.sandbox(settings=TWO_SIZES)
        rs.start_and_choose(sb, ID.VGAButton)
        sb.ui(("click", ID.BenchButton))
        self.assertEqual(rs.wait_for_message(sb), rs.SUCCESS)
        reports = rs.report_files(sb)
        self.assertEqual(len(reports), 1, reports)
        stamp = timestamp_of(reports[0])
        folder = sb.program_dir / "Benchmark"
        json_path = harness.wait_for_file(folder / f"result_{stamp}.json")
        csv_path = harness.wait_for_file(folder / f"result_{stamp}.csv")
        (self.artifacts / json_path.name).write_bytes(json_path.read_bytes())

        record = json.loads(json_path.read_bytes().decode("utf-8"))
        self.assertEqual(record["format"], "framewright-result")
        self.assertEqual(record["format_version"], 1)
        self.assertEqual(record["timestamp"], stamp)
        self.assertEqual(record["options"]["kind"], "vga")
        self.assertEqual([r["size"] for r in record["resolutions"]], ["800 x 600", "1024 x 768"])
        # The result's own name, from Windows' random source, and the game it
        # ran: the sandbox's library says 1, 1, 1, 6156 and a 64-bit Windows
        # runs the game in Bin64. Wine's display driver may record no version,
        # but the field is always there.
        self.assertRegex(record["result_id"], UUID_V4)
        self.assertEqual(record["game_version"], "1.1.1.6156")
        self.assertEqual(record["game_bitness"], "64")
        self.assertIsInstance(record["system"]["graphics_driver_version"], str)

        # The counted runs are the report's lines: the same whole numbers, in
        # the same order; the log's own texts read as the values kept.
        shown = report_results(reports[0])
        counted = [run for r in record["resolutions"] for run in r["runs"] if not run["skipped"]]
        self.assertEqual(len(counted), len(shown))
        for run, (_, minimum, average, maximum) in zip(counted, shown):
            with self.subTest(run=run["repetition"]):
                self.assertEqual([run[k]["whole"] for k in ("minimum", "average", "maximum")],
                                 [int(minimum), int(average), int(maximum)])
                for k in ("minimum", "average", "maximum"):
                    self.assertAlmostEqual(float(run[k]["text"].replace(",", ".")), run[k]["value"])
        for resolution in record["resolutions"]:
            self.assertEqual([run["skipped"] for run in resolution["runs"]], [True, False, False])
            averages = [run["average"]["value"] for run in resolution["runs"] if not run["skipped"]]
            self.assertAlmostEqual(resolution["statistics"]["mean"], sum(averages) / len(averages))

        # The CSV: one row per repetition played, the JSON's figures.
        data = csv_path.read_bytes()
        self.assertTrue(data.endswith(b"\r\n"))
        rows = list(csv.DictReader(io.StringIO(data.decode("utf-8"), newline="")))
        played = [(r["size"], run) for r in record["resolutions"] for run in r["runs"]]
        self.assertEqual(len(rows), len(played))
        for row, (size, run) in zip(rows, played):
            self.assertEqual(row["size"], size)
            self.assertEqual(int(row["repetition"]), run["repetition"])
            self.assertEqual(row["skipped"], "true" if run["skipped"] else "false")
            self.assertEqual(row["average_text"], run["average"]["text"])
            self.assertEqual(int(row["average_whole"]), run["average"]["whole"])
        rs.close(sb)
        sb.stop_all()

    def test_two_saved_runs_compared_through_the_window(self):
        sb = self.sandbox(settings=ONE_SIZE)
        folder = sb.program_dir / "Benchmark"
        # A damaged result among the saved ones is listed with its reason and
        # never stops the comparison.
        folder.mkdir(parents=True, exist_ok=True)
        (folder / "result_000000__01_01_2000.json").write_bytes(b'{"format": "framewright-res')
        rs.start_and_choose(sb, ID.VGAButton)
        for run in (1, 2):
            if run == 2:
                # The second run with anti-aliasing: the page lists the setting that differs.
                sb.ui(("click", ID.RzGroup1Items2), ("combo-select", ID.AABox, 2))
            sb.ui(("click", ID.BenchButton))
            harness.wait_until(lambda: len(rs.report_files(sb)) == run, rs.RUN_TIMEOUT, f"report {run}",
                               interval=1.0)
            self.assertEqual(rs.wait_for_message(sb, rs.SUCCESS), rs.SUCCESS)
        stamps = [timestamp_of(r) for r in rs.report_files(sb)]
        self.assertEqual(len(set(stamps)), 2, stamps)
        # Each saved run is named by an identifier of its own.
        ids = [json.loads(harness.wait_for_file(folder / f"result_{stamp}.json").read_bytes())["result_id"]
               for stamp in stamps]
        for result_id in ids:
            self.assertRegex(result_id, UUID_V4)
        self.assertNotEqual(ids[0], ids[1])

        sb.screenshot(harness.MAIN_TITLE, "window-with-compare-item")
        # The modal window: its handler waits in the window's own loop.
        sb.ui(("click", ID.RzGroup1Items5))
        sb.ui(("wait-window", COMPARE_TITLE, 60000))
        lines = harness.wait_until(
            lambda: [line for line in sb.ui(("use-window", COMPARE_TITLE), ("list-items", ID.CompareList))[1].values],
            30, "the compare window's lines")
        (self.artifacts / "compare-lines.txt").write_text("\n".join(lines), encoding="utf-8")
        self.assertEqual(len(lines), 3, lines)
        self.assertIn("result_000000__01_01_2000.json", lines[2])
        for line in lines[:2]:
            self.assertIn("VGA benchmark", line)
            self.assertIn("1024 x 768", line)

        # Compare with nothing ticked: the window says so and writes nothing.
        sb.ui(("use-window", COMPARE_TITLE), ("click", ID.CompareButton))
        message = sb.ui(("use-window", COMPARE_TITLE), ("text", ID.CompareMessage))[1].value
        self.assertEqual(message, "Choose two or more results to compare.")
        self.assertEqual(list(folder.glob("compare_*")), [])

        sb.ui(("use-window", COMPARE_TITLE), ("list-select", ID.CompareList, 0),
              ("list-select", ID.CompareList, 1), ("click", ID.CompareButton))
        pages = harness.wait_until(lambda: list(folder.glob("compare_*.htm")), 60, "the comparison page")
        self.assertEqual(len(pages), 1, pages)
        page_stamp = re.fullmatch(r"compare_(\d{6}__\d{2}_\d{2}_\d{4})\.htm", pages[0].name).group(1)
        chart = harness.wait_for_file(folder / f"compare_{page_stamp}chart.jpg")
        self.assertTrue(chart.read_bytes().startswith(b"\xff\xd8"))
        (self.artifacts / chart.name).write_bytes(chart.read_bytes())
        page = harness.wait_for_file(pages[0]).read_bytes().decode("cp1252")
        (self.artifacts / pages[0].name).write_text(page, encoding="utf-8")
        for stamp in stamps:
            self.assertIn(f"result_{stamp}.htm", page)
        self.assertIn(f'compare_{page_stamp}chart.jpg', page)
        self.assertRegex(page, r"\d+\.\d %")
        self.assertIn("Antialising mode", page)
        message = sb.ui(("use-window", COMPARE_TITLE), ("text", ID.CompareMessage))[1].value
        self.assertIn(pages[0].name, message)
        sb.screenshot(COMPARE_TITLE, "compare-window")
        rs.render_report(pages[0], self.artifacts / "comparison.png")

        # The caption's close does what the close button does; the window opens again.
        sb.ui(("close", COMPARE_TITLE))
        sb.ui(("wait-gone", COMPARE_TITLE, 30000))
        sb.ui(("click", ID.RzGroup1Items5))
        sb.ui(("wait-window", COMPARE_TITLE, 60000))
        sb.ui(("use-window", COMPARE_TITLE), ("click", ID.CompareClose))
        sb.ui(("wait-gone", COMPARE_TITLE, 30000))
        rs.close(sb)
        sb.stop_all()
