#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer and
# runs the whole suite; the closing lines are ctest's own summary.
set -euo pipefail
cd "$(dirname "$0")"
bash scripts/install-deps.sh test
# Rebuilds in another clone of the same tree reuse the compiler cache.
if command -v ccache >/dev/null; then
    export CMAKE_CXX_COMPILER_LAUNCHER="${CMAKE_CXX_COMPILER_LAUNCHER:-ccache}" CCACHE_BASEDIR="${CCACHE_BASEDIR:-$PWD}"
    # The debug information names the build folder, and ccache would hash it:
    # every other clone would then miss the cache.
    export CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-true}"
fi
cmake --preset asan >/dev/null
TIMEFORMAT="test.sh: the build took %0R s (processor time %0U s user, %0S s system)"
time cmake --build --preset asan
# The suite speaks English unless a test asks for another language: the
# tutor follows the desktop's language, and a developer's own must not
# change what the tests read.
unset LANGUAGE LC_ALL LC_MESSAGES
export LANG=C.UTF-8
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:strict_string_checks=1"
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
exec ctest --preset asan
