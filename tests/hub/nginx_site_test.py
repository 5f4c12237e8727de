#!/usr/bin/env python3
"""The shipped nginx site (deploy/hub) passes `nginx -t`: wrapped in a minimal
nginx.conf whose logs and temporary folders lie in a throw-away folder, with a
self-signed certificate made there by openssl in place of the real one. Only
the configuration is checked: `nginx -t` binds no address and starts no server.

Usage: nginx_site_test.py [unittest options]
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SITE = os.path.join(ROOT, "deploy", "hub", "nginx-framewright-hub.conf")
NGINX = shutil.which("nginx") or "/usr/sbin/nginx"


def site_text():
    with open(SITE, encoding="utf-8") as f:
        return f.read()


class NginxSite(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.mkdtemp(prefix="fw-hub-nginx-")
        self.addCleanup(shutil.rmtree, self.folder, ignore_errors=True)
        self.cert = os.path.join(self.folder, "cert.pem")
        self.key = os.path.join(self.folder, "key.pem")
        subprocess.run(["openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "1",
                        "-subj", "/CN=hub.example.org", "-keyout", self.key, "-out", self.cert],
                       check=True, capture_output=True, timeout=60)

    def check(self, site):
        """`nginx -t` of the site inside a minimal main configuration."""
        site = site.replace("/etc/letsencrypt/live/hub.example.org/fullchain.pem", self.cert)
        site = site.replace("/etc/letsencrypt/live/hub.example.org/privkey.pem", self.key)
        with open(os.path.join(self.folder, "site.conf"), "w", encoding="utf-8") as f:
            f.write(site)
        temp = {name: os.path.join(self.folder, name)
                for name in ("body", "proxy", "fastcgi", "uwsgi", "scgi")}
        for path in temp.values():
            os.makedirs(path, exist_ok=True)
        main = f"""
pid {self.folder}/nginx.pid;
error_log {self.folder}/error.log;
events {{ worker_connections 64; }}
http {{
    access_log off;
    client_body_temp_path {temp['body']};
    proxy_temp_path {temp['proxy']};
    fastcgi_temp_path {temp['fastcgi']};
    uwsgi_temp_path {temp['uwsgi']};
    scgi_temp_path {temp['scgi']};
    include {self.folder}/site.conf;
}}
"""
        conf = os.path.join(self.folder, "nginx.conf")
        with open(conf, "w", encoding="utf-8") as f:
            f.write(main)
        return subprocess.run([NGINX, "-t", "-p", self.folder, "-c", conf, "-e",
                               os.path.join(self.folder, "error.log")],
                              capture_output=True, text=True, timeout=60)

    def test_shipped_site_passes(self):
        done = self.check(site_text())
        self.assertEqual(done.returncode, 0, done.stderr)
        self.assertIn("test is successful", done.stderr)

    def test_spoilt_site_fails(self):
        # The check must be able to fail: a misspelt directive, a missing certificate.
        spoils = {"directive": ("client_max_body_size", "client_max_body_sizes"),
                  "certificate": ("/etc/letsencrypt/live/hub.example.org/fullchain.pem",
                                  "/nonexistent/fullchain.pem")}
        for name, (old, new) in spoils.items():
            with self.subTest(name):
                done = self.check(site_text().replace(old, new))
                self.assertNotEqual(done.returncode, 0, done.stderr)

    def test_site_holds_the_documented_limits(self):
        # What docs/hub.md promises of the site: TLS, the hub's own body cap,
        # a rate limit on uploads and on pages, answered 429.
        text = site_text()
        self.assertRegex(text, r"listen 443 ssl")
        self.assertRegex(text, r"client_max_body_size 1m;")
        self.assertRegex(text, r"limit_req_status 429;")
        uploads = re.search(r"location = /api/v1/results \{(.*?)\n    \}", text, re.S)
        pages = re.search(r"location / \{(.*?)\n    \}", text, re.S)
        self.assertIsNotNone(uploads)
        self.assertIsNotNone(pages)
        self.assertIn("limit_req zone=hub_uploads", uploads.group(1))
        self.assertIn("limit_req zone=hub_pages", pages.group(1))


if __name__ == "__main__":
    unittest.main(argv=sys.argv)
