#!/bin/sh
# Builds the fuzz targets with clang (build/fuzz, incremental) and runs each in
# turn on a copy of its seed corpus, sharing the given seconds (default 60)
# between them. Findings land in build/fuzz/findings/<target>/.
set -eu
seconds="${1:-60}"
root="$(cd "$(dirname "$0")/../.." && pwd)"
out="$root/build/fuzz"
targets="demo_log plan_reader plan_journal result_file update_info news_page run_journal stored_settings command_args steam_files hub_upload hub_list_query hub_answer outbox_file"

if [ ! -f "$out/build.ninja" ]; then
    cmake -S "$root" -B "$out" -G Ninja -Wno-dev -DFW_FUZZ=ON \
        -DCMAKE_C_COMPILER="${CC_FUZZ:-clang-14}" -DCMAKE_CXX_COMPILER="${CXX_FUZZ:-clang++-14}" >/dev/null
fi
cmake --build "$out" -j "$(nproc)"

count=$(echo $targets | wc -w)
each=$((seconds / count))
[ "$each" -ge 1 ] || each=1
for target in $targets; do
    printf '\n-- %s (%s s)\n' "$target" "$each"
    # A result file holds a whole run's figures, and its reader must meet a
    # file nested tens of thousands deep (a seed holds one); everything else is short.
    case "$target" in
        result_file|hub_upload|outbox_file) max_len=65536 ;;
        *) max_len=4096 ;;
    esac
    mkdir -p "$out/corpus/$target" "$out/findings/$target"
    cp "$root/tests/fuzz/corpus/$target/"* "$out/corpus/$target/"
    "$out/tests/fuzz/${target}_fuzz" -max_total_time="$each" -max_len="$max_len" -print_final_stats=1 \
        -artifact_prefix="$out/findings/$target/" "$out/corpus/$target"
done
