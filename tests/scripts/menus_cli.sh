#!/usr/bin/env bash
# The main menu through the real executable: Exit ends the process cleanly 0.75 s after the tap
# (a script sees the request in its dump, and the game's time stands still from then on), and
# --scene N starts from what a player's start leaves behind: the main menu runs one frame first.
# Usage: menus_cli.sh QUORREL_BINARY SOURCE_DIR
set -u
bin=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*"; [ -f "$dir/err" ] && cat "$dir/err"; exit 1; }

printf 'wait 0.6\ntap Exit\nwait 0.7\ndump %s/before.json\nwait 0.1\ndump %s/after.json\nwait 5\ndump %s/later.json\n' \
    "$dir" "$dir" "$dir" > "$dir/quit.txt"
"$bin" --headless --script "$dir/quit.txt" --data-dir "$dir/data" 2>"$dir/err"
status=$?
[ "$status" -eq 0 ] || fail "a quit from the menu exited $status"
grep -q '"quit": false' "$dir/before.json" || fail "the app quit before 0.75 s"
grep -q '"quit": true' "$dir/after.json" || fail "the app had not quit 0.8 s after the tap"
t_after=$(grep -o '"time": [0-9.]*' "$dir/after.json" | head -1)
t_later=$(grep -o '"time": [0-9.]*' "$dir/later.json" | head -1)
[ "$t_after" = "$t_later" ] || fail "the game ran on after quitting ($t_after, then $t_later)"
grep -q '"clip": "WrongClickSFX"' "$dir/after.json" || fail "exit played no cue"

# --scene 2: the mode menu, with the switches, the free tries and the ad service of a start.
printf 'frames 1\ndump %s/scene.json\n' "$dir" > "$dir/scene.txt"
"$bin" --headless --script "$dir/scene.txt" --data-dir "$dir/fresh" --scene 2 --mode Mirror 2>"$dir/err"
status=$?
[ "$status" -eq 0 ] || fail "--scene 2 exited $status"
grep -q '"index": 2' "$dir/scene.json" || fail "--scene 2 is not at scene 2"
grep -q '"path": "AdManager"' "$dir/scene.json" || fail "--scene 2 has no ad service"
grep -q '"Sound": true' "$dir/scene.json" || fail "--scene 2 did not load the switches"
grep -q '"MirrorFreeGames": 1' "$dir/scene.json" || fail "--scene 2 did not load the free tries"
grep -q '"text": "MIRROR FIFTY"' "$dir/scene.json" || fail "--mode Mirror did not reach the mode menu"

# Without a script, a headless run also ends on the quit request: here, none comes.
"$bin" --headless --frames 30 --data-dir "$dir/data" 2>"$dir/err"
status=$?
[ "$status" -eq 0 ] || fail "a plain headless run exited $status"
echo "menus: exit quits cleanly after 0.75 s; --scene N starts from a player's start"
