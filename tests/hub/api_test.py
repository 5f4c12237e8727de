#!/usr/bin/env python3
"""The hub's JSON API on loopback, with each store: answers, refusals that
store nothing, and reliability (killed mid-burst, database stopped under load,
two hub processes on one PostgreSQL).

Usage: api_test.py PATH_TO_FRAMEWRIGHT_HUB [unittest options]
"""
import concurrent.futures
import http.client
import json
import os
import shutil
import socket
import subprocess
import sys
import tempfile
import threading
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from hub_process import Hub, sample_result, wait_until  # noqa: E402
from pg_cluster import Cluster  # noqa: E402

BINARY = None


class ApiTests:
    """Every test here runs once per store (the subclasses below)."""

    def open_database(self):
        raise NotImplementedError

    def setUp(self):
        self.database = self.open_database()
        # The burst below sends far more than a rig's share of a minute.
        self.hub = Hub(BINARY, self.database, extra=["--uploads-per-minute", "0"])
        self.hub.admin("owner", "add", "lab", "--visibility", "public")
        self.token = self.hub.admin("token", "add", "--owner", "lab", "--rig", "bench-1")
        self.hub.start()

    def tearDown(self):
        self.hub.stop()
        self.close_database()

    def upload(self, result, token=None, hub=None, query=""):
        return (hub or self.hub).request("POST", "api/v1/results" + query,
                                         json.dumps(result).encode(), token or self.token)

    def test_upload_fetch_list_group_compare_export_delete(self):
        a = sample_result(gpu="Card A", average=40.0)
        status, _, first = self.upload(a)
        self.assertEqual(status, 201, first)
        self.assertFalse(first["already_stored"])
        self.assertEqual(first["url"], self.hub.url + "results/" + first["id"])
        status, _, again = self.upload(a)
        self.assertEqual((status, again["id"], again["already_stored"]), (200, first["id"], True))
        status, _, b = self.upload(sample_result(gpu="Card B", average=30.0))
        self.assertEqual(status, 201)

        status, _, one = self.hub.request("GET", "api/v1/results/" + first["id"])
        self.assertEqual(status, 200)
        self.assertEqual(one["result"]["system"]["graphics_card"], "Card A")
        self.assertEqual(one["scores"][0]["mean"], 40.0)
        self.assertEqual(self.hub.total(), 2)
        self.assertEqual(self.hub.total(query="?gpu=Card%20A&quality=3&resolution=1024x768"), 1)
        self.assertEqual(self.hub.total(query="?gpu=Card%20C"), 0)
        status, _, wrong = self.hub.request("GET", "api/v1/results?quality=7")
        self.assertEqual((status, wrong["field"]), (400, "quality"))

        status, _, group = self.hub.request("GET", f"api/v1/results/{first['id']}/group")
        self.assertEqual(status, 200)
        self.assertEqual(group["groups"][0]["members"], [first["id"]])
        status, _, compared = self.hub.request("GET", f"api/v1/compare?ids={first['id']},{b['id']}")
        self.assertEqual(status, 200)
        self.assertAlmostEqual(compared["resolutions"][0]["values"][1]["difference_percent"], -25.0)
        status, headers, csv = self.hub.request("GET", "api/v1/export.csv?gpu=Card%20B")
        self.assertEqual(status, 200)
        self.assertIn("text/csv", headers["Content-Type"])
        lines = csv.split("\r\n")
        self.assertTrue(lines[0].startswith("id,uploaded,owner"))
        self.assertTrue(lines[1].startswith(b["id"] + ","))
        self.assertEqual(lines[2:], [""])
        status, _, exported = self.hub.request("GET", "api/v1/export.json")
        self.assertEqual((status, len(exported)), (200, 2))

        status, _, _ = self.hub.request("DELETE", "api/v1/results/" + first["id"])
        self.assertEqual(status, 401)
        status, _, _ = self.hub.request("DELETE", "api/v1/results/" + first["id"], token=self.token)
        self.assertEqual(status, 204)
        status, _, gone = self.hub.request("GET", "api/v1/results/" + first["id"])
        self.assertEqual((status, gone["field"]), (404, "id"))

    def test_revoked_token_and_unknown_token(self):
        status, _, _ = self.upload(sample_result(), token="0" * 64)
        self.assertEqual(status, 401)
        self.hub.admin("token", "revoke", "--owner", "lab", "--rig", "bench-1")
        status, _, refused = self.upload(sample_result())
        self.assertEqual((status, refused["field"]), (401, "Authorization"))
        self.assertEqual(self.hub.total(), 0)

    def test_admin_deletes_any_result(self):
        self.hub.admin("allow-anonymous", "on")
        status, _, anonymous = self.hub.request(
            "POST", "api/v1/results", json.dumps(sample_result(gpu="Card A")).encode())
        self.assertEqual(status, 201, anonymous)
        status, _, owned = self.upload(sample_result(gpu="Card B"))
        self.assertEqual(status, 201, owned)
        status, _, _ = self.hub.request("DELETE", "api/v1/results/" + anonymous["id"],
                                        token=self.token)
        self.assertEqual(status, 403)
        for stored in (anonymous, owned):
            self.hub.admin("result", "delete", stored["id"])
            status, _, gone = self.hub.request("GET", "api/v1/results/" + stored["id"])
            self.assertEqual((status, gone["field"]), (404, "id"))
        self.assertEqual(self.hub.total(), 0)
        with self.assertRaises(subprocess.CalledProcessError):
            self.hub.admin("result", "delete", owned["id"])

    def test_bad_bodies_are_refused_and_nothing_is_stored(self):
        newer = sample_result()
        newer["format_version"] = 2
        damaged = sample_result()
        damaged["resolutions"][0]["runs"][1]["minimum"]["value"] = 99.0
        cases = [
            ("over the cap", b"{" + b" " * (1024 * 1024 + 10) + b"}", 413, None),
            ("deeply nested", b"[" * 200000 + b"]" * 200000, 400, ""),
            ("nested past the limit", b"[" * 100 + b"]" * 100, 400, ""),
            ("not JSON", b"\x00\xff garbage", 400, ""),
            ("newer format", json.dumps(newer).encode(), 422, "format_version"),
            ("minimum above average", json.dumps(damaged).encode(), 422,
             "resolutions[0].runs[1].minimum.value"),
        ]
        for name, body, status, field in cases:
            with self.subTest(name):
                got, _, answer = self.hub.request("POST", "api/v1/results", body, self.token)
                self.assertEqual(got, status, answer)
                if field is not None:
                    self.assertEqual(answer["field"], field)
        self.assertEqual(self.hub.total(), 0)
        status, _, _ = self.upload(sample_result())
        self.assertEqual(status, 201)

    def test_slow_client_does_not_hold_up_others(self):
        host, port = self.hub.listen.rsplit(":", 1)
        slow = socket.create_connection((host, int(port)))
        slow.sendall(b"POST /api/v1/results HTTP/1.1\r\nHost: x\r\nAuthorization: Bearer "
                     + self.token.encode() + b"\r\nContent-Length: 5000\r\n\r\n{\"format\"")
        started = time.monotonic()
        status, _, _ = self.upload(sample_result())
        self.assertEqual(status, 201)
        self.assertLess(time.monotonic() - started, 5)
        # The hub gives up on the slow one after its read time-out.
        slow.settimeout(30)
        data = slow.recv(65536)
        slow.close()
        self.assertFalse(data.startswith(b"HTTP/1.1 2"), data[:100])
        self.assertEqual(self.hub.total(), 1)

    def test_killed_during_a_burst_loses_nothing_answered_and_retries_are_not_doubled(self):
        results = [sample_result(gpu=f"Card {i % 5}", average=30 + i % 20) for i in range(200)]
        answered = {}
        lock = threading.Lock()

        def send(result):
            try:
                status, _, body = self.upload(result)
            except (OSError, http.client.HTTPException):
                # No answer, or one cut off by the kill: not answered as stored.
                return
            if status in (200, 201):
                with lock:
                    answered[result["result_id"]] = body["id"]

        with concurrent.futures.ThreadPoolExecutor(32) as pool:
            futures = [pool.submit(send, r) for r in results]
            wait_until(lambda: len(answered) >= 40, seconds=60, step=0.01)
            self.hub.kill()
            for f in futures:
                f.result()
        self.assertGreater(len(answered), 0)
        self.assertLess(len(answered), len(results), "the hub was killed too late to tell")
        self.hub.start()
        for result_id, hub_id in answered.items():
            status, _, _ = self.hub.request("GET", "api/v1/results/" + hub_id)
            self.assertEqual(status, 200, f"answered as stored, lost: {result_id}")
        statuses = {}
        for r in results:
            status, _, body = self.upload(r)
            statuses[r["result_id"]] = status
            if r["result_id"] in answered:
                self.assertEqual((status, body["already_stored"]), (200, True))
        self.assertEqual(set(statuses.values()) - {200, 201}, set())
        # One row per result (each has one resolution): nothing lost, nothing twice.
        self.assertEqual(self.hub.total(), len(results))


