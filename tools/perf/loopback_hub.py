"""A framewright-hub on loopback for the timing tools that share results:
SQLite in a throw-away folder, one owner and rig token, no upload limit; and
a relay in front of it that holds each request for a while, so that an
upload is still under way when the next games start."""

import http.server
import os
import shutil
import tempfile
import threading
import time
import urllib.error
import urllib.request
from pathlib import Path

REPO = Path(__file__).resolve().parents[2]
HUB_BINARY = Path(os.environ.get("FW_HUB", REPO / "build" / "native" / "src" / "hub" / "framewright-hub"))


class LoopbackHub:
    """`with LoopbackHub() as hub:` serves at hub.url (ending in "/") for the
    rig token hub.token until the block ends, then its folder is gone."""

    def __enter__(self):
        import sys
        sys.path.insert(0, str(REPO / "tests" / "hub"))
        from hub_process import Hub

        if not HUB_BINARY.exists():
            raise SystemExit(f"{HUB_BINARY} is not built (FW_BUILDS=native scripts/build.sh)")
        self.folder = tempfile.mkdtemp(prefix="fw-perf-hub-")
        self.hub = Hub(str(HUB_BINARY), "sqlite:" + os.path.join(self.folder, "hub.sqlite"),
                       extra=["--uploads-per-minute", "0"])
        self.hub.admin("owner", "add", "lab")
        self.token = self.hub.admin("token", "add", "--owner", "lab", "--rig", "timing").splitlines()[-1]
        self.hub.start()
        self.url = self.hub.url
        return self

    def total(self) -> int:
        """Results on the hub (its list has a row per result and resolution)."""
        ids, page = set(), 1
        while True:
            status, _, body = self.hub.request("GET", f"api/v1/results?page={page}", token=self.token)
            if status != 200 or not body["results"]:
                return len(ids)
            ids.update(row["id"] for row in body["results"])
            page += 1

    def __exit__(self, *_):
        self.hub.stop()
        shutil.rmtree(self.folder, ignore_errors=True)


class HoldingRelay(threading.Thread):
    """Passes each request on to `target` (an address ending in "/") after
    holding it `hold_s` seconds; `uploads` lists (received, answered) of
    each on the monotonic clock, the clock the game watcher uses."""

    def __init__(self, target: str, hold_s: float) -> None:
        super().__init__(daemon=True)
        self.uploads = []
        relay = self

        class Handler(http.server.BaseHTTPRequestHandler):
            def _pass_on(self):
                received = time.monotonic()
                body = self.rfile.read(int(self.headers.get("Content-Length") or 0)) or None
                time.sleep(hold_s)
                request = urllib.request.Request(target + self.path.lstrip("/"), data=body,
                                                 method=self.command)
                for name in ("Authorization", "Content-Type"):
                    if self.headers.get(name):
                        request.add_header(name, self.headers[name])
                try:
                    with urllib.request.urlopen(request, timeout=30) as answer:
                        status, headers, raw = answer.status, answer.headers, answer.read()
                except urllib.error.HTTPError as e:
                    status, headers, raw = e.code, e.headers, e.read()
                self.send_response(status)
                self.send_header("Content-Type", headers.get("Content-Type", "application/json"))
                self.send_header("Content-Length", str(len(raw)))
                self.end_headers()
                self.wfile.write(raw)
                relay.uploads.append((received, time.monotonic()))

            do_GET = do_POST = _pass_on

            def log_message(self, *_):
                pass

        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
        self.url = f"http://127.0.0.1:{self.server.server_address[1]}/"

    def run(self) -> None:
        self.server.serve_forever(poll_interval=0.05)

    def close(self) -> None:
        self.server.shutdown()
        self.server.server_close()


def overlaps(start: float, end: float, spans) -> bool:
    """Whether [start, end] meets any (received, answered) span."""
    return any(s < end and start < e for s, e in spans)
