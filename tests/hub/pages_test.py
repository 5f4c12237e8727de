#!/usr/bin/env python3
"""The hub's pages in a real browser: headless Chromium driven by Selenium
against a hub on loopback (SQLite). The list loads, a filter narrows it, a
comparison's address opens the same comparison, a note holding markup shows
as text, and no page logs a console error.

Usage: pages_test.py PATH_TO_FRAMEWRIGHT_HUB
"""
import json
import os
import shutil
import sys
import tempfile
import unittest

from selenium.webdriver.common.by import By
from selenium.webdriver.support.ui import WebDriverWait

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from browser import console_errors, headless_chromium  # noqa: E402
from hub_process import Hub, sample_result  # noqa: E402

BINARY = None


class PagesTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.mkdtemp(prefix="fw-hub-pages-")
        cls.hub = Hub(BINARY, "sqlite:" + os.path.join(cls.folder, "hub.sqlite"))
        cls.hub.admin("owner", "add", "lab", "--visibility", "public")
        token = cls.hub.admin("token", "add", "--owner", "lab", "--rig", "bench-1")
        cls.hub.start()
        cls.ids = {}
        for gpu, average, note in [("Card A", 40.0, ""), ("Card A", 42.0, ""),
                                   ("Card B", 30.0, "<b>bold</b><script>window.hacked=1</script>")]:
            status, _, body = cls.hub.request(
                "POST", "api/v1/results",
                json.dumps(sample_result(gpu=gpu, average=average, note=note)).encode(), token)
            assert status == 201, body
            cls.ids.setdefault(gpu, []).append(body["id"])
        cls.browser = headless_chromium(cls.folder)

    @classmethod
    def tearDownClass(cls):
        cls.browser.quit()
        cls.hub.stop()
        shutil.rmtree(cls.folder, ignore_errors=True)

    def open(self, path):
        self.browser.get(self.hub.url + path.lstrip("/"))

    def rows(self):
        return self.browser.find_elements(By.CSS_SELECTOR, "#results tbody tr")

    def assertNoConsoleErrors(self):
        self.assertEqual(console_errors(self.browser), [])

    def test_list_loads_and_a_filter_narrows_it(self):
        self.open("/")
        self.assertEqual(len(self.rows()), 3)
        box = self.browser.find_element(By.NAME, "gpu")
        box.send_keys("Card A")
        self.browser.find_element(By.ID, "apply-filters").click()
        WebDriverWait(self.browser, 10).until(lambda b: "gpu=Card+A" in b.current_url)
        self.assertEqual(len(self.rows()), 2)
        self.assertNoConsoleErrors()

    def test_comparison_link_opens_the_same_comparison(self):
        self.open("/")
        for box in self.browser.find_elements(By.CSS_SELECTOR, "input[name=ids]")[:2]:
            box.click()
        self.browser.find_element(By.ID, "compare-chosen").click()
        WebDriverWait(self.browser, 10).until(lambda b: "/compare" in b.current_url)
        first = self.browser.find_element(By.ID, "comparison").text
        share = self.browser.find_element(By.ID, "share").get_attribute("href")
        self.assertIn("/compare?ids=", share)
        self.assertIn("%2C", share)
        self.open("/")
        self.browser.get(share)
        self.assertEqual(self.browser.find_element(By.ID, "comparison").text, first)
        self.assertNoConsoleErrors()

    def test_a_note_with_markup_shows_as_text(self):
        self.open("/results/" + self.ids["Card B"][0])
        note = self.browser.find_element(By.ID, "note")
        self.assertEqual(note.text, "<b>bold</b><script>window.hacked=1</script>")
        self.assertEqual(note.find_elements(By.TAG_NAME, "b"), [])
        self.assertIsNone(self.browser.execute_script("return window.hacked"))
        self.assertNoConsoleErrors()

    def test_every_page_shows_without_console_errors(self):
        a = self.ids["Card A"][0]
        for path in ["/", "/?sort=-mean", f"/results/{a}", f"/results/{a}/group",
                     "/leaderboard?quality=3", f"/compare?ids={a},{self.ids['Card B'][0]}"]:
            with self.subTest(path):
                self.open(path)
                self.assertIn("Framewright", self.browser.title)
                self.assertNoConsoleErrors()
        # Sorting by a column in the browser puts the highest first.
        self.open("/")
        header = self.browser.find_elements(By.CSS_SELECTOR, "#results th[data-sort=number]")[1]
        header.click()
        means = [float(r.find_elements(By.TAG_NAME, "td")[12].text) for r in self.rows()]
        self.assertEqual(means, sorted(means, reverse=True))


if __name__ == "__main__":
    BINARY = os.path.abspath(sys.argv.pop(1))
    unittest.main(verbosity=2)
