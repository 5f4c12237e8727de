#!/usr/bin/env python3
"""A throw-away PostgreSQL 15 cluster for the hub's tests: initdb into a fresh
folder, pg_ctl start on a free loopback port (its socket in that folder), one
database, and everything removed again at the end. PostgreSQL refuses to run
as root, so as root the cluster runs as the `postgres` system user.

As a command: pg_cluster.py CMD ARGS...  runs CMD with FW_HUB_TEST_POSTGRES
set to the database's connection string and gives CMD's exit status.
"""
import os
import shutil
import socket
import subprocess
import sys
import tempfile

BIN = "/usr/lib/postgresql/15/bin"


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


class Cluster:
    def __init__(self):
        self.folder = tempfile.mkdtemp(prefix="fw-hub-pg-")
        self.data = os.path.join(self.folder, "data")
        self.port = free_port()
        self.as_root = os.geteuid() == 0
        if self.as_root:
            shutil.chown(self.folder, "postgres", "postgres")
        self.user = "postgres" if self.as_root else os.environ.get("USER", "postgres")

    def _run(self, *args, check=True):
        command = list(args)
        if self.as_root:
            command = ["runuser", "-u", "postgres", "--"] + command
        return subprocess.run(command, check=check, stdout=subprocess.PIPE,
                              stderr=subprocess.STDOUT, text=True, timeout=120)

    def start(self):
        self._run(f"{BIN}/initdb", "-D", self.data, "-A", "trust", "-U", self.user,
                  "--no-sync", "-E", "UTF8")
        self.resume()
        self._run(f"{BIN}/createdb", "-h", self.folder, "-p", str(self.port),
                  "-U", self.user, "hub")
        return self

    def resume(self):
        # Bounded: few connections, small buffers, no durability work a test needs not.
        options = (f"-c listen_addresses=127.0.0.1 -c port={self.port} "
                   f"-c unix_socket_directories={self.folder} -c max_connections=60 "
                   f"-c shared_buffers=32MB -c fsync=off")
        self._run(f"{BIN}/pg_ctl", "-D", self.data, "-o", options, "-l",
                  os.path.join(self.folder, "log"), "-w", "start")

    def stop(self, mode="fast"):
        self._run(f"{BIN}/pg_ctl", "-D", self.data, "-m", mode, "-w", "stop", check=False)

    @property
    def url(self):
        return f"postgresql://{self.user}@127.0.0.1:{self.port}/hub"

    def remove(self):
        self.stop("immediate")
        shutil.rmtree(self.folder, ignore_errors=True)

    def __enter__(self):
        return self.start()

    def __exit__(self, *exc):
        self.remove()


if __name__ == "__main__":
    with Cluster() as cluster:
        env = dict(os.environ, FW_HUB_TEST_POSTGRES=cluster.url)
        sys.exit(subprocess.call(sys.argv[1:], env=env))
