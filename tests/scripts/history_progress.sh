#!/usr/bin/env bash
# The games' history through the real executable: three games of Normal, each faster than the one
# before, then the highscores screen's PROGRESS button opens the progress screen, which shows all
# three, the best and the comparison; `history FILE` lists the three games; a game left by Exit
# is not recorded; --export-history writes the CSV and exits 2 when its file cannot be written;
# Clear history keeps the records. SCREENSHOT=FILE also keeps a picture of the progress screen.
# Usage: history_progress.sh QUORREL_BINARY SOURCE_DIR
source "$(dirname "$0")/lib.sh" "$@"

game() { # game SECONDS_BETWEEN_TAPS: a whole game of Normal from the countdown to the result screen
  echo "wait 5"
  for i in $(seq 1 50); do printf 'tap Board>text=%02d\nwait %s\n' "$i" "$1"; done
  echo "wait 7"
}

{
  game 0.3
  echo 'tap PlayAgainButton'
  echo 'wait 2'
  game 0.25
  echo 'tap PlayAgainButton'
  echo 'wait 2'
  game 0.2
  echo 'tap ModeMenuButton'
  echo 'wait 3'
  echo 'tap InstructionsClose'            # the mode menu's first visit opens them by itself
  echo 'wait 2'
  echo 'tap HighscoreButton'
  echo 'wait 2'
  echo 'tap ProgressButton'
  echo 'wait 2'
  echo 'expect PlayedText text == "3 games played, 3 completed"'
  echo 'expect NormalTab color.r > 0.1'
  echo 'expect ChartCaption text == "LAST 3 RESULTS"'
  echo 'expect ComparisonText text contains "faster than your game before"'
  echo 'expect BestDate text contains "on "'
  echo 'expect Plot>Bar3 active == true'
  echo 'expect Plot>RecordMark active == true'
  echo "dump $dir/progress.json"
  echo "history $dir/history.json"
  [ -n "${SCREENSHOT:-}" ] && echo "screenshot $SCREENSHOT"
  echo 'tap BackButton'
  echo 'wait 2'
  echo "dump $dir/back.json"
} > "$dir/three.txt"
"$bin" --headless --script "$dir/three.txt" --ads fail --seed 3 --data-dir "$dir/data" --scene 3 --mode Normal 2>"$dir/err"
status=$?
[ "$status" -eq 0 ] || fail "the three games' script exited $status"
check_json "$dir/progress.json" '.scene.index == 6' "PROGRESS did not open the progress scene"
check_json "$dir/back.json" '.scene.index == 5' "Back on the progress screen did not return to the highscores"
python3 - "$dir/history.json" "$dir/progress.json" <<'PY' || fail "the history or the progress screen is wrong"
import json, sys
rows = json.load(open(sys.argv[1]))
assert len(rows) == 3, rows
assert [r["game"] for r in rows] == ["Normal"] * 3
assert all(r["ended_properly"] and r["tile_reached"] == 50 and len(r["tap_times"]) == 50 for r in rows)
scores = [r["score"] for r in rows]
assert scores[0] > scores[1] > scores[2], scores
objects = {o["name"]: o for o in json.load(open(sys.argv[2]))["objects"]}
best = "%.3f s" % scores[2]
assert objects["BestText"]["text"] == best, (objects["BestText"]["text"], best)
assert objects["ListResult"]["text"].split("\n")[0] == best
assert objects["ListNote"]["text"].split("\n")[0] == "BEST"
assert len(objects["ListWhen"]["text"].split("\n")) == 3
diff = (scores[2] - scores[1])
assert objects["ComparisonText"]["text"] == "Last game: %.2f s faster than your game before" % -diff, objects["ComparisonText"]["text"]
PY

