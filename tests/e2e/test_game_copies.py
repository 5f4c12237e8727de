"""A benchmark on each kind of copy of the game people own: the retail key
with and without the backslash after its folder, Steam found through its
uninstall entry and through its library list in a second library, GOG, and
Origin's usual folder. Each start finds its copy, shows its version, runs the
game from that copy's folder and leaves its files as they were."""

import run_support as rs
from harness import ID, E2ETestCase

SETTINGS = {"1024": "1", "RunNumber": "2", "Demo": "1", "Quality": "2", "AFLevel": "0", "AALevel": "0",
            "Renderer": "1"}

# Layout, and where the trace says the game was found.
LAYOUTS = [
    ("retail", "HKLM\\SOFTWARE\\Crytek\\Crysis \"InstallDir\""),
    ("retail-nobackslash", "HKLM\\SOFTWARE\\Crytek\\Crysis \"InstallDir\""),
    ("steam-entry",
     "HKLM\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Steam App 17300 \"InstallLocation\""),
    ("steam-library", "Steam library C:\\SteamLibrary\\steamapps\\appmanifest_17300.acf"),
    ("gog", "HKLM\\SOFTWARE\\GOG.com\\Games\\1809223221 \"path\""),
    ("origin", "Origin's usual folder"),
]


class GameCopiesTest(E2ETestCase):
    def test_a_benchmark_on_each_kind_of_copy(self):
        for layout, found_at in LAYOUTS:
            with self.subTest(layout):
                sb = self.sandbox(name=layout, settings=SETTINGS, copy=layout)
                before = rs.Trees(sb)
                rs.start_and_choose(sb, ID.VGAButton, hold_shift=True)
                self.assertEqual(sb.ui_value("text", ID.Label11), "1.2.1")
                self.assertEqual(rs.message(sb), "")
                self.assertEqual(sb.ui_value("text", ID.CrysisPathEdit), sb.game_dir_win + "Bin64\\")
                self.assertEqual(sb.ui_value("text", ID.DebugMemo).rstrip("\r\n"),
                                 f"Crysis found through {found_at}: {sb.game_dir_win}")
                sb.ui(("click", ID.BenchButton))
                self.assertEqual(rs.wait_for_message(sb), rs.SUCCESS)

                exe = '"' + sb.game_dir_win + 'Bin64\\Crysis.exe"'
                commands = rs.commands(sb)
                self.assertEqual(len(commands), 1, commands)
                self.assertTrue(commands[0].startswith((exe + " -DEVMODE +map island").encode()), commands)
                reports = rs.report_files(sb)
                self.assertEqual(len(reports), 1, reports)
                results = [m for m in map(rs.RESULT_PATTERN.fullmatch, rs.read_report(reports[0])) if m]
                self.assertEqual(len(results), 1)
                self.assertEqual(sb.settings().get("Path"), sb.game_dir_win + "Bin64\\")
                rs.close(sb)
                sb.stop_all()
                rs.assert_trees_back(self, sb, before)
