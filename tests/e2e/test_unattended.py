"""Unattended runs of the real program: /run through the stand-in game with
each exit code and no dialog, the console lines, a second copy, and a plan
killed during its second entry and resumed."""

import os
import re
import shutil
import signal

import harness
import run_support as rs
from harness import ID, E2ETestCase

ONE_RUN = {"1024": "1", "RunNumber": "1", "Demo": "1", "Quality": "2", "AFLevel": "0", "AALevel": "0",
           "Renderer": "1"}
EXE_TIMEOUT = 400


def unattended(sb: harness.Sandbox, *args: str) -> harness.Program:
    return sb.start(sb.program_exe, *args, cwd=sb.program_dir, name="framewright")


def log_text(sb: harness.Sandbox) -> str:
    path = sb.program_dir / "Unattended.log"
    return path.read_bytes().decode("cp1252") if path.exists() else ""


class RunExitCodeTest(E2ETestCase):
    CASES = [
        # name, sandbox options, settings beyond ONE_RUN, arguments, exit code, last console line
        ("finished", {}, {}, ["/run", "/nosplash"], 0, "Report: "),
        ("game-fault", {"gamesim_faults": {"fault": "nolog"}}, {}, ["/run", "/vga", "/nosplash"], 1,
         "Aborted: Benchmark aborted!"),
        ("no-resolution", {}, {"1024": "0"}, ["/run", "/nosplash"], 2,
         "Refused: Please, choose a resolution! You do not choose a resolution of benchmark."),
        ("no-settings-key", {"no_settings_key": True}, {}, ["/run", "/nosplash"], 2,
         "Refused: Please reinstall the Brimvale Framewright!"),
        ("bad-switch", {}, {}, ["/run", "/fast"], 4, "Unknown switch /fast."),
        ("usage", {}, {}, ["/?"], 0, "Usage: framewright.exe"),
    ]

    def test_each_outcome_has_its_exit_code_and_no_dialog(self):
        for name, options, settings, args, code, line in self.CASES:
            with self.subTest(case=name):
                # A sandbox without the settings key has no settings to write.
                stored = None if options.get("no_settings_key") else {**ONE_RUN, **settings}
                sb = self.sandbox(name, settings=stored, **options)
                before = rs.Trees(sb)
                program = unattended(sb, *args)
                self.assertEqual(program.wait(EXE_TIMEOUT), code, program.stdout())
                out = program.stdout().splitlines()
                if name == "usage":
                    self.assertTrue(out[0].startswith(line), out)
                elif name == "bad-switch":
                    self.assertEqual(out[0], line)
                else:
                    self.assertTrue(out[-1].startswith(line), out)
                reports = rs.report_files(sb)
                self.assertEqual(len(reports), 1 if code == 0 and name != "usage" else 0)
                if name == "finished":
                    self.assertEqual(out[0], "Framewright: VGA benchmark with the stored options.")
                    self.assertRegex(out[1], r"^Resolution 1 of 1, 1024\u00d7768: minimum \d+, average \d+, "
                                             r"maximum \d+ FPS$")
                    self.assertTrue(out[-1].endswith("\\Benchmark\\" + reports[0].name), out)
                if code in (0, 1, 2) and name != "usage":
                    self.assertIn(f"Exit code {code}.", log_text(sb))
                sb.stop_all()
                rs.assert_trees_back(self, sb, before)

    def test_run_whose_game_cannot_start_ends_with_the_folders_as_before(self):
        sb = self.sandbox(settings=ONE_RUN)
        (sb.game_dir / "Bin64" / "Crysis.exe").unlink()
        before = rs.Trees(sb)
        program = unattended(sb, "/run", "/nosplash")
        self.assertEqual(program.wait(EXE_TIMEOUT), 1, program.stdout())
        self.assertEqual(program.stdout().splitlines()[-1], "Aborted: Program error, benchmark aborted!")
        sb.stop_all()
        rs.assert_trees_back(self, sb, before)
        self.assertEqual(sb.settings().get("NoErrorWarning"), "0")
        self.assertFalse((sb.program_dir / "RunInProgress.dat").exists())
    def test_run_whose_report_cannot_be_saved_ends_with_5_and_says_so(self):
        sb = self.sandbox(settings=ONE_RUN)
        # A file where the results folder would be: nothing can be saved there.
        results = sb.program_dir / "Benchmark"
        if results.is_dir():
            shutil.rmtree(results)
        results.write_bytes(b"not a folder")
        before = rs.Trees(sb)
        program = unattended(sb, "/run", "/nosplash")
        self.assertEqual(program.wait(EXE_TIMEOUT), 5, program.stdout())
        out = program.stdout().splitlines()
        self.assertTrue(out[-1].startswith("Incomplete: The benchmarking is successful, but the report "
                                           "could not be saved to "), out)
        self.assertTrue(out[-1].endswith(".htm"), out)
        self.assertFalse(any(line.startswith("Report: ") for line in out), out)
        self.assertIn("Exit code 5.", log_text(sb))
        sb.stop_all()
        rs.assert_trees_back(self, sb, before)

    def test_second_unattended_copy_returns_3_at_once(self):
        sb = self.sandbox(settings=ONE_RUN, gamesim_faults={"duration_ms": 20000})
        first = unattended(sb, "/run", "/nosplash")
        harness.wait_until(lambda: rs.commands(sb), 180, "the game to start", interval=0.2)
        second = unattended(sb, "/run", "/nosplash")
        self.assertEqual(second.wait(60), 3)
        self.assertEqual(second.stdout().splitlines(), ["Another Framewright is running."])
        self.assertEqual(first.wait(EXE_TIMEOUT), 0)
        self.assertEqual(len(rs.report_files(sb)), 1)


