#!/usr/bin/env bash
# Benchmarks of the landed code, in one command from a fresh clone (after the README's set-up):
#   bash bench/run.sh            # RUNS=5 bash bench/run.sh for more runs
# 1. send and receive with zev200-cli against the practice repeater pacing at 300 baud: wall time
#    beside the time the bytes need on the line, and the CPU time the tool used; the tool's start
#    alone, so that the link's own CPU per byte shows;
# 2. the program: time from start until the splash window is on the screen, and peak memory
#    (max RSS) until the main window is up, on a virtual display; beside it a minimal Qt window
#    (bench/minimal_window.cpp), measured the same way, and the ratios of the two.
set -euo pipefail
cd "$(dirname "$0")/.."
RUNS=${RUNS:-3}
BUILD=${BUILD:-build-bench}

# The packages of the build, and xdotool and Xvfb to find the windows on a virtual display.
bash scripts/packages.sh

# An optimised build of the three programs and the minimal window, made or brought up to date.
cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$BUILD" -j"$(nproc)" --target zev200 zev200-cli zev200-sim zev_minimal_window \
  >/dev/null
CLI=$PWD/$BUILD/tools/zev200-cli/zev200-cli
SIM=$PWD/$BUILD/tools/zev200-sim/zev200-sim
PROGRAM=$PWD/$BUILD/shell/zev200
MINIMAL=$PWD/$BUILD/bench/zev_minimal_window

work=$(mktemp -d)
sims=()
cleanup() {
  for pid in "${sims[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

# Starts the practice repeater with the given options; its port path goes into $SIM_PORT.
start_sim() {
  local out=$work/sim$#-$RANDOM.out
  "$SIM" "$@" >"$out" 2>/dev/null &
  sims+=($!)
  for _ in $(seq 100); do
    SIM_PORT=$(head -n1 "$out" 2>/dev/null || true)
    [ -n "$SIM_PORT" ] && return 0
    sleep 0.05
  done
  echo "bench: the practice repeater did not start" >&2
  exit 1
}

# ---- Transfers at 300 baud.
# 10 bits per byte at 300 baud. A send moves 140 bytes the program has to wait for (the echo of
# the command and its acknowledge, 128 echoed image bytes, 8 row acknowledges, 2 closing bytes);
# a receive 130 (the echo of the command, its acknowledge and the 128 image bytes).
BYTE_MS=$(awk 'BEGIN { printf "%.4f", 10 * 1000 / 300 }')
"$CLI" new --band 5 "$work/image.ZE2"
start_sim --pace

TIMEFORMAT='%3R %3U %3S'
printf '\nTransfers through zev200-cli against zev200-sim --pace (%s runs each)\n\n' "$RUNS"
printf '%-8s %4s %9s %9s %10s %9s %9s  %s\n' transfer run "line s" "wall s" "wall-line" "cpu ms" "cpu/wall" result
transfer_rows=$work/transfers.txt
: >"$transfer_rows"
for kind in send receive; do
  if [ "$kind" = send ]; then bytes=140; else bytes=130; fi
  line=$(awk -v n="$bytes" -v b="$BYTE_MS" 'BEGIN { printf "%.3f", n * b / 1000 }')
  for run in $(seq "$RUNS"); do
    rm -f "$work/received.ZE2"
    if [ "$kind" = send ]; then
      args=(send "$work/image.ZE2" --port "$SIM_PORT")
    else
      args=(receive "$work/received.ZE2" --port "$SIM_PORT")
    fi
    status=0
    { time "$CLI" "${args[@]}" >"$work/out.txt" 2>&1; } 2>"$work/time.txt" || status=$?
    read -r wall user sys <"$work/time.txt"
    result=$(head -n1 "$work/out.txt")
    [ "$status" -eq 0 ] || result="FAILED ($status): $result"
    awk -v k="$kind" -v r="$run" -v l="$line" -v w="$wall" -v u="$user" -v s="$sys" -v res="$result" 'BEGIN {
      cpu = (u + s) * 1000
      printf "%-8s %4d %9.3f %9.3f %+9.1f%% %9.0f %8.2f%%  %s\n", k, r, l, w, (w - l) / l * 100, cpu, cpu / (w * 10), res
    }' | tee -a "$transfer_rows"
  done
done
awk '{ d = $5 + 0; if (d < 0) d = -d; if (d > worst) worst = d; c = $7 + 0; if (c > cpu) cpu = c }
  END { printf "\nworst: wall %.1f %% off the line time (target within 2 %%), CPU %.2f %% of wall (target under 1 %%)\n", worst, cpu }' \
  "$transfer_rows"