class SqliteApiTest(ApiTests, unittest.TestCase):
    def open_database(self):
        self.folder = tempfile.mkdtemp(prefix="fw-hub-api-")
        return "sqlite:" + os.path.join(self.folder, "hub.sqlite")

    def close_database(self):
        shutil.rmtree(self.folder, ignore_errors=True)


class PostgresApiTest(ApiTests, unittest.TestCase):
    def open_database(self):
        self.cluster = Cluster().start()
        return self.cluster.url

    def close_database(self):
        self.cluster.remove()

    def test_database_stopped_under_load_answers_503_then_serves_again(self):
        self.cluster.stop("fast")
        status, headers, body = self.upload(sample_result())
        self.assertEqual(status, 503, body)
        self.assertEqual(headers["Retry-After"], "5")
        status, _, _ = self.hub.request("GET", "api/v1/results")
        self.assertEqual(status, 503)
        self.assertIsNone(self.hub.process.poll(), "the hub must stay up")
        self.cluster.resume()
        self.assertTrue(wait_until(lambda: self.upload(sample_result())[0] == 201, seconds=30))
        self.assertEqual(self.hub.total(), 1)

    def test_two_hubs_on_one_database_store_each_result_once(self):
        second = Hub(BINARY, self.database, extra=["--uploads-per-minute", "0"]).start()
        try:
            results = [sample_result(gpu=f"Card {i % 3}") for i in range(60)]
            statuses = []
            with concurrent.futures.ThreadPoolExecutor(16) as pool:
                jobs = [pool.submit(self.upload, r, None, hub)
                        for r in results for hub in (self.hub, second)]
                statuses = [j.result()[0] for j in jobs]
            self.assertEqual(statuses.count(201), len(results))
            self.assertEqual(statuses.count(200), len(results))
            self.assertEqual(second.total(), len(results))
        finally:
            second.stop()


if __name__ == "__main__":
    BINARY = os.path.abspath(sys.argv.pop(1))
    unittest.main(verbosity=2)
