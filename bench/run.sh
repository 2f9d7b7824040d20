#!/usr/bin/env bash
# Runs every benchmark against a build and prints the performance table (Markdown).
# Usage: bash bench/run.sh BUILD_DIR     (a Release build configured with -DQUORREL_BENCH=ON)
# Window measurements run on a virtual display of their own (Xvfb, Debian package xvfb), so they
# neither need nor disturb a desktop. Needs bash, awk, and the build's quorrel and bench/ programs.
set -euo pipefail

build=$(cd "${1:?usage: bash bench/run.sh BUILD_DIR}" && pwd)
bin=$build/quorrel
bench=$build/bench
for program in "$bin" "$bench/quorrel_bench_frame" "$bench/quorrel_floor" "$bench/quorrel_probe"; do
  [ -x "$program" ] || { echo "run.sh: $program is missing (build with -DQUORREL_BENCH=ON)" >&2; exit 2; }
done
command -v Xvfb >/dev/null || { echo "run.sh: Xvfb is missing (apt-get install xvfb)" >&2; exit 2; }

load_start=$(cut -d' ' -f1-3 /proc/loadavg) # the machine may be shared: the table says how busy it was
work=$(mktemp -d)
xvfb_pid=
game_pid=
cleanup() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
export XDG_CACHE_HOME=$work/cache SDL_AUDIODRIVER=dummy
log=$work/log.txt

# A display of our own: Xvfb picks a free number and writes it to the descriptor given. It keeps
# running between the game's runs as a desktop's display server does (-noreset): by default Xvfb
# starts over whenever its last client leaves, and the next window's start would wait for it
# (the keyboard map compiled again, 30 to 50 ms).
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp -noreset >/dev/null 2>&1 &
xvfb_pid=$!
exec 3>&-
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
[ -s "$work/display" ] || { echo "run.sh: Xvfb did not start" >&2; exit 1; }
display=:$(head -n1 "$work/display")

median() { sort -n | awk '{v[NR] = $1} END {if (NR == 0) print "nan"; else if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }
now_us() { local t=$EPOCHREALTIME; echo "${t/./}"; }
fresh() { rm -rf "$work/data"; mkdir -p "$work/data"; echo "$work/data"; }

# --- start to the first presented frame: launch to the end of the first frame's work --------
startup() { # startup RUNS ARGS...: the median in ms
  local runs=$1; shift
  for _ in $(seq "$runs"); do
    local t0
    t0=$(now_us)
    "$bin" --offline --data-dir "$(fresh)" --frame-log "$work/frames" "$@" >>"$log" 2>&1
    awk -v t0="$t0" 'NR == 1 {printf "%.1f\n", ($2 + $3 - t0) / 1000}' "$work/frames"
  done | median
}
start_headless=$(startup 15 --headless --draw --frames 1)
# The window run ends after its first frames by taking a screenshot.
start_window=$(DISPLAY=$display startup 15 --frames 1 --screenshot "$work/first.png")

# --- the play frame against the floor (Google Benchmark, median of 5) -----------------------
gbench() { # gbench PROGRAM: "name ms" lines, the medians of the repetitions
  "$1" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true --benchmark_format=csv 2>>"$log" |
    awk -F, '$1 ~ /_median"$/ {name = $1; gsub(/"/, "", name); sub(/_median$/, "", name); sub(/\/iterations:[0-9]+/, "", name)
             t = $3; if ($5 == "us") t /= 1000; if ($5 == "ns") t /= 1e6; print name, t}'
}
gbench "$bench/quorrel_bench_frame" >"$work/frame.txt"
gbench "$bench/quorrel_floor" >"$work/floor.txt"
ms_of() { awk -v n="$1" '$1 == n {print $2}' "$2"; }
floor_ms=$(ms_of Floor/whole "$work/floor.txt")
whole_ms=$(ms_of PlayFrame/whole "$work/frame.txt")
running_ms=$(ms_of PlayFrame/running "$work/frame.txt")
tapping_ms=$(ms_of PlayFrame/tapping "$work/frame.txt")
update_ms=$(ms_of PlayUpdate "$work/frame.txt")
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.2f", a / b}'; }

