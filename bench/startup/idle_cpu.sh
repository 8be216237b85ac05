#!/usr/bin/env bash
# CPU use of the tutor at rest: main window open, About dialog off, pointer
# still, in a private Xvfb. Prints the share of one core over the interval.
# Usage: bench/startup/idle_cpu.sh <build folder> [seconds, default 20]
set -euo pipefail
build=$(cd "${1:?usage: idle_cpu.sh <build folder> [seconds]}" && pwd)
seconds=${2:-20}
app="$build/app"
[[ -x "$app/pelora" && -f "$app/pelora.ac8" ]] || { echo "no pelora with its data in $app" >&2; exit 1; }

home=$(mktemp -d)
cleanup() {
    [[ -n "${pelora:-}" ]] && kill "$pelora" 2>/dev/null || true
    [[ -n "${xvfb:-}" ]] && kill "$xvfb" 2>/dev/null || true
    rm -rf "$home"
}
trap cleanup EXIT

# A private server; it writes the display number it took.
Xvfb -displayfd 3 -noreset -nolisten tcp -screen 0 1024x768x24 3>"$home/display" 2>/dev/null &
xvfb=$!
for _ in $(seq 100); do [[ -s "$home/display" ]] && break; sleep 0.05; done
export DISPLAY=":$(head -n1 "$home/display")"

mkdir -p "$home/config/Qev Software" "$home/runtime" "$home/dev/pelora/dat"
chmod 700 "$home/runtime"
cp "$app/pelora.ac8" "$home/dev/pelora/"
cp "$app"/dat/zub_init.* "$home/dev/pelora/dat/"
printf '[General]\nDevHome=%s\n' "$home/dev" >"$home/config/Qev Software.conf"
printf '[General]\nSplashScreen=0\n' >"$home/config/Qev Software/Pelora.conf"

xdotool mousemove 0 0
XDG_CONFIG_HOME="$home/config" XDG_RUNTIME_DIR="$home/runtime" TMPDIR="$home" QT_QPA_PLATFORM=xcb \
    "$app/pelora" >/dev/null 2>&1 &
pelora=$!
window=$(xdotool search --sync --onlyvisible --name "^Hobbeck Tollivar$" | head -n1)
# No window manager here: give the window the focus as one would.
xdotool windowfocus --sync "$window"
# The pointer rests over the middle of the map, as a user's would.
eval "$(xdotool search --onlyvisible --name '^Hobbeck Tollivar$' getwindowgeometry --shell)"
xdotool mousemove $((X + 213)) $((Y + 163))
sleep 3

# Time on a processor as the scheduler counts it, in nanoseconds, summed
# over the program's threads: finer than the clock ticks of the stat file.
oncpu() { cat /proc/"$pelora"/task/*/schedstat | awk '{ s += $1 } END { printf "%d", s }'; }
start=$(oncpu)
start_time=$(date +%s.%N)
sleep "$seconds"
end=$(oncpu)
end_time=$(date +%s.%N)
awk -v t=$((end - start)) -v a="$start_time" -v b="$end_time" \
    'BEGIN { s = b - a; printf "idle CPU: %.1f ms in %.1f s = %.3f %% of one core\n", t / 1e6, s, 100 * t / 1e9 / s }'
