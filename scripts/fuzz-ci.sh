#!/usr/bin/env bash
# Builds the fuzz targets (the fuzzing preset: clang's libFuzzer and the
# sanitizers on every part they link) and runs each fuzz target for a while on its seed corpus. A
# finding fails the run and leaves the input in the log, in hex and base64.
# Usage: scripts/fuzz-ci.sh [SECONDS]   (each target; 60 by default)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
bash scripts/install-deps.sh test
if command -v ccache >/dev/null; then
    export CMAKE_CXX_COMPILER_LAUNCHER="${CMAKE_CXX_COMPILER_LAUNCHER:-ccache}" CCACHE_BASEDIR="${CCACHE_BASEDIR:-$PWD}"
    # The debug information names the build folder, and ccache would hash it:
    # every other clone would then miss the cache.
    export CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-true}"
fi
cmake --preset fuzz >/dev/null
TIMEFORMAT="fuzz-ci.sh: the fuzz targets built in %0R s (processor time %0U s user, %0S s system)"
time cmake --build --preset fuzz

targets=(
    "fuzz/ac8/fuzz_ac8_library fuzz/ac8/corpus"
    "fuzz/script/fuzz_script_text fuzz/script/corpus_text"
    "fuzz/script/fuzz_script_compiled fuzz/script/corpus_compiled"
)
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
failed=0
for entry in "${targets[@]}"; do
    read -r program corpus <<<"$entry"
    name=$(basename "$program")
    work=$(mktemp -d)
    # New inputs go to a scratch folder: the seeds in the tree stay as they are.
    mkdir "$work/new" "$work/found"
    if build/fuzz/"$program" -max_total_time="$seconds" -timeout=25 -rss_limit_mb=2048 -print_final_stats=1 \
        -artifact_prefix="$work/found/" "$work/new" "$corpus" >"$work/log" 2>&1; then
        echo "$name: no finding in ${seconds}s ($(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' "$work/log" | grep -o '[0-9]*$') runs)"
    else
        failed=1
        echo "$name: FINDING"
        tail -n 80 "$work/log"
        for input in "$work"/found/*; do
            [[ -f "$input" ]] || continue
            echo "--- input $(basename "$input") ($(stat -c %s "$input") bytes), hex:"
            od -A x -t x1z -v "$input" | head -n 200
            echo "--- the same input in base64 (base64 -d > input):"
            base64 -w 76 "$input" | head -n 400
        done
    fi
    rm -rf "$work"
done
exit "$failed"