# --- tap to feedback, in frames; frames around a capture in the window ----------------------
"$bench/quorrel_probe" latency >"$work/latency.txt" 2>>"$log"
TMPDIR=$work "$bench/quorrel_probe" save >"$work/save.txt" 2>>"$log"
DISPLAY=$display "$bench/quorrel_probe" capture >"$work/capture.txt" 2>>"$log" || echo "capture probe failed" >>"$log"
probe() { awk -v k="$1" '$1 == k {print $2}' "$2"; }

# --- a static screen in the window: processor time over 10 s, peak resident memory ----------
# Every thread's time on a processor in nanoseconds (schedstat), so a fraction of a percent is
# told apart (the process's clock ticks count in hundredths of a second, a tenth of a percent of
# 10 s); a thread started meanwhile counts from nothing.
thread_times() { for t in /proc/"$1"/task/*; do echo "${t##*/} $(cut -d' ' -f1 "$t/schedstat" 2>/dev/null || echo 0)"; done; }
static_screen() { # static_screen SCENE [MODE]: "cpu_percent peak_kb first_frame_ms worst_later_ms frames_over_budget"
  local scene=$1 mode=${2:-Normal}
  DISPLAY=$display "$bin" --offline --data-dir "$(fresh)" --scene "$scene" --mode "$mode" --frame-log "$work/static.txt" >>"$log" 2>&1 &
  game_pid=$!
  sleep 4 # start-up and the screen's entrance animations
  thread_times "$game_pid" >"$work/threads-a.txt"
  sleep 10
  thread_times "$game_pid" >"$work/threads-b.txt"
  local peak
  peak=$(awk '/^VmHWM/ {print $2}' "/proc/$game_pid/status")
  kill -TERM "$game_pid"
  wait "$game_pid" || true
  game_pid=
  awk -v p="$peak" 'NR == FNR {a[$1] = $2; next} {ns += $2 - ($1 in a ? a[$1] : 0)} END {printf "%.2f %d ", ns / 1e9 / 10 * 100, p}' \
    "$work/threads-a.txt" "$work/threads-b.txt"
  # The screen's first frame (it lays out and paints every text), then the worst of the rest.
  awk 'NR == 1 {first = $3} NR > 1 && $3 > worst {worst = $3} NR > 1 && $3 > 16667 {over++}
       END {printf "%.1f %.1f %d\n", first / 1000, worst / 1000, over}' "$work/static.txt"
}
read -r cpu_menu peak_menu first_menu worst_menu over_menu < <(static_screen 0)
read -r cpu_select peak_select first_select worst_select over_select < <(static_screen 1)
read -r cpu_lobby peak_lobby first_lobby worst_lobby over_lobby < <(static_screen 2 Normal)
read -r cpu_play peak_play first_play worst_play over_play < <(static_screen 3 Normal)
read -r cpu_result peak_result first_result worst_result over_result < <(static_screen 4 Normal)
read -r cpu_scores peak_scores first_scores worst_scores over_scores < <(static_screen 5)

# --- every phone shape: each screen's first frame and its entrance (4 s), in the window --------
shapes="phone phone-flat phone-16x9 phone-small phone-wide-notch"
shape_screen() { # shape_screen DEVICE SCENE: "first_frame_ms worst_later_ms frames_over_budget"
  DISPLAY=$display "$bin" --offline --data-dir "$(fresh)" --device "$1" --scene "$2" --mode Normal --frames 240 \
    --screenshot "$work/shape.png" --frame-log "$work/shape.txt" >>"$log" 2>&1 || true
  awk 'NR == 1 {first = $3} NR > 1 && $3 > worst {worst = $3} NR > 1 && $3 > 16667 {over++}
       END {printf "%.1f %.1f %d\n", first / 1000, worst / 1000, over}' "$work/shape.txt"
}
shape_rows=
for shape in $shapes; do
  firsts= laters=
  for scene in 0 1 2 3 4 5; do
    read -r f w o < <(shape_screen "$shape" "$scene")
    firsts="$firsts${firsts:+ / }$f"
    laters="$laters${laters:+ / }$w ($o)"
  done
  shape_rows="$shape_rows| $shape | $firsts ms | $laters ms |