# Games left through the pause menu's restart and exit are not recorded; one lost on wrong taps is.
{
  echo "wait 5"
  echo "tap PauseButtonObject"
  echo "wait 1"
  echo "tap RestartButton"
  echo "wait 8"                           # the new play scene and its countdown
  echo "tap PauseButtonObject"
  echo "wait 1"
  echo "tap ExitButton"
  echo "wait 2"
  echo "tap PlayButtonObject"
  echo "wait 6"
  printf 'tap Board>text=%02d\nwait 0.3\n' 1 2
  for i in 1 2 3 4; do echo "tap Board>text=25"; echo "wait 0.3"; done
  echo "wait 7"
  echo "history $dir/after.json"
} > "$dir/exit.txt"
"$bin" --headless --script "$dir/exit.txt" --ads fail --seed 3 --data-dir "$dir/data" --scene 3 --mode Normal 2>"$dir/err"
status=$?
[ "$status" -eq 0 ] || fail "the exit script exited $status"
python3 - "$dir/after.json" <<'PY' || fail "Exit was recorded, or the lost game was not"
import json, sys
rows = json.load(open(sys.argv[1]))
assert len(rows) == 4, len(rows)
lost = rows[3]
assert not lost["ended_properly"] and lost["wrong_taps"] == 4 and lost["tile_reached"] == 2, lost
PY

# Infinite ended by its per-tap clock is recorded (and counts, as its game over always does).
printf 'wait 5\ntap Board>text=01\nwait 14\nhistory %s\n' "$dir/infinite.json" > "$dir/infinite.txt"
"$bin" --headless --script "$dir/infinite.txt" --ads fail --seed 3 --data-dir "$dir/data" --scene 3 --mode Infinite 2>"$dir/err"
status=$?
[ "$status" -eq 0 ] || fail "the Infinite script exited $status"
python3 - "$dir/infinite.json" <<'PY' || fail "the Infinite game ended by its clock was not recorded"
import json, sys
rows = json.load(open(sys.argv[1]))
assert len(rows) == 5 and rows[4]["game"] == "Infinite" and rows[4]["ended_properly"] and rows[4]["score"] == 1, rows[4:]
PY

# The export: a header and one row per game; a file that cannot be written is a one-line error.
"$bin" --export-history "$dir/games.csv" --data-dir "$dir/data" 2>"$dir/err" || fail "the export failed"
[ "$(wc -l < "$dir/games.csv")" -eq 6 ] || fail "the export does not hold a header and five games"
head -1 "$dir/games.csv" | grep -q '^id,game,started_at,ended_at,ended_properly,score' || fail "the export's header"
grep -q $'\r$' "$dir/games.csv" || fail "the export's lines do not end in CRLF"
"$bin" --export-history "$dir/no/such/folder/games.csv" --data-dir "$dir/data" 2>"$dir/err"
status=$?
[ "$status" -eq 2 ] || fail "an unwritable export file exited $status, not 2"
[ "$(wc -l < "$dir/err")" -eq 1 ] || fail "an unwritable export file said more than one line"

# Clear history, confirmed: the history is empty, the records stay.
cat > "$dir/clear.txt" <<EOF2
wait 1
tap ClearButton
wait 0.5
expect ConfirmPanel active == true
tap CancelClear
expect ConfirmPanel active == false
expect PlayedText text == "4 games played, 3 completed"
tap ClearButton
wait 0.5
tap ConfirmClear
wait 0.5
expect ConfirmPanel active == false
expect EmptyState active == true
history $dir/cleared.json
prefs $dir/prefs.json
EOF2
"$bin" --headless --script "$dir/clear.txt" --ads fail --seed 3 --data-dir "$dir/data" --scene 6 --mode Normal 2>"$dir/err"
status=$?
[ "$status" -eq 0 ] || fail "the clear script exited $status"
[ "$(tr -d ' \n' < "$dir/cleared.json")" = "[]" ] || fail "Clear history left games behind"
check_json "$dir/prefs.json" 'has("Normal")' "Clear history removed the Normal record"
echo "ok"
