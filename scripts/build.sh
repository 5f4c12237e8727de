#!/usr/bin/env bash
# Builds the trees: build/native, build/native-asan (the native build under
# AddressSanitizer and UBSan, for the unit tests), build/win64, build/win32
# (the program only; FW_WIN32_TARGETS="all" builds everything there).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh"
jobs="$(nproc)"
configure() {  # dir, targets ("" for all), extra args...
  local dir="$1" targets="$2"; shift 2
  if [ ! -f "$root/build/$dir/build.ninja" ]; then
    cmake -S "$root" -B "$root/build/$dir" -G Ninja -Wno-dev "$@" >/dev/null
  fi
  cmake --build "$root/build/$dir" -j "$jobs" ${targets:+--target $targets}
}
targets="${FW_BUILDS:-native native-asan win64 win32}"
for t in $targets; do
  case "$t" in
    native) configure native "" ;;
    native-asan) configure native-asan "" -DFW_SANITIZE=ON ;;
    win64) configure win64 "" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-win64.cmake" ;;
    # Nothing 32-bit runs on these machines: the program is built (for the
    # x86 installer), not the test helpers and timing tools beside it.
    win32) configure win32 "${FW_WIN32_TARGETS:-framewright}" \
      -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-win32.cmake" ;;
  esac
done
