#!/usr/bin/env bash
# A halted game through the real executable: taps on tiles still on screen while the countdown
# panel folds away and while the board grows back after a continue are not judged; a game whose
# play begins, or resumes after a continue, while the app is in the background is found paused
# with its menu open, and an Infinite game left so does not run out.
# Usage: play_halted.sh QUORREL_BINARY SOURCE_DIR
source "$(dirname "$0")/lib.sh" "$@"

run() { # run NAME MODE; runs $dir/NAME.txt in the play scene on a fresh data folder; sets $status
  rm -rf "$dir/data-$1"
  "$bin" --headless --script "$dir/$1.txt" --scene 3 --mode "$2" --seed 11 --data-dir "$dir/data-$1" 2>"$dir/err"
  status=$?
}

# The top left tile lies outside the countdown panel while it folds (about 4.0 to 4.25 s) and
# is on screen while the board grows back (0.5 to 1.0 s after Continue); whatever it shows, a
# judged tap on it would change the target or the wrong-tap counter.
corner="tapxy 135 1385"
cat > "$dir/taps.txt" <<SCRIPT
frames 1
wait 4.1
expect CountDownPanel scale.x < 0.9
expect CountDownPanel scale.x > 0
$corner
expect NextTile text == 1
expect WrongClicksText text == 3
wait 1
expect PauseMenu active == false
tap Board>text=01
expect NextTile text == 2
tap PauseButtonObject
wait 1
tap ContinueButton
wait 0.75
expect HideNumberPanel scale.x < 0.9
expect HideNumberPanel scale.x > 0.3
$corner
expect NextTile text == 2
expect WrongClicksText text == 3
wait 0.5
tap Board>text=02
expect NextTile text == 3
dump $dir/taps.json
SCRIPT
run taps Normal
[ "$status" -eq 0 ] || fail "taps scenario exited $status"
check_json "$dir/taps.json" '.stores.GameManager.elapsedTimeList | length == 2' "not exactly two right taps were timed"
check_json "$dir/taps.json" '[.platform.sounds[] | select(.clip == "WrongClickSFX")] | length == 1' "a halted tap was heard (only the pause should be)"
check_json "$dir/taps.json" '[.platform.sounds[] | select(.clip == "RightClickSFX")] | length == 3' "a halted tap was heard as right"

# Away during the countdown; play begins and must pause at once. Then back, Continue, and away
# again before the board has grown back.
cat > "$dir/away.txt" <<SCRIPT
wait 1
app-pause
expect PauseMenu active == false
wait 30
expect PauseMenu active == true
expect TimeText text == "<u>10.00</u>\n10.00"
dump $dir/away-begin.json
app-resume
tap ContinueButton
wait 0.5
app-pause
wait 30
expect PauseMenu active == true
expect TimeText text == "<u>10.00</u>\n10.00"
dump $dir/away-resume.json
SCRIPT
run away Infinite
[ "$status" -eq 0 ] || fail "away scenario exited $status"
for f in away-begin away-resume; do
  check_json "$dir/$f.json" '.scene.index == 3' "$f: the game left the play scene"
  check_json "$dir/$f.json" '.stores.Modes.Staus == "Playing"' "$f: the game ran out unattended"
  check_json "$dir/$f.json" '.stores.GameManager.Pause == true' "$f: the game is not paused"
done
echo "ok"
