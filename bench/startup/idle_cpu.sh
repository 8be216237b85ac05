#!/usr/bin/env bash
# CPU use of the tutor at rest: main window open, About dialog off, pointer
# still, in a private Xvfb. Prints the share of one core over the interval,
# the wake-ups per second and the time each costs. Beside it, over the same
# interval (so that other work on the machine weighs on all alike), two
# yardsticks from bench/startup/idle_blank: an empty Qt window with a 55 ms
# timer that does nothing, and a bare loop that only sleeps 55 ms at a time.
# Usage: bench/startup/idle_cpu.sh <build folder> [seconds, default 20] [runs, default 1]
set -euo pipefail
build=$(cd "${1:?usage: idle_cpu.sh <build folder> [seconds] [runs]}" && pwd)
seconds=${2:-20}
runs=${3:-1}
app="$build/app"
blank="$build/bench/startup/idle_blank"
[[ -x "$app/pelora" && -f "$app/pelora.ac8" ]] || { echo "no pelora with its data in $app" >&2; exit 1; }
[[ -x "$blank" ]] || { echo "(no $blank: build the idle_blank target for the yardsticks)" >&2; blank=""; }

home=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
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
export XDG_CONFIG_HOME="$home/config" XDG_RUNTIME_DIR="$home/runtime" TMPDIR="$home" QT_QPA_PLATFORM=xcb

names=()
if [[ -n "$blank" ]]; then
    "$blank" sleeper >/dev/null 2>&1 &
    pids+=($!) names+=("bare loop sleeping 55 ms")
    "$blank" >/dev/null 2>&1 &
    pids+=($!) names+=("empty Qt window, 55 ms timer")
    xdotool search --sync --onlyvisible --name "^Idle blank$" >/dev/null
fi

xdotool mousemove 0 0
"$app/pelora" >/dev/null 2>&1 &
pelora=$!
pids+=($pelora) names+=("tutor")
window=$(xdotool search --sync --onlyvisible --name "^Hobbeck Tollivar$" | head -n1)
# No window manager here: give the window the focus as one would.
xdotool windowfocus --sync "$window"
# The pointer rests over the middle of the map, as a user's would.
eval "$(xdotool getwindowgeometry --shell "$window")"
xdotool mousemove $((X + 213)) $((Y + 163))
sleep 3

# Time on a processor as the scheduler counts it, in nanoseconds, and the
# times a thread was put on a processor (its wake-ups), each summed over
# the program's threads: finer than the clock ticks of the stat file.
counts() { cat /proc/"$1"/task/*/schedstat | awk '{ t += $1; n += $3 } END { printf "%d %d", t, n }'; }
for run in $(seq "$runs"); do
    declare -a before=()
    for i in "${!pids[@]}"; do before[$i]=$(counts "${pids[$i]}"); done
    start_time=$(date +%s.%N)
    sleep "$seconds"
    end_time=$(date +%s.%N)
    for i in "${!pids[@]}"; do
        after=$(counts "${pids[$i]}")
        awk -v name="${names[$i]}" -v b="${before[$i]}" -v e="$after" -v a="$start_time" -v z="$end_time" 'BEGIN {
            split(b, B, " "); split(e, E, " "); t = E[1] - B[1]; n = E[2] - B[2]; s = z - a
            if (name == "tutor") printf "idle CPU: %.1f ms in %.1f s = %.3f %% of one core", t / 1e6, s, 100 * t / 1e9 / s
            else printf "  %s: %.1f ms = %.3f %%", name, t / 1e6, 100 * t / 1e9 / s
            printf " (%.1f wake-ups/s, %.0f us each)\n", n / s, n ? t / 1e3 / n : 0 }'
    done
done