"
done

# --- from screen to screen by taps in the window (menu, selection, mode menu, a game, its result) --
# The frame that loads each screen, its first frame, and the worst frames of the whole way.
screens_rows=
for shape in phone phone-wide-notch; do
  DISPLAY=$display "$bench/quorrel_probe" screens "$shape" >"$work/screens.txt" 2>>"$log" || echo "screens probe failed on $shape" >>"$log"
  sp() { awk -v k="screens.$1" '$1 == k {$1 = ""; sub(/^ /, ""); print}' "$work/screens.txt"; }
  screens_rows="$screens_rows| $shape | $(sp select_loading_ms) / $(sp lobby_loading_ms) / $(sp play_loading_ms) / $(sp result_loading_ms) ms | \
$(sp menu_first_ms) / $(sp select_first_ms) / $(sp lobby_first_ms) / $(sp play_first_ms) / $(sp result_first_ms) ms | \
$(sp menu_worst_ms) / $(sp select_worst_ms) / $(sp lobby_worst_ms) / $(sp play_worst_ms) / $(sp result_worst_ms) |
"
done

# --- a scripted 50-tap game headless, wall time ---------------------------------------------
{
  echo "wait 4.5"
  for n in $(seq 1 50); do printf 'tap Board>text=%02d\n' "$n"; done
  echo "wait 6"
  echo "expect ShareButton active == true"
} >"$work/fifty.txt"
fifty() { # fifty ARGS...: the median wall time in ms over 5 runs
  for _ in 1 2 3 4 5; do
    local t0 t1
    t0=$(now_us)
    "$bin" --headless --script "$work/fifty.txt" --scene 3 --mode Normal --offline --seed 1 --data-dir "$(fresh)" "$@" >>"$log" 2>&1 ||
      { echo "the 50-tap script failed" >&2; cat "$log" >&2; exit 1; }
    t1=$(now_us)
    awk -v a="$t0" -v b="$t1" 'BEGIN {printf "%.1f\n", (b - a) / 1000}'
  done | median
}
fifty_ms=$(fifty)
fifty_draw_ms=$(fifty --draw)
# Peak memory of a whole process, from GNU time (Debian package time) where it is installed.
fifty_peak=
if [ -x /usr/bin/time ]; then
  /usr/bin/time -f '%M' -o "$work/time.txt" "$bin" --headless --script "$work/fifty.txt" --scene 3 --mode Normal \
    --offline --seed 1 --data-dir "$(fresh)" --draw >>"$log" 2>&1 && fifty_peak=$(tail -n1 "$work/time.txt")
fi

# --- the table -------------------------------------------------------------------------------
mb() { if [ -n "$1" ]; then awk -v k="$1" 'BEGIN {printf "%.0f MB", k / 1024}'; else echo "n/a (no /usr/bin/time)"; fi; }
ms() { awk -v v="$1" 'BEGIN {printf (v < 1 ? "%.3f" : "%.2f"), v}'; }
echo "Load average at the start / end of the run: $load_start / $(cut -d' ' -f1-3 /proc/loadavg)"
echo "Machine: $(awk -F': ' '/^model name/ {print $2; exit}' /proc/cpuinfo), $(nproc) cores," \
  "$(awk '/^MemTotal/ {printf "%.0f GB", $2 / 1048576}' /proc/meminfo) RAM, Linux $(uname -r), SDL $(sdl2-config --version 2>/dev/null || echo '?')"
