#!/usr/bin/env bash
# The result and highscores screens through the real executable, from the play scene on:
# a completed Normal game with a new record ends on the result screen with the burst; a Mirror
# game lost on wrong taps keeps its title mirrored; the highscores share hands a 1080 x 2340
# 24-bit RGB PNG and its text to the share sheet, a second share replaces the file, and a cache
# folder that cannot be written shares nothing and crashes nothing.
# Usage: results_flow.sh QUORREL_BINARY SOURCE_DIR
source "$(dirname "$0")/lib.sh" "$@"

run() { # run SCRIPT_FILE [options...]; sets $status
  local script=$1; shift
  "$bin" --headless --script "$script" --ads fail --seed 3 "$@" 2>"$dir/err"
  status=$?
}

# The PNG header: width, height, bit depth and colour type (2 is RGB without alpha).
png_header() {
  local bytes
  bytes=$(od -An -tu1 -j16 -N10 "$1" | tr -s ' \n' ' ')
  set -- $bytes
  echo "$(( ($1 << 24) + ($2 << 16) + ($3 << 8) + $4 )) $(( ($5 << 24) + ($6 << 16) + ($7 << 8) + $8 )) $9 ${10}"
}

# --- A completed game of Normal, the first one: a new record.
{
  echo "wait 5"
  for i in $(seq 1 50); do printf 'tap Board>text=%02d\nwait 0.2\n' "$i"; done
  echo "wait 7"                           # the end of the game, then the result screen
  echo "dump $dir/record.json"
  echo "expect ParticleBurst active == true"
  echo "expect BestScoreCaption text == \"HIGH SCORE\""
  echo "expect TimeScoreCaption activeInHierarchy == false"
  echo "expect TileScoreCaption activeInHierarchy == false"
  echo "expect ModeTitle text == \"NORMAL FIFTY RESULT\""
  echo "expect ModeTitle scale.x == 1"
} > "$dir/normal.txt"
run "$dir/normal.txt" --data-dir "$dir/data" --scene 3 --mode Normal
[ "$status" -eq 0 ] || fail "the Normal game's script exited $status"
check_json "$dir/record.json" '.scene.index == 4' "the completed game did not end on the result screen"
check_json "$dir/record.json" '.stores.MyUtility.NewHighscore == true' "the first completed game set no record"
# (The particles cue is not heard here: a run that starts at the play scene never loads the
# sound switch, which only the main menu does. The unit tests cover the cue.)

# --- A game of Mirror lost on its fourth wrong tap: the title stays mirrored after the grow-in.
{
  echo "wait 5"
  printf 'tap Board>text=%02d\nwait 0.3\n' 1 2 3
  for i in 1 2 3 4; do echo "tap Board>text=25"; echo "wait 0.3"; done
  echo "wait 7"
  echo "expect ModeTitle text == \"MIRROR FIFTY RESULT\""
  echo "expect ModeTitle scale.x == -1"
  echo "expect ModeTitle scale.y == 1"
  echo "expect WrongClickValue1 text == 4"
  echo "expect TileScoreCaption text == \"TILE REACHED\""
  echo "expect BestScoreCaption activeInHierarchy == false"
  echo "dump $dir/mirror.json"
} > "$dir/mirror.txt"
run "$dir/mirror.txt" --data-dir "$dir/data" --scene 3 --mode Mirror
[ "$status" -eq 0 ] || fail "the Mirror game's script exited $status"
check_json "$dir/mirror.json" '.scene.index == 4' "the lost Mirror game did not end on the result screen"

# --- The highscores share, twice: one PNG of the whole screen, replaced by the second share.
cat > "$dir/share.txt" <<EOF
wait 1
tap ShareButton
wait 0.5
dump $dir/share1.json
tap ShareButton
wait 0.5
dump $dir/share2.json
EOF
mkdir -p "$dir/cache"
XDG_CACHE_HOME="$dir/cache" run "$dir/share.txt" --data-dir "$dir/data" --scene 5
[ "$status" -eq 0 ] || fail "the share script exited $status"
png="$dir/cache/quorrel/shared img.png"
[ -f "$png" ] || fail "no screenshot file at $png"
read -r width height depth colour <<< "$(png_header "$png")"
[ "$width" = 1080 ] && [ "$height" = 2340 ] || fail "the screenshot is ${width}x${height}, not the whole screen"
[ "$depth" = 8 ] && [ "$colour" = 2 ] || fail "the screenshot is not 24-bit RGB (depth $depth, colour type $colour)"
text='Hey guys this is my records in QUORREL. I challenge you to beat them all. Common!!!. Get the game at https://'
check_json "$dir/share1.json" 'any(.platform.shares[]; .text | startswith($text))' "the highscores share text is not handed over" --arg text "$text"
check_json "$dir/share1.json" 'any(.platform.shares[]; .subject == "Quorrel")' "the share subject is not Quorrel"
check_json "$dir/share1.json" 'any(.platform.shares[]; .file == $png)' "the share does not hand over the screenshot file" --arg png "$png"
check_json "$dir/share2.json" '[.platform.shares[] | select(.subject == "Quorrel")] | length == 2' "the second press did not share again"
[ "$(ls -A "$dir/cache/quorrel" | wc -l)" -eq 1 ] || fail "the second share left more than one file: $(ls -A "$dir/cache/quorrel")"

# --- A cache folder that cannot be made: nothing is shared, the run goes on to its end.
echo "not a folder" > "$dir/blocker"
XDG_CACHE_HOME="$dir/blocker" run "$dir/share.txt" --data-dir "$dir/data" --scene 5 --log "$dir/log.txt"
[ "$status" -eq 0 ] || fail "an unwritable screenshot ended the run with $status"
check_json "$dir/share2.json" '.platform.shares == []' "a screenshot that could not be written was shared"
grep -q "nothing is shared" "$dir/log.txt" || fail "the failed screenshot is not logged"

echo "results: new record with burst, mirrored Mirror title, highscores share of a 1080x2340 RGB PNG"
