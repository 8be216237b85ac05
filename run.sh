#!/usr/bin/env bash
# Builds the tutor (release) with its data and starts it.
set -euo pipefail
cd "$(dirname "$0")"
bash scripts/install-deps.sh run
# Rebuilds in another clone of the same tree reuse the compiler cache.
if command -v ccache >/dev/null; then
    export CMAKE_CXX_COMPILER_LAUNCHER="${CMAKE_CXX_COMPILER_LAUNCHER:-ccache}" CCACHE_BASEDIR="${CCACHE_BASEDIR:-$PWD}"
    # The debug information names the build folder, and ccache would hash it:
    # every other clone would then miss the cache.
    export CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-true}"
fi
cmake --preset release >/dev/null
cmake --build --preset release --target pelora pelora_data
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
    echo "run.sh: no display found (DISPLAY is not set); start the tutor from a desktop session." >&2
    exit 1
fi
exec ./build/release/app/pelora