# The tool's start alone: a receive whose port is not there ends before any byte moves. What a
# transfer costs beyond that is the link's own path, shown per byte the program waits for.
start_rows=$work/start-cpu.txt
: >"$start_rows"
for run in $(seq "$RUNS"); do
  { time "$CLI" receive "$work/none.ZE2" --port "$work/no-port" >/dev/null 2>&1 || true; } 2>"$work/time.txt"
  read -r wall user sys <"$work/time.txt"
  awk -v u="$user" -v s="$sys" 'BEGIN { printf "%.0f\n", (u + s) * 1000 }' >>"$start_rows"
done
awk 'FNR == NR { start += $1; starts++; next }
  { cpu[$1] += $6; runs[$1]++ }
  END {
    s = start / starts
    printf "\nthe tool'"'"'s start alone: %.0f ms of CPU (mean of %d)\n", s, starts
    printf "%-8s %14s %16s\n", "transfer", "own cpu ms", "own cpu us/byte"
    n["send"] = 140; n["receive"] = 130
    for (k in runs) {
      own = cpu[k] / runs[k] - s
      printf "%-8s %14.1f %16.0f\n", k, own, own * 1000 / n[k]
    }
  }' "$start_rows" "$transfer_rows"

# ---- The program's start, on a virtual display, beside a minimal Qt window (one empty QWidget,
# bench/minimal_window.cpp) started and watched the same way in the same runs.
cat >"$work/start.sh" <<'INNER'
#!/usr/bin/env bash
# Runs inside xvfb-run: starts the program and the minimal window RUNS times each, in turns, and
# watches for their windows.
set -euo pipefail
program=$1 minimal=$2 runs=$3 port=$4 work=$5
export XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data
mkdir -p "$XDG_CONFIG_HOME/ZEV200"
# A port that opens, so that start-up's test of the port shows no message box.
printf '[ComPort]\nPort=%s\n' "$port" >"$XDG_CONFIG_HOME/ZEV200/ZEV200.ini"
now_ms() { echo $(( $(date +%s%N) / 1000000 )); }
# Milliseconds from t0 until a visible window has the title (a regular expression); empty after
# the limit.
wait_window() {
  local title=$1 limit=$2
  while :; do
    xdotool search --onlyvisible --name "$title" >/dev/null 2>&1 && { echo $(( $(now_ms) - t0 )); return; }
    [ $(( $(now_ms) - t0 )) -gt "$limit" ] && return
  done
}
# VmHWM: the highest resident set size the process has had so far, in kB.
peak_kb() { awk '/^VmHWM:/ { print $2 }' "/proc/$1/status"; }
for run in $(seq "$runs"); do
  t0=$(now_ms)
  "$program" 2>>"$work/program.err" &
  pid=$!
  splash=$(wait_window '^ZEV200$' 10000)
  splash_hwm=$(peak_kb "$pid")
  main=$(wait_window '^ZEV200  Programmer$' 15000)
  hwm=$(peak_kb "$pid")
  kill "$pid"
  wait "$pid" 2>/dev/null || true

  t0=$(now_ms)
  "$minimal" 2>>"$work/program.err" &
  pid=$!
  window=$(wait_window '^minimal Qt window$' 10000)
  minimal_hwm=$(peak_kb "$pid")
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  echo "$run ${splash:--} ${main:--} $splash_hwm $hwm ${window:--} $minimal_hwm"
done
INNER
start_sim
program_port=$SIM_PORT
printf '\nThe program and a minimal Qt window on a virtual display (xvfb-run, %s runs each)\n\n' "$RUNS"
printf '%-8s %4s %10s %14s %15s %10s %11s %16s\n' program run "splash ms" "main window ms" \
  "peak MB splash" "peak MB" "minimal ms" "minimal peak MB"
# -noreset: the display stays up between one program's end and the next one's start.
xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" bash "$work/start.sh" "$PROGRAM" "$MINIMAL" "$RUNS" "$program_port" \
  "$work" >"$work/start.txt"
awk '{ printf "%-8s %4d %10s %14s %15.1f %10.1f %11s %16.1f\n", "start", $1, $2, $3, $4 / 1024, $5 / 1024, $6, $7 / 1024 }' \
  "$work/start.txt"
awk '{ if ($2 > s) s = $2; if ($5 > m) m = $5
       n++; splash += $2; window += $6; peak += $5; minimal += $7 }
  END {
    printf "\nworst: splash after %d ms (target under 200 ms), peak %.1f MB (target under 60 MB)\n", s, m / 1024
    printf "program / minimal window (means): time to the window %.0f / %.0f ms = %.2f, peak memory %.1f / %.1f MB = %.2f (target within 1.2)\n",
      splash / n, window / n, splash / window, peak / n / 1024, minimal / n / 1024, peak / minimal
  }' "$work/start.txt"
