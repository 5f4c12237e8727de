#!/bin/sh
# Builds the demo log fuzz target with clang and runs it for the given seconds
# (default 60) on a copy of the seed corpus. Findings land in build/fuzz/.
set -eu
seconds="${1:-60}"
root="$(cd "$(dirname "$0")/../.." && pwd)"
out="$root/build/fuzz"
cxx="${CXX_FUZZ:-clang++-14}"
mkdir -p "$out/corpus" "$out/findings"

flags="-std=c++20 -g -O1 -Wall -Wextra -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined -I$root/src"
"$cxx" $flags -o "$out/demo_log_fuzz" \
    "$root/tests/fuzz/demo_log_fuzz.cpp" \
    "$root/src/results/demo_log.cpp" \
    "$root/src/results/diagnostic_log.cpp" \
    "$root/src/results/report.cpp" \
    "$root/src/results/quality_names.cpp" \
    "$root/src/bench/resolution_catalogue.cpp" \
    "$root/src/common/text.cpp"

# The plan file's reader, the plan journal's reader and the result file reader,
# a quarter of the time each.
plan_sources="$(ls "$root"/src/run/plan/*.cpp | grep -v -e plan_summary -e stored_run_values -e plan_runner) $root/src/common/text.cpp $root/src/update/sha256.cpp $root/src/bench/resolution_catalogue.cpp"
for target in plan_reader plan_journal; do
    "$cxx" $flags -o "$out/${target}_fuzz" "$root/tests/fuzz/${target}_fuzz.cpp" $plan_sources
    mkdir -p "$out/corpus_$target" && cp "$root/tests/fuzz/corpus/$target/"* "$out/corpus_$target/"
    (cd "$out/findings" && "$out/${target}_fuzz" -max_total_time=$((seconds / 4 + 1)) -max_len=4096 "$out/corpus_$target")
done
set -- "$root/tests/fuzz/result_file_fuzz.cpp"
for f in results/result_file results/result_json_read results/result_summary results/result_record results/run_statistics results/comparison results/demo_log results/diagnostic_log results/report results/quality_names bench/resolution_catalogue common/text common/utf8; do set -- "$@" "$root/src/$f.cpp"; done
"$cxx" $flags -o "$out/result_file_fuzz" "$@"
mkdir -p "$out/corpus_result_file" && cp "$root/tests/fuzz/corpus/result_file/"* "$out/corpus_result_file/"
(cd "$out/findings" && "$out/result_file_fuzz" -max_total_time=$((seconds / 4 + 1)) -max_len=16384 "$out/corpus_result_file")
seconds=$((seconds / 4 + 1))

find "$root/tests/fuzz/corpus" -maxdepth 1 -type f -exec cp {} "$out/corpus/" \;
cd "$out/findings"
exec "$out/demo_log_fuzz" -max_total_time="$seconds" -max_len=4096 -print_final_stats=1 \
    "$out/corpus"
