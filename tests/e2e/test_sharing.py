"""Sharing through the real window: a finished run uploaded from "Share
results..." to a real framewright-hub on loopback, after the user saw and
agreed to exactly what leaves the PC; a hub that is down keeps the result in
the outbox and it goes once the hub is back; a revoked token is told to the
user and the result kept."""

import json
import socket
import subprocess
import sys
import tempfile
import urllib.request
import uuid
from pathlib import Path

import harness
import run_support as rs
from harness import ID, E2ETestCase

sys.path.insert(0, str(harness.REPO / "tests" / "hub"))
from hub_process import Hub  # noqa: E402

NATIVE_BUILD = harness.REPO / "build" / "native"
HUB_BINARY = NATIVE_BUILD / "src" / "hub" / "framewright-hub"
# Debian's python3-selenium belongs to the system's Python, whichever Python
# runs these tests.
SYSTEM_PYTHON = "/usr/bin/python3"
PAGE_IN_BROWSER = harness.REPO / "tests" / "hub" / "page_in_browser.py"
ONE_RUN = {"1024": "1", "RunNumber": "1", "Demo": "1", "Quality": "4", "Renderer": "1",
           "Note": "Pat's rig, room 4"}
SHARE_TITLE = "Share results"


def free_port() -> int:
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def fetch_json(url: str):
    with urllib.request.urlopen(url, timeout=30) as answer:
        return json.loads(answer.read().decode("utf-8"))


def ensure_hub_built() -> None:
    """The hub comes from the native build, brought up to date like the
    installer is; without a native build the test fails, naming the step."""
    if not (NATIVE_BUILD / "CMakeCache.txt").exists():
        raise AssertionError(f"no native build in {NATIVE_BUILD}: run FW_BUILDS=native scripts/build.sh")
    built = subprocess.run(["nice", "-n", "19", "cmake", "--build", str(NATIVE_BUILD), "-j2",
                            "--target", "framewright-hub"], capture_output=True, text=True)
    if built.returncode != 0:
        raise AssertionError(f"framewright-hub does not build:\n{built.stdout}\n{built.stderr}")


def page_in_browser(url: str) -> dict:
    """What headless Chromium shows at the address: title, visible text and
    console errors."""
    shown = subprocess.run([SYSTEM_PYTHON, str(PAGE_IN_BROWSER), url], capture_output=True, text=True,
                           timeout=180)
    if shown.returncode != 0:
        raise AssertionError(f"the page could not be shown in Chromium (scripts/setup.sh installs "
                             f"chromium, chromium-driver and python3-selenium):\n{shown.stderr}")
    return json.loads(shown.stdout)


