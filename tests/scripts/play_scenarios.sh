#!/usr/bin/env bash
# Whole games through the real executable: tapping 01 to 50 in order ends Normal in the result
# scene with the time stored as the record; Roman does the same on tiles that read I to L; a Timed
# game runs out after its minute and keeps the tiles reached; a game left by the pause menu's exit
# reaches the mode menu and keeps no record.
# Usage: play_scenarios.sh QUORREL_BINARY SOURCE_DIR
source "$(dirname "$0")/lib.sh" "$@"

run() { # run NAME MODE; runs $dir/NAME.txt on a fresh data folder; sets $status
  rm -rf "$dir/data-$1"
  "$bin" --headless --script "$dir/$1.txt" --scene 3 --mode "$2" --seed 11 --data-dir "$dir/data-$1" 2>"$dir/err"
  status=$?
}

roman() { # the numeral of 1..50
  local n=$1 out=""
  while ((n >= 50)); do out+="L"; ((n -= 50)); done
  while ((n >= 40)); do out+="XL"; ((n -= 40)); done
  while ((n >= 10)); do out+="X"; ((n -= 10)); done
  ((n == 9)) && { out+="IX"; n=0; }
  ((n >= 5)) && { out+="V"; ((n -= 5)); }
  ((n == 4)) && { out+="IV"; n=0; }
  while ((n >= 1)); do out+="I"; ((n -= 1)); done
  printf '%s' "$out"
}

# Plays a fifty-number game: the countdown, then each tile by what it shows, checking the target
# before each tap; then the end animation into the result scene.
fifty() { # fifty NAME WRITER
  {
    echo "frames 1"
    echo "expect TimeText text == 0.00"
    echo "expect CountDownPanel>CountdownLine text == 3"
    echo "wait 4.5"
    echo "expect CountDownPanel scale.x == 0"
    for n in $(seq 1 50); do
      echo "expect NextTile text == $n"
      echo "tap Board>text=$($2 "$n")"
    done
    echo "wait 0.3"
    echo "expect NextTile scale.x == 0"
    echo "dump $dir/$1-end.json"
    echo "wait 5"
    echo "dump $dir/$1-result.json"
    echo "prefs $dir/$1-prefs.json"
  } > "$dir/$1.txt"
}
digits() { printf '%02d' "$1"; }

check_result() { # check_result NAME KEY TILE
  check_json "$dir/$1-end.json" '.stores.Modes.Staus == "GameOver"' "$1: the game did not end at its last tap"
  check_json "$dir/$1-end.json" '.stores.GameManager.NextTileNum == 51' "$1: the play scene's controller is not in the dump"
  check_json "$dir/$1-result.json" '.scene.index == 4' "$1: the result scene did not open"
  check_json "$dir/$1-result.json" '.stores.MyUtility.EndedProperly == true' "$1: the game did not end properly"
  check_json "$dir/$1-result.json" '.stores.MyUtility.TileReached == ($tiles | tonumber)' "$1: TileReached is not $3" --arg tiles "$3"
  check_json "$dir/$1-result.json" '.stores.MyUtility.NewHighscore == true' "$1: no new record"
  check_json "$dir/$1-prefs.json" 'has($key)' "$1: the record is not stored under $2" --arg key "$2"
}

fifty normal digits
run normal Normal
[ "$status" -eq 0 ] || fail "normal scenario exited $status"
check_result normal Normal 50

fifty roman roman
run roman Roman
[ "$status" -eq 0 ] || fail "roman scenario exited $status"
check_result roman Roman 50

# Timed: twelve right taps, then the clock runs out; red at the end, "0.00", twelve tiles reached.
{
  echo "frames 1"
  echo "expect TimeText text == 60.00"
  echo "wait 4.5"
  for n in $(seq 1 12); do echo "tap Board>text=$(digits "$n")"; done
  echo "wait 58"
  echo "expect TimeText color.g == 0"
  echo "wait 3"
  echo "expect TimeText text == 0.00"
  echo "dump $dir/timed-end.json"
  echo "wait 5"
  echo "dump $dir/timed-result.json"
  echo "prefs $dir/timed-prefs.json"
} > "$dir/timed.txt"
run timed Timed
[ "$status" -eq 0 ] || fail "timed scenario exited $status"
check_json "$dir/timed-end.json" '.stores.Modes.Staus == "GameOver"' "timed: the clock did not end the game"
check_json "$dir/timed-result.json" '.scene.index == 4' "timed: the result scene did not open"
check_json "$dir/timed-result.json" '.stores.MyUtility.TileReached == 12' "timed: TileReached is not 12"
check_json "$dir/timed-prefs.json" '.Timed == 12' "timed: the record of 12 tiles is not stored"

# Exit from the pause menu: the mode menu opens and nothing is recorded.
{
  echo "wait 4.5"
  for n in 1 2 3; do echo "tap Board>text=$(digits "$n")"; done
  echo "tap PauseButtonObject"
  echo "wait 0.5"
  echo "expect PauseMenu active == true"
  echo "expect HideNumberPanel scale.x == 0"
  echo "tap ExitButton"
  echo "wait 2"
  echo "dump $dir/exit.json"
  echo "prefs $dir/exit-prefs.json"
} > "$dir/exit.txt"
run exit Normal
[ "$status" -eq 0 ] || fail "exit scenario exited $status"
check_json "$dir/exit.json" '.scene.index == 2' "exit: the mode menu did not open"
check_json "$dir/exit.json" '.stores.MyUtility.TileReached == 0' "exit: figures were handed on"
check_json "$dir/exit-prefs.json" 'has("Normal") | not' "exit: a record was stored"

echo "play scenarios passed"