PLAN = """; three entries
[Low]
Quality=1
RunNumber=1

[Medium]
Quality=2
RunNumber=2
Note=second entry

[High]
Quality=3
RunNumber=1
"""


class PlanResumeTest(E2ETestCase):
    def test_plan_killed_during_its_second_entry_resumes_and_ends_with_three_reports(self):
        sb = self.sandbox(settings=ONE_RUN, gamesim_faults={"duration_ms": 6000})
        before = rs.Trees(sb)
        watched = ["Quality", "RunNumber", "Note", "SkipFirstRun"]
        stored = {name: sb.settings().get(name) for name in watched}
        plan = sb.program_dir / "night.ini"
        plan.write_bytes(PLAN.replace("\n", "\r\n").encode("cp1252"))
        plan_win = sb.windows_path(plan)

        first = unattended(sb, "/plan", plan_win, "/nosplash")
        # The second entry's game has started: kill the program, let the game end.
        harness.wait_until(lambda: len(rs.commands(sb)) >= 2, 300, "the second entry's game", interval=0.2)
        for pid in harness.wine_process_ids("framewright.exe"):
            os.kill(pid, signal.SIGKILL)
        first.kill()
        harness.wait_until(lambda: not harness.wine_process_ids("framewright.exe"), 60, "the program to be gone")
        harness.wait_until(lambda: not harness.wine_process_ids("crysis.exe"), 120, "the game to end")
        self.assertEqual(len(rs.report_files(sb)), 1)

        second = unattended(sb, "/plan", plan_win, "/nosplash")
        self.assertEqual(second.wait(EXE_TIMEOUT), 0, second.stdout())
        out = second.stdout().splitlines()
        self.assertEqual(out[0], "The plan goes on with entry 2 [Medium].")
        self.assertEqual(len(rs.report_files(sb)), 3)
        # Entry 1 once, entry 2 twice (killed, then again), entry 3 once.
        self.assertEqual(len(rs.commands(sb)), 4)
        summary = sb.program_dir / "Benchmark" / "night_summary.htm"
        self.assertTrue(summary.is_file())
        html = summary.read_bytes().decode("cp1252")
        for report in rs.report_files(sb):
            self.assertIn(report.name, html)
        # UTF-8 like the result files, with the counted runs' mean per resolution.
        csv = (sb.program_dir / "Benchmark" / "night_summary.csv").read_bytes().decode("utf-8")
        self.assertEqual(len(csv.strip().split("\r\n")), 4, csv)
        self.assertIn(f",1024{rs.X}768 mean FPS,", csv)
        sb.stop_all()
        rs.assert_trees_back(self, sb, before)
        self.assertEqual({name: sb.settings().get(name) for name in watched}, stored,
                         "a plan leaves the stored settings alone")


TWO_ENTRIES = """[First]
Quality=1

[Second]
Quality=3
"""


