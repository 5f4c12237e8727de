#!/usr/bin/env python3
"""Timing of the results hub with each store (build/native's fw_hub_benchmark):
uploads per second at 32 concurrent clients beside the HTTP library's floor and
the database's floor, the upload latency, and the list and like-for-like pages
over a million generated results. SQLite in a throw-away folder, PostgreSQL in
the tests' own throw-away cluster. The machine's load average is printed
before and after each store: the figures mean little without it.

Usage: tools/perf/hub_timing.py [--store sqlite|postgresql|both] [--stored N]
                                [--uploads N] [--clients N] [--rounds N] [--build DIR]
"""
import argparse
import os
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(ROOT, "tests", "hub"))
from pg_cluster import Cluster  # noqa: E402


def load():
    with open("/proc/loadavg", encoding="ascii") as f:
        return " ".join(f.read().split()[:3])


def run(binary, database, args):
    command = [binary, "--database", database, "--stored", str(args.stored), "--uploads",
               str(args.uploads), "--clients", str(args.clients), "--rounds", str(args.rounds)]
    print(f"load average {load()}", flush=True)
    status = subprocess.call(command)
    print(f"load average {load()}", flush=True)
    return status


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--store", choices=["sqlite", "postgresql", "both"], default="both")
    parser.add_argument("--stored", type=int, default=1000000)
    parser.add_argument("--uploads", type=int, default=3200)
    parser.add_argument("--clients", type=int, default=32)
    parser.add_argument("--rounds", type=int, default=60)
    parser.add_argument("--build", default=os.path.join(ROOT, "build", "native"))
    args = parser.parse_args()
    binary = os.path.join(args.build, "benchmarks", "hub", "fw_hub_benchmark")
    status = 0
    if args.store in ("sqlite", "both"):
        print("== SQLite", flush=True)
        folder = tempfile.mkdtemp(prefix="fw-hub-timing-")
        try:
            status |= run(binary, "sqlite:" + os.path.join(folder, "hub.sqlite"), args)
        finally:
            shutil.rmtree(folder, ignore_errors=True)
    if args.store in ("postgresql", "both"):
        print("== PostgreSQL", flush=True)
        with Cluster() as cluster:
            status |= run(binary, cluster.url, args)
    return status


if __name__ == "__main__":
    sys.exit(main())