class SharingTest(E2ETestCase):
    def setUp(self):
        super().setUp()
        ensure_hub_built()
        self.hub_dir = tempfile.TemporaryDirectory()
        self.hub = Hub(str(HUB_BINARY), f"sqlite:{self.hub_dir.name}/hub.sqlite",
                       listen=f"127.0.0.1:{free_port()}")
        self.hub.admin("owner", "add", "lab", "--visibility", "public")
        self.token = self.hub.admin("token", "add", "--owner", "lab", "--rig", "bench-1").splitlines()[-1]
        self.assertRegex(self.token, r"\A[0-9a-f]{64}\Z")

    def tearDown(self):
        self.hub.stop()
        self.hub_dir.cleanup()
        super().tearDown()

    def share(self, sb, *commands):
        return sb.ui(("use-window", SHARE_TITLE), *commands)

    def lines(self, sb):
        return self.share(sb, ("list-items", ID.ShareList))[1].values

    def line_when(self, sb, what: str) -> str:
        return harness.wait_until(lambda: next((l for l in self.lines(sb) if what in l), None), 120,
                                  f"a line saying {what!r}")

    def hub_total(self) -> int:
        """Results on the hub (its list has a row per result and resolution)."""
        return len({row["id"] for row in fetch_json(self.hub.url + "api/v1/results")["results"]})

    def test_a_run_shared_from_the_window_through_a_hub_down_and_a_revoked_token(self):
        sb = self.sandbox(settings={**ONE_RUN, "800": "1"})
        rs.start_and_choose(sb, ID.VGAButton)
        sb.ui(("click", ID.BenchButton))
        self.assertEqual(rs.wait_for_message(sb), rs.SUCCESS)
        folder = sb.program_dir / "Benchmark"
        result_file = harness.wait_until(lambda: next(iter(folder.glob("result_*.json")), None), 60,
                                         "the result file")
        record = json.loads(result_file.read_bytes().decode("utf-8"))
        outbox = folder / "Outbox"

        sb.ui(("click", ID.ShareResultsItem))
        sb.ui(("wait-window", SHARE_TITLE, 60000))
        address = f"http://{self.hub.listen}/"
        self.share(sb, ("focus", ID.ShareHubEdit), ("set-text", ID.ShareHubEdit, "hub.example"),
                   ("focus", ID.ShareTokenEdit))
        self.assertIn("The hub's address was refused", self.share(sb, ("text", ID.ShareMessage))[1].value)
        self.share(sb, ("focus", ID.ShareHubEdit), ("set-text", ID.ShareHubEdit, address),
                   ("focus", ID.ShareTokenEdit), ("set-text", ID.ShareTokenEdit, self.token),
                   ("focus", ID.ShareHubEdit))
        shown = self.share(sb, ("text", ID.ShareTokenShown))[1].value
        self.assertTrue(shown.startswith("Stored"), shown)
        self.assertNotIn(self.token, shown)
        self.assertEqual(self.share(sb, ("text", ID.ShareTokenEdit))[1].value, "")
        values = sb.settings(live=True)
        self.assertEqual(values.get("ShareHub"), address)
        self.assertNotIn(self.token, values.get("ShareToken", ""))
        self.assertNotIn(self.token, str(values))
        sb.screenshot(SHARE_TITLE, "share-window")

        # The hub is down: the first upload asks, showing what leaves (no note),
        # and the result waits in the outbox.
        self.share(sb, ("list-select", ID.ShareList, 0), ("click", ID.ShareUpload))
        texts = "\n".join(sb.ui_values("dialog-texts", 30000))
        (self.artifacts / "consent.txt").write_text(texts, encoding="utf-8")
        self.assertIn(address, texts)
        self.assertIn(record["result_id"], texts)
        self.assertNotIn("Pat's rig", texts)
        sb.ui(("dialog-press", "Yes"))
        self.line_when(sb, "Waiting in the outbox")
        self.assertEqual(len(list(outbox.glob("*.json"))), 1)
        self.assertIn("waiting in the outbox", self.share(sb, ("text", ID.ShareMessage))[1].value)

        # The hub back: the same result goes, once, without asking again.
        self.hub.start()
        self.share(sb, ("click", ID.ShareUpload))
        line = self.line_when(sb, address + "results/")
        page = line.rsplit(" | ", 1)[1]
        self.assertEqual(list(outbox.glob("*.json")), [])
        self.assertEqual(self.hub_total(), 1)
        sb.screenshot(SHARE_TITLE, "share-window-stored")
        stored = fetch_json(self.hub.url + "api/v1/results/" + page.rsplit("/", 1)[1])
        counted = [r["average"]["value"] for r in record["resolutions"][0]["runs"] if not r["skipped"]]
        self.assertAlmostEqual(stored["scores"][0]["mean"], sum(counted) / len(counted), places=2)
        # The page the program showed, in a real browser: each resolution's
        # run averages and mean as the program wrote them into its result.
        shown = page_in_browser(page)
        (self.artifacts / "hub-page.txt").write_text(shown["text"], encoding="utf-8")
        self.assertEqual(shown["errors"], [])
        self.assertIn("Framewright", shown["title"])
        self.assertEqual(len(record["resolutions"]), 2)
        text = shown["text"]
        starts = [text.index(f"\n{r['size']}\nResult(") for r in record["resolutions"]]
        for resolution, start, end in zip(record["resolutions"], starts, starts[1:] + [text.index("\nChart")]):
            with self.subTest(resolution["size"]):
                section = text[start:end]
                for run in resolution["runs"]:
                    self.assertIn(f"Result({run['repetition']}): Minimum= {run['minimum']['value']:.1f} FPS "
                                  f"Average= {run['average']['value']:.1f} FPS", section)
                self.assertIn(f"mean {resolution['statistics']['mean']:.1f} FPS", section)
        self.assertIn(record["system"]["graphics_card"], shown["text"])

        # Revoked: the next result is kept and the user told what to do.
        self.hub.admin("token", "revoke", "--owner", "lab", "--rig", "bench-1")
        record["result_id"] = str(uuid.uuid4())
        (folder / "result_235959__31_12_2030.json").write_text(json.dumps(record), encoding="utf-8")
        self.share(sb, ("click", ID.ShareClose))
        sb.ui(("wait-gone", SHARE_TITLE, 30000))
        sb.ui(("click", ID.ShareResultsItem))
        sb.ui(("wait-window", SHARE_TITLE, 60000))
        self.share(sb, ("list-select", ID.ShareList, 0), ("click", ID.ShareUpload))
        refused = self.line_when(sb, "Token refused")
        self.assertIn("Token refused: the rig token is unknown or revoked", refused)
        message = self.share(sb, ("text", ID.ShareMessage))[1].value
        self.assertIn("refused the rig token", message)
        self.assertEqual(len(list(outbox.glob("*.json"))), 1)
        self.assertEqual(self.hub_total(), 1)

        self.share(sb, ("click", ID.ShareClose))
        rs.close(sb)
        sb.stop_all()

    def test_a_result_uploaded_after_the_run_waits_while_the_hub_is_down_and_goes_at_the_next_start(self):
        sb = self.sandbox(settings={**ONE_RUN, "ShareAfterRun": "1"})
        address = f"http://{self.hub.listen}/"
        setup = sb.start(sb.program_exe, "/share-with", address, self.token, cwd=sb.program_dir,
                         name="share-with")
        self.assertEqual(setup.wait(120), 0, setup.stdout())
        outbox = sb.program_dir / "Benchmark" / "Outbox"

        # The hub is down during the run: the result waits in the outbox.
        rs.start_and_choose(sb, ID.VGAButton)
        sb.ui(("click", ID.BenchButton))
        rs.wait_for_message(sb)
        status = harness.wait_until(lambda: "Sharing: " in rs.message(sb) and rs.message(sb), 120,
                                    "the upload's status")
        self.assertIn(rs.SUCCESS + " Sharing: the hub cannot be reached", status)
        self.assertEqual(len(list(outbox.glob("*.json"))), 1)
        rs.close(sb)
        sb.stop_all()

        # The hub back: the next start sends it, once, without a run.
        self.hub.start()
        sb.start_program()
        sb.ui(("wait-window", harness.MAIN_TITLE, 150000), timeout=200)
        harness.wait_until(lambda: not list(outbox.glob("*.json")) or None, 120, "the outbox emptied")
        self.assertEqual(self.hub_total(), 1)
        self.assertIn("Sharing: 1 result shared", rs.answered(sb, "text", ID.MessageLabel))
        rs.close(sb)
        sb.stop_all()
        self.assertEqual(self.hub_total(), 1)
