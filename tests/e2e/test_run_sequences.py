"""Runs one after another in the real window: a retry after a failed game
launch in the same program start, a failed launch followed by Exit and a new
start, two finished runs in a row, and two runs beside the user's own files
under every name a run sets the game's files aside as. Each ends with the
game's and the user's folders as they were, the user's own autoexec.cfg
included."""

import harness
import run_support as rs
from harness import ID, E2ETestCase

ONE_RUN = {"1024": "1", "RunNumber": "2", "Demo": "1", "Quality": "4", "Renderer": "1",
           "ScreenShot": "1", "Frame": "100"}
USER_AUTOEXEC = b"con_restricted = 0\r\n-- the user's own\r\n"


def prepare_user_files(sb: harness.Sandbox) -> None:
    (sb.game_dir / "autoexec.cfg").write_bytes(USER_AUTOEXEC)
    shots = sb.user_game_dir / "ScreenShots"
    shots.mkdir(parents=True, exist_ok=True)
    (shots / "ScreenShot0000.jpg").write_bytes(b"the user's own picture")


def prepare_files_under_set_aside_names(sb: harness.Sandbox) -> None:
    """The user's own files and folders under every "...old" name beside the
    files a run sets aside, each with bytes of its own."""
    config = sb.game_dir / "Game" / "Config"
    files = [sb.user_game_dir / "gameold.cfg", sb.user_game_dir / "ScreenShotsold" / "ScreenShot0000.jpg",
             sb.game_dir / "autoexec_old.cfg", config / "CVarGroupsold" / "sys_spec_mine.cfg"]
    files += [config / f"{name}old.cfg"
              for name in ("benchmark_gpu", "benchmark_cpuice", "benchmark_cpuisland", "coredemo")]
    for path in files:
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_bytes(b"the user's own " + path.name.encode() + b"\r\n")


def no_question_shown(sb: harness.Sandbox) -> bool:
    return not sb.ui(("dialog-texts", 3000), check=False)[0].ok


class RunSequenceTest(E2ETestCase):
    def test_retry_after_a_failed_launch_keeps_the_users_autoexec(self):
        sb = self.sandbox(settings=ONE_RUN)
        prepare_user_files(sb)
        before = rs.Trees(sb)
        game = sb.game_dir / "Bin64" / "Crysis.exe"
        parked = game.with_name("parked.bin")
        game.rename(parked)  # the game's executable cannot be started
        rs.start_and_choose(sb, ID.VGAButton)
        sb.ui(("click", ID.BenchButton))
        self.assertEqual(rs.wait_for_message(sb), "Program error, benchmark aborted!")
        self.assertEqual(sb.settings(live=True).get("NoErrorWarning"), "1")
        parked.rename(game)  # the user puts the game right and tries again
        sb.ui(("click", ID.BenchButton))
        self.assertEqual(rs.wait_for_message(sb, rs.SUCCESS), rs.SUCCESS)
        self.assertEqual(len(rs.report_files(sb)), 1)
        self.assertEqual(sb.settings(live=True).get("NoErrorWarning"), "0")
        self.assertEqual((sb.game_dir / "autoexec.cfg").read_bytes(), USER_AUTOEXEC)
        rs.close(sb)
        sb.stop_all()
        rs.assert_trees_back(self, sb, before)

    def test_failed_launch_then_exit_and_a_new_start_ask_nothing(self):
        sb = self.sandbox(settings={**ONE_RUN, "Re": "1"})
        prepare_user_files(sb)
        (sb.game_dir / "Bin64" / "Crysis.exe").unlink()
        before = rs.Trees(sb)
        rs.start_and_choose(sb, ID.VGAButton)
        sb.ui(("click", ID.BenchButton))
        self.assertEqual(rs.wait_for_message(sb), "Program error, benchmark aborted!")
        sb.ui(("click", ID.SpeedButton1))
        harness.wait_until(lambda: not sb.programs[-1].running, 120, "the program to end")
        sb.stop_all()
        rs.assert_trees_back(self, sb, before)
        self.assertEqual(sb.settings().get("NoErrorWarning"), "0")
        self.assertFalse((sb.program_dir / "RunInProgress.dat").exists())

        rs.start_and_choose(sb, ID.VGAButton)
        self.assertTrue(no_question_shown(sb))
        rs.close(sb)
        sb.stop_all()
        rs.assert_trees_back(self, sb, before)

    def test_two_finished_runs_in_a_row(self):
        sb = self.sandbox(settings=ONE_RUN)
        prepare_user_files(sb)
        before = rs.Trees(sb)
        rs.start_and_choose(sb, ID.VGAButton)
        for run in (1, 2):
            sb.ui(("click", ID.BenchButton))
            harness.wait_until(lambda: len(rs.report_files(sb)) == run, rs.RUN_TIMEOUT,
                               f"report {run}", interval=1.0)
            self.assertEqual(rs.wait_for_message(sb, rs.SUCCESS), rs.SUCCESS)
            self.assertEqual((sb.game_dir / "autoexec.cfg").read_bytes(), USER_AUTOEXEC)
        self.assertEqual(len(rs.commands(sb)), 2)
        self.assertEqual(sb.settings(live=True).get("NoErrorWarning"), "0")
        rs.close(sb)
        sb.stop_all()
        rs.assert_trees_back(self, sb, before)

    def test_user_files_under_set_aside_names_keep_every_byte(self):
        sb = self.sandbox(settings=ONE_RUN)
        prepare_user_files(sb)
        prepare_files_under_set_aside_names(sb)
        before = rs.Trees(sb)
        rs.start_and_choose(sb, ID.VGAButton)
        for run in (1, 2):  # the second is not refused by what the first left
            sb.ui(("click", ID.BenchButton))
            harness.wait_until(lambda: len(rs.report_files(sb)) == run, rs.RUN_TIMEOUT,
                               f"report {run}", interval=1.0)
            self.assertEqual(rs.wait_for_message(sb, rs.SUCCESS), rs.SUCCESS)
            self.assertEqual(sb.settings(live=True).get("NoErrorWarning"), "0")
        self.assertFalse((sb.program_dir / "RunInProgress.dat").exists())
        rs.close(sb)
        sb.stop_all()
        rs.assert_trees_back(self, sb, before)
