#!/usr/bin/env bash
# Runs every test from a bare machine: set-up, the builds, the native unit
# tests with the stand-in game's self-test (plain and under the sanitizers), a
# short fuzzing session of every parser of outside input, the installers and the
# end-to-end tests of the real program under Wine and Xvfb (their sandboxes get
# the program from the 64-bit installer).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"

step() { printf '\n== %s\n' "$*"; }

step "set-up"
scripts/setup.sh

step "builds: native, native-asan, win64, win32"
scripts/build.sh

step "unit tests and the stand-in game's self-test"
(cd build/native && ctest --output-on-failure -E '^hub_')

step "the results hub: stores, API and reliability on loopback, pages in headless Chromium"
(cd build/native && ctest --output-on-failure -R '^hub_')

step "the same under AddressSanitizer and UBSan"
(cd build/native-asan && ctest --output-on-failure -E '^hub_(api|pages)$')

if [ -x tests/fuzz/run-fuzz.sh ]; then
  step "fuzzing every parser of outside input (${FW_FUZZ_SECONDS:-30} s)"
  tests/fuzz/run-fuzz.sh "${FW_FUZZ_SECONDS:-30}"
fi

step "installers: x64 and x86"
scripts/build-installer.sh

step "end-to-end tests under Wine"
python3 tests/e2e/run_e2e.py "$@"
