#!/usr/bin/env bash
# Ctrl-C and SIGTERM stop a headless run: a script in the middle of `wait 100000` (and a run of
# many frames without a script) ends within a second of the signal, with status 130 for SIGINT
# and 143 for SIGTERM, after saving what a clean end saves (the mode menu's first-visit entry,
# which the game writes without saving, is in the preferences file).
# Usage: headless_signals.sh QUORREL_BINARY SOURCE_DIR
source "$(dirname "$0")/lib.sh" "$@"
pid=
on_exit '[ -n "$pid" ] && kill -KILL "$pid" 2>/dev/null'
export LC_ALL=C.UTF-8
printf 'wait 100000\n' > "$dir/long.txt"

now_ms() { date +%s%3N; }

# stop SIGNAL STATUS WHAT [options...]: starts the run, waits until it is well inside its frames,
# sends the signal, and checks status, time to exit and the saved entry.
stop() {
  local sig=$1 want=$2 what=$3; shift 3
  rm -rf "$dir/data"
  rm -f "$dir/log"
  "$bin" --headless --data-dir "$dir/data" --offline --scene 2 --mode Roman --log "$dir/log" "$@" 2>"$dir/err" &
  pid=$!
  # The ad service logs its start in the first frames: the run is then under way.
  for _ in $(seq 100); do grep -q "Ads initialised" "$dir/log" 2>/dev/null && break; sleep 0.05; done
  sleep 0.2
  kill -0 "$pid" 2>/dev/null || fail "$what ended before the signal"
  local t0; t0=$(now_ms)
  kill -"$sig" "$pid"
  # At most three seconds here, so a run that ignores the signal fails the test rather than hanging it.
  for _ in $(seq 30); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  if kill -0 "$pid" 2>/dev/null; then kill -KILL "$pid"; wait "$pid" 2>/dev/null; pid=; fail "$what ignored SIG$sig"; fi
  wait "$pid"
  local status=$? took=$(( $(now_ms) - t0 ))
  pid=
  [ "$status" -eq "$want" ] || fail "$what exited $status on SIG$sig, not $want"
  [ "$took" -lt 1000 ] || fail "$what took $took ms to stop on SIG$sig"
  grep -q "FirstRoman	0" "$dir/data/preferences.txt" 2>/dev/null || fail "$what did not save on SIG$sig"
  echo "$what: SIG$sig -> $status in $took ms"
}

stop TERM 143 "a script's wait 100000" --script "$dir/long.txt"
stop INT 130 "a script's wait 100000" --script "$dir/long.txt"
stop TERM 143 "a headless run of many frames" --frames 100000000
stop INT 130 "a headless run of many frames" --frames 100000000
