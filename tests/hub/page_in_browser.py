#!/usr/bin/python3
"""Opens one address in headless Chromium and prints, as JSON, what a person
would see there: the page's title, its visible text, and the console's
errors. For tests that run under another Python than the system's, which
alone has Debian's python3-selenium.

Usage: page_in_browser.py URL
Exit code 0 when the page was shown (whatever it says), 1 when no browser
could show it.
"""
import json
import os
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from browser import console_errors, headless_chromium  # noqa: E402
from selenium.webdriver.common.by import By  # noqa: E402


def main():
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        return 1
    with tempfile.TemporaryDirectory(prefix="fw-page-") as profile:
        browser = headless_chromium(profile)
        try:
            browser.get(sys.argv[1])
            shown = {"url": browser.current_url, "title": browser.title,
                     "text": browser.find_element(By.TAG_NAME, "body").text,
                     "errors": [e["message"] for e in console_errors(browser)]}
        finally:
            browser.quit()
    print(json.dumps(shown))
    return 0


if __name__ == "__main__":
    sys.exit(main())
