#!/usr/bin/env bash
# The tutor at rest beside an empty Qt window, side by side over the same
# interval: each in a private Xvfb of its own, its window focused, the
# pointer resting on it (on the tutor's list of states), About box off,
# nothing moving. For each program, from /proc, summed over all its
# threads: the wake-ups per second (the times a thread was put on a
# processor, from schedstat), the context switches per second (voluntary
# and forced, from status) and the share of one core it used. A last line
# gives the tutor's figures less the empty window's.
#
# Usage: bench/startup/idle_cpu.sh <build folder> [seconds, default 15] [runs, default 1]
# PELORA_BEFORE=<folder with pelora and its data> adds another build of the
# tutor (the one before a change) to the same runs. PELORA_IDLE_YARDSTICKS=1
# adds an empty window ticking every 55 ms and a bare loop sleeping 55 ms.
set -euo pipefail
build=$(cd "${1:?usage: idle_cpu.sh <build folder> [seconds] [runs]}" && pwd)
seconds=${2:-15}
runs=${3:-1}
app="$build/app"
blank="$build/bench/startup/idle_blank"
[[ -x "$app/pelora" && -f "$app/pelora.ac8" ]] || { echo "no pelora with its data in $app" >&2; exit 1; }
[[ -x "$blank" ]] || { echo "no $blank: build the idle_blank target" >&2; exit 1; }

home=$(mktemp -d)
pids=()
servers=()
cleanup() {
    for pid in "${pids[@]}" "${servers[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$home"
}
trap cleanup EXIT

# A private X server for one program; sets DISPLAY.
serve() {
    local log="$home/display.$1"
    Xvfb -displayfd 3 -noreset -nolisten tcp -screen 0 1024x768x24 3>"$log" 2>/dev/null &
    servers+=($!)
    for _ in $(seq 200); do [[ -s "$log" ]] && break; sleep 0.05; done
    export DISPLAY=":$(head -n1 "$log")"
}

# Settings and folders of one tutor, so that two of them do not meet as
# instances of one user's program.
tutor_home() {
    local h="$home/$1" from="$2"
    mkdir -p "$h/config/Qev Software" "$h/runtime" "$h/dev/pelora/dat"
    chmod 700 "$h/runtime"
    cp "$from/pelora.ac8" "$h/dev/pelora/"
    cp "$from"/dat/zub_init.* "$h/dev/pelora/dat/"
    printf '[General]\nDevHome=%s\n' "$h/dev" >"$h/config/Qev Software.conf"
    printf '[General]\nSplashScreen=0\n' >"$h/config/Qev Software/Pelora.conf"
}

# Starts one program in its own server, focuses its window and rests the
# pointer at (dx, dy) of it.
names=()
start() {
    local name="$1" title="$2" dx="$3" dy="$4" dir="$5"; shift 5
    serve "${#pids[@]}"
    mkdir -p "$home/$dir/runtime"
    chmod 700 "$home/$dir/runtime"
    XDG_CONFIG_HOME="$home/$dir/config" XDG_RUNTIME_DIR="$home/$dir/runtime" TMPDIR="$home/$dir" \
        QT_QPA_PLATFORM=xcb "$@" >/dev/null 2>&1 &
    pids+=($!) names+=("$name")
    local window
    window=$(xdotool search --sync --onlyvisible --name "$title" | head -n1)
    # No window manager here: give the window the focus as one would.
    xdotool windowfocus --sync "$window"
    eval "$(xdotool getwindowgeometry --shell "$window")"
    xdotool mousemove $((X + dx)) $((Y + dy))
}

start "empty Qt window" "^Idle blank$" 300 200 blank "$blank" still
tutor_home tutor "$app"
# The pointer on the list of states, as in a pause between answers.
start "tutor" "^Hobbeck Tollivar$" 515 200 tutor "$app/pelora"
if [[ -n "${PELORA_BEFORE:-}" ]]; then
    before=$(cd "$PELORA_BEFORE" && pwd)
    tutor_home before "$before"
    start "tutor before" "^Hobbeck Tollivar$" 515 200 before "$before/pelora"
fi
if [[ -n "${PELORA_IDLE_YARDSTICKS:-}" ]]; then
    start "empty window, 55 ms timer" "^Idle blank$" 300 200 ticking "$blank" window
    "$blank" sleeper >/dev/null 2>&1 &
    pids+=($!) names+=("bare loop sleeping 55 ms")
fi
# Everything the start and the focus brought is through.
sleep 5

# Per thread of a process: its id, time on a processor (ns) and the times
# put on one (schedstat), and its context switches (status).
threads() {
    local f a b
    for f in /proc/"$1"/task/*; do
        read -r a _ b <"$f/schedstat" 2>/dev/null || continue
        echo "${f##*/} $a $b $(awk '/ctxt_switches/ { s += $2 } END { print s + 0 }' "$f/status" 2>/dev/null || echo 0)"
    done
}
# What the threads did between two readings, summed: a thread that ended
# meanwhile is left out (what it did after the first reading is gone with
# it), one that began counts from zero.
between() {
    awk 'NR == FNR { t[$1] = $2; n[$1] = $3; c[$1] = $4; next }
         { dt += $2 - t[$1]; dn += $3 - n[$1]; dc += $4 - c[$1] }
         END { printf "%d %d %d", dt, dn, dc }' "$1" "$2"
}
for run in $(seq "$runs"); do
    for i in "${!pids[@]}"; do threads "${pids[$i]}" >"$home/before.$i"; done
    start_time=$(date +%s.%N)
    sleep "$seconds"
    end_time=$(date +%s.%N)
    echo "run $run: $seconds s at rest (load average $(cut -d' ' -f1-3 /proc/loadavg))"
    results=()
    for i in "${!pids[@]}"; do
        threads "${pids[$i]}" >"$home/after.$i"
        line=$(awk -v d="$(between "$home/before.$i" "$home/after.$i")" -v a="$start_time" -v z="$end_time" 'BEGIN {
            split(d, D, " "); s = z - a
            printf "%.3f %.2f %.2f %.1f", 100 * D[1] / 1e9 / s, D[2] / s, D[3] / s, D[1] / 1e6 }')
        results[$i]="$line"
        read -r cpu wakes switches ms <<<"$line"
        printf '  %-28s %6.2f wake-ups/s  %6.2f context switches/s  %.3f %% of one core (%.1f ms)\n' \
            "${names[$i]}" "$wakes" "$switches" "$cpu" "$ms"
    done
    read -r ecpu ewakes eswitches _ <<<"${results[0]}"
    read -r tcpu twakes tswitches _ <<<"${results[1]}"
    awk -v tw="$twakes" -v ew="$ewakes" -v tc="$tcpu" -v ec="$ecpu" 'BEGIN {
        printf "  tutor less empty window:     %+.2f wake-ups/s, %+.3f %% of one core\n", tw - ew, tc - ec }'
done
