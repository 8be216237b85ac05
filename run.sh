#!/usr/bin/env bash
# Builds the tutor (release) with its data and starts it.
set -euo pipefail
cd "$(dirname "$0")"
bash scripts/install-deps.sh run
cmake --preset release >/dev/null
cmake --build --preset release --target pelora pelora_data
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
    echo "run.sh: no display found (DISPLAY is not set); start the tutor from a desktop session." >&2
    exit 1
fi
exec ./build/release/app/pelora
