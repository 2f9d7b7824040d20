#!/usr/bin/env bash
# A game's end is kept in one moment: kills the game at random moments around the end of a game
# of Timed (three tiles, the minute runs out, the end animation, the result screen) and checks
# after every kill, once the game has started again and shown its highscores, that the history's
# row of the game and the record of 3 tiles are both kept or neither.
# Usage: record_kill.sh QUORREL_BINARY SOURCE_DIR [KILLS]
source "$(dirname "$0")/lib.sh" "$@"
kills=${3:-${QUORREL_KILLS:-20}}
printf 'wait 4.5\ntap Board>text=01\ntap Board>text=02\ntap Board>text=03\nwait 66\nwait 10\n' > "$dir/game.txt"
run() { exec "$bin" --headless --scene 3 --mode Timed --seed 5 --offline --data-dir "$1" --script "$dir/game.txt" > "$dir/err" 2>&1; }

# A whole run, unkilled, tells how long one takes on this machine; the game ends at about four
# fifths of it (64 of its 80 seconds of game time), so the kills land in its last half.
start=$(date +%s%N)
(run "$dir/whole") || fail "a whole run failed"
whole_ms=$(( ($(date +%s%N) - start) / 1000000 ))
[ "$(grep -c '^i	Timed	3$' "$dir/whole/preferences.txt")" = 1 ] || fail "a whole run kept no record"

kept=0 neither=0
for ((i = 1; i <= kills; i++)); do
  data="$dir/data-$i"
  run "$data" & # exec: the pid is the game's own
  pid=$!
  sleep "$(awk -v w="$whole_ms" -v r="$RANDOM" 'BEGIN { printf "%.3f", w * (0.5 + 0.6 * r / 32768) / 1000 }')"
  kill -9 "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  # The next start: the highscores screen reads the records.
  "$bin" --headless --scene 5 --frames 10 --offline --data-dir "$data" > "$dir/err" 2>&1 || fail "kill $i: the next start failed"
  "$bin" --data-dir "$data" --export-history "$dir/history-$i.csv" > "$dir/err" 2>&1 || fail "kill $i: no export"
  rows=$(( $(wc -l < "$dir/history-$i.csv") - 1 ))
  record=0
  [ -f "$data/preferences.txt" ] && record=$(grep -c '^i	Timed	3$' "$data/preferences.txt")
  if [ "$rows" = 1 ] && [ "$record" = 1 ]; then
    kept=$((kept + 1))
  elif [ "$rows" = 0 ] && [ "$record" = 0 ]; then
    neither=$((neither + 1))
  else
    fail "kill $i: $rows game(s) in the history and $record record(s) of 3 tiles"
  fi
done
echo "survived $kills kills: $kept kept the game and its record, $neither neither"