echo
cat <<EOF
| Measure | Result | Target |
|---|---|---|
| Start to first presented frame, headless (median of 15) | ${start_headless} ms | at once |
| Start to first presented frame, window under Xvfb (median of 15) | ${start_window} ms | 60 ms |
| Play frame, update + whole picture drawn, 1080 x 2340 software | $(ms "$whole_ms") ms | |
| Floor: the 25 tiles and numbers through the same SDL calls | $(ms "$floor_ms") ms | |
| Play frame / floor | $(ratio "$whole_ms" "$floor_ms") | at most 1.5 |
| Play frame as drawn in a game, clock running (only what changed) | $(ms "$running_ms") ms | |
| Play frame as drawn in a game, a right tap every 10 frames | $(ms "$tapping_ms") ms | |
| Play frame, update only | $(ms "$update_ms") ms | |
| Tap to feedback: right tap / wrong tap / pause button | $(probe latency.right "$work/latency.txt") / $(probe latency.wrong "$work/latency.txt") / $(probe latency.pause "$work/latency.txt") frames | the next frame (1) |
| Share pressed (window): the press frame / worst frame until shared | $(probe capture.press_frame_ms "$work/capture.txt") ms / $(probe capture.worst_frame_ms "$work/capture.txt") ms | 16.7 ms |
| Share pressed (window): frames over 16.7 ms of $(probe capture.frames_measured "$work/capture.txt") | $(probe capture.frames_over_budget "$work/capture.txt") | 0 |
| Share pressed (window): PNG written after the press (encoder's own time) | $(probe capture.written_after_ms "$work/capture.txt") ms ($(probe capture.encode_ms "$work/capture.txt") ms) | 40 ms, on the worker |
| Share pressed (window): shared after (the next frame takes the file) | $(probe capture.shared_after_ms "$work/capture.txt") ms ($(probe capture.shared_after_frames "$work/capture.txt") frames) | off the frame |
| Window frame before the press: median / worst of 120 | $(probe capture.frame_before_median_ms "$work/capture.txt") ms / $(probe capture.frame_before_max_ms "$work/capture.txt") ms | |
| Static screen in the window, 10 s: main menu / game selection / mode menu / result / highscores | ${cpu_menu} % / ${cpu_select} % / ${cpu_lobby} % / ${cpu_result} % / ${cpu_scores} % of a core | 1 % |
| Peak resident memory, window: main menu / mode menu / highscores | $(mb "$peak_menu") / $(mb "$peak_lobby") / $(mb "$peak_scores") | |
| A screen's first frame in the window: main menu / game selection / mode menu | ${first_menu} ms / ${first_select} ms / ${first_lobby} ms | 16.7 ms |
| A screen's first frame in the window: play / result / highscores | ${first_play} ms / ${first_result} ms / ${first_scores} ms | 16.7 ms |
| Later frames (14 s, entrance included), worst and how many over 16.7 ms: main menu / game selection / mode menu | ${worst_menu} ms, ${over_menu} / ${worst_select} ms, ${over_select} / ${worst_lobby} ms, ${over_lobby} | 16.7 ms, 0 |
| The same: play / result / highscores | ${worst_play} ms, ${over_play} / ${worst_result} ms, ${over_result} / ${worst_scores} ms, ${over_scores} | 16.7 ms, 0 |
| Scripted 50-tap game headless, wall time (median of 5) | ${fifty_ms} ms | |
| The same, every frame drawn (--draw) | ${fifty_draw_ms} ms | |
| Peak resident memory, 50-tap game with every frame drawn | $(mb "$fifty_peak") | |
| Saving the preferences, main thread: median / worst of 50 | $(probe save.median_ms "$work/save.txt") ms / $(probe save.max_ms "$work/save.txt") ms | 0.1 ms (median) |
| The writer thread's own time for each save: median / worst | $(probe save.writer_median_ms "$work/save.txt") ms / $(probe save.writer_max_ms "$work/save.txt") ms | off the frame |
EOF
echo
cat <<EOF
Every phone shape in the window, each screen started straight on it with a fresh data folder and run for 240 frames (its entrance included): main menu / game selection / mode menu / play / result / highscores (target: 16.7 ms, none over)

| Shape | First frames | Later frames: worst (how many over 16.7 ms) |
|---|---|---|
${shape_rows}
From screen to screen by taps in the window (quorrel_probe screens): the frame that loads the game selection / mode menu / play / result, each screen's first frame (main menu first), and each screen's worst frame with how many were over 16.7 ms (main menu / game selection / mode menu / play / result)

| Shape | Loading frames | First frames | Worst (over) |
|---|---|---|---|
${screens_rows}
EOF