class PlanStopTest(E2ETestCase):
    def test_window_shows_the_place_and_stop_leaves_the_plan_to_go_on(self):
        sb = self.sandbox(settings=ONE_RUN, gamesim_faults={"duration_ms": 10000})
        before = rs.Trees(sb)
        plan = sb.program_dir / "evening.ini"
        plan.write_bytes(TWO_ENTRIES.replace("\n", "\r\n").encode("cp1252"))
        plan_win = sb.windows_path(plan)

        first = unattended(sb, "/plan", plan_win, "/nosplash")
        harness.wait_until(lambda: rs.commands(sb), 180, "the first entry's game", interval=0.2)
        self.assertEqual(rs.answered(sb, "text", ID.Label20), "Plan entry 1 of 2")
        self.assertEqual(rs.answered(sb, "text", ID.Label21), f"Resolution 1 of 1: 1024 {rs.X} 768...")
        sb.ui(("click", ID.StopButton))
        self.assertEqual(first.wait(EXE_TIMEOUT), 6, first.stdout())
        self.assertTrue(first.stdout().splitlines()[-1].startswith("Plan stopped; "), first.stdout())
        self.assertEqual(len(rs.commands(sb)), 1, "no game after Stop")
        rs.assert_trees_back(self, sb, before)

        second = unattended(sb, "/plan", plan_win, "/nosplash")
        self.assertEqual(second.wait(EXE_TIMEOUT), 0, second.stdout())
        self.assertEqual(second.stdout().splitlines()[0], "The plan goes on with entry 2 [Second].")
        self.assertEqual(len(rs.report_files(sb)), 2)
        sb.stop_all()
        rs.assert_trees_back(self, sb, before)


class PlanEndTest(E2ETestCase):
    def test_plan_whose_every_entry_fails_ends_with_8_and_its_summary(self):
        sb = self.sandbox(settings=ONE_RUN, gamesim_faults={"fault": "nolog"})
        before = rs.Trees(sb)
        plan = sb.program_dir / "failing.ini"
        plan.write_bytes(TWO_ENTRIES.replace("\n", "\r\n").encode("cp1252"))
        program = unattended(sb, "/plan", sb.windows_path(plan), "/nosplash")
        self.assertEqual(program.wait(EXE_TIMEOUT), 8, program.stdout())
        out = program.stdout().splitlines()
        self.assertIn("Plan ended; 2 entries: 0 finished, 2 failed.", out)
        self.assertTrue(out[-1].endswith("\\Benchmark\\failing_summary.csv"), out)
        csv = (sb.program_dir / "Benchmark" / "failing_summary.csv").read_bytes().decode("utf-8")
        rows = csv.split("\r\n")
        self.assertEqual([row.split(",")[:2] for row in rows[1:3]],
                         [["First", "Failed"], ["Second", "Failed"]], csv)
        self.assertIn("Exit code 8.", log_text(sb))
        sb.stop_all()
        rs.assert_trees_back(self, sb, before)


# A playback an earlier start of the game left in its demo log, with figures no
# run of the stand-in makes.
EARLIER_PLAYBACK = (
    b"==============================================================\r\n"
    b"TimeDemo Play Started , (Total Frames: 2000, Recorded Time: 111.86s)\r\n"
    b"!TimeDemo Run 0 Finished.\r\n"
    b"    Play Time: 2.00s, Average FPS: 987.65\r\n"
    b"    Min FPS: 900.12 at frame 1955, Max FPS: 999.99 at frame 78\r\n"
    b"    Average Tri/Sec: -13398170, Tri/Frame: -410563\r\n"
    b"    Recorded/Played Tris ratio: -2.23\r\n"
    b"TimeDemo Play Ended, (1 Runs Performed)\r\n"
    b"==============================================================\r\n")


class HeldDemoLogTest(E2ETestCase):
    def test_a_demo_log_held_open_gives_only_what_this_start_wrote(self):
        sb = self.sandbox(settings=ONE_RUN)
        log = sb.game_dir / "Game" / "Levels" / "island" / "benchmark_gpu.log"
        log.parent.mkdir(parents=True, exist_ok=True)
        log.write_bytes(EARLIER_PLAYBACK)
        # Another program holds the log open: it cannot be removed before the game starts.
        holder = sb.start(harness.UIDRIVER, "hold-file", sb.windows_path(log), 600000, name="holder")
        harness.wait_until(lambda: "= held" in holder.stdout(), 60, "the log held open")
        program = unattended(sb, "/run", "/nosplash")
        self.assertEqual(program.wait(EXE_TIMEOUT), 0, program.stdout())
        out = program.stdout().splitlines()
        reports = [line[len("Report: "):] for line in out if line.startswith("Report: ")]
        self.assertEqual(len(reports), 1, out)
        report = (sb.program_dir / "Benchmark" / reports[0].rsplit("\\", 1)[-1]).read_bytes().decode("cp1252")
        self.assertIn("Average= ", report)
        self.assertIsNone(re.search(r"= (987|988|900|999|1000)\b", report), report)
        self.assertTrue(log.read_bytes().startswith(EARLIER_PLAYBACK), "the earlier playback is the holder's")
        sb.stop_all()
