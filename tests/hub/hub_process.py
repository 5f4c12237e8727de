"""Starting and talking to a framewright-hub on loopback, for the hub's tests."""
import copy
import json
import os
import signal
import subprocess
import time
import urllib.error
import urllib.request
import uuid

HERE = os.path.dirname(os.path.abspath(__file__))
SAMPLE = os.path.join(HERE, "data", "result_1024.json")


def sample_result(gpu="NVIDIA GeForce 8800 GT - 512 MB", average=38.18, result_id=None, note=""):
    """A sound result file's contents with its own identifier."""
    with open(SAMPLE, encoding="utf-8") as f:
        r = json.load(f)
    r = copy.deepcopy(r)
    r["result_id"] = result_id or str(uuid.uuid4())
    r["system"]["graphics_card"] = gpu
    r["options"]["note"] = note
    run = r["resolutions"][0]["runs"][1]
    run["average"]["value"] = average
    run["average"]["text"] = f"{average:.2f}"
    run["minimum"]["value"] = min(run["minimum"]["value"], average)
    run["maximum"]["value"] = max(run["maximum"]["value"], average)
    return r


class Hub:
    """One hub process; `url` ends with a slash."""

    def __init__(self, binary, database, listen="127.0.0.1:0", extra=()):
        self.extra = list(extra)
        self.binary = binary
        self.database = database
        self.listen = listen
        self.process = None
        self.url = None

    def admin(self, *args):
        out = subprocess.run([self.binary, "admin", "--database", self.database, *args],
                             check=True, stdout=subprocess.PIPE, text=True, timeout=60)
        return out.stdout.strip()

    def start(self):
        self.process = subprocess.Popen(
            [self.binary, "serve", "--listen", self.listen, "--database", self.database,
             *self.extra],
            stdout=subprocess.PIPE, text=True)
        line = self.process.stdout.readline()
        if "serves " not in line:
            raise RuntimeError(f"the hub did not start: {line!r}")
        self.url = line.split("serves ", 1)[1].strip()
        # The same port on a restart: clients keep their address.
        self.listen = self.url[len("http://"):].rstrip("/")
        return self

    def kill(self):
        self.process.send_signal(signal.SIGKILL)
        self.process.wait(timeout=30)

    def stop(self):
        if self.process and self.process.poll() is None:
            self.process.send_signal(signal.SIGTERM)
            try:
                self.process.wait(timeout=30)
            except subprocess.TimeoutExpired:
                self.kill()

    def request(self, method, path, body=None, token=None, timeout=30):
        """(status, headers, parsed JSON or text)."""
        data = body if isinstance(body, (bytes, type(None))) else json.dumps(body).encode()
        req = urllib.request.Request(self.url + path.lstrip("/"), data=data, method=method)
        if token:
            req.add_header("Authorization", "Bearer " + token)
        if data is not None:
            req.add_header("Content-Type", "application/json")
        try:
            with urllib.request.urlopen(req, timeout=timeout) as answer:
                status, headers, raw = answer.status, answer.headers, answer.read()
        except urllib.error.HTTPError as e:
            status, headers, raw = e.code, e.headers, e.read()
        text = raw.decode("utf-8", "replace")
        try:
            return status, headers, json.loads(text) if text else None
        except ValueError:
            return status, headers, text

    def total(self, token=None, query=""):
        status, _, body = self.request("GET", "api/v1/results" + query, token=token)
        assert status == 200, body
        # The tests' lists are far under the count's limit: counted whole.
        assert body["total_exact"] is True, body
        return body["total"]


def wait_until(condition, seconds=30, step=0.1):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        if condition():
            return True
        time.sleep(step)
    return False
