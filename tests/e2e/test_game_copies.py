"""A benchmark on each kind of copy of the game people own: the retail key
with and without the backslash after its folder, Steam found through its
uninstall entry and through its library list in a second library, GOG, and
Origin's usual folder. Each start finds its copy, shows its version, runs the
game from that copy's folder and leaves its files as they were."""

import harness
import run_support as rs
import window_support as ws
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
                rs.start_and_choose(sb, ID.VGAButton)
                self.assertEqual(sb.ui_value("text", ID.Label11), "1.2.1")
                self.assertEqual(rs.message(sb), "")
                self.assertEqual(sb.ui_value("text", ID.CrysisPathEdit), sb.game_dir_win + "Bin64\\")
                self.assertEqual(sb.ui_value("text", ID.DebugMemo).rstrip("\r\n"),
                                 f"Crysis found through {found_at}: {sb.game_dir_win}")
                sb.ui(("click", ID.BenchButton))
                self.assertEqual(rs.wait_for_message(sb), rs.SUCCESS)

                exe = sb.game_dir_win + "Bin64\\Crysis.exe"
                if " " in exe:
                    exe = f'"{exe}"'
                commands = rs.commands(sb)
                self.assertEqual(len(commands), 1, commands)
                self.assertTrue(commands[0].startswith((exe + " -DEVMODE +map island").encode()), commands)
                reports = rs.report_files(sb)
                self.assertEqual(len(reports), 1, reports)
                results = [m for m in map(rs.RESULT_PATTERN.fullmatch, rs.read_report(reports[0])) if m]
                self.assertEqual(len(results), 1)
                self.assertEqual(sb.settings(live=True).get("Path"), sb.game_dir_win + "Bin64\\")
                rs.close(sb)
                sb.stop_all()
                rs.assert_trees_back(self, sb, before)


FILE_NAME_FIELD = 1148  # of the common open-file dialog


class BrowseForTheGameTest(E2ETestCase):
    def test_a_copy_no_store_records_is_chosen_and_found_first_next_time(self):
        # The game's folders without any record of them: the game is missing.
        stored = dict(SETTINGS, RunNumber="1", Note="from the last time")
        sb = self.sandbox(no_game=True, settings=stored)
        exe = sb.game_dir_win + "Bin64\\Crysis.exe"
        program = ws.start_program(sb)
        with ws.Window(sb) as w:
            texts = w.dialog()
            self.assertCountEqual(texts[1:], [ws.INSTALL_CRYSIS, ws.NO_FULL_VERSION, "OK"])
            w.press("OK")
            w.wait_shown()
            self.assertFalse(w.enabled(ID.BenchButton))

            w.choose_vga()
            w.page(ID.RzGroup1Items0)
            w.click(ID.RzToolButton2)
            texts = w.dialog()
            self.assertEqual(texts[0], "Open the Crysis executable")
            w.use(texts[0])
            w.ui.send(("set-text", FILE_NAME_FIELD, exe))
            w.use(harness.MAIN_TITLE)
            w.press("Open")
            self.assertEqual(w.text(ID.CrysisPathEdit), sb.game_dir_win + "Bin64\\")
            self.assertEqual(w.text(ID.Label11), "1.2.1")
            self.assertEqual(w.text(ID.MessageLabel), "")
            self.assertTrue(w.enabled(ID.BenchButton))
            # The options the start had left unread are read now.
            self.assertEqual(w.chosen(ID.QualityItem0, 4), 1)
            self.assertEqual(w.text(ID.NoteEdit), "from the last time")
            self.assertEqual(sb.settings(live=True).get("GameExe"), exe)
            w.ui.send(("close", harness.MAIN_TITLE))
        self.assertEqual(program.wait(120), 0)

        # The next start finds the chosen copy first: no refusal, a run works.
        before = rs.Trees(sb)
        rs.start_and_choose(sb, ID.VGAButton)
        self.assertEqual(sb.ui_value("text", ID.Label11), "1.2.1")
        sb.ui(("click", ID.BenchButton))
        self.assertEqual(rs.wait_for_message(sb), rs.SUCCESS)
        self.assertTrue(rs.commands(sb)[0].startswith(f'"{exe}" -DEVMODE'.encode()))
        rs.close(sb)
        sb.stop_all()
        rs.assert_trees_back(self, sb, before)
