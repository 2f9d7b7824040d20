#!/usr/bin/env bash
# The main menu through the real executable: Exit ends the process cleanly 0.75 s after the tap
# (a script sees the request in its dump, and the game's time stands still from then on), and
# --scene N starts from what a player's start leaves behind: the main menu runs one frame first.
# Usage: menus_cli.sh QUORREL_BINARY SOURCE_DIR
source "$(dirname "$0")/lib.sh" "$@"

printf 'wait 0.6\ntap Exit\nwait 0.7\ndump %s/before.json\nwait 0.1\ndump %s/after.json\nwait 5\ndump %s/later.json\n' \
    "$dir" "$dir" "$dir" > "$dir/quit.txt"
"$bin" --headless --script "$dir/quit.txt" --data-dir "$dir/data" 2>"$dir/err"
status=$?
[ "$status" -eq 0 ] || fail "a quit from the menu exited $status"
check_json "$dir/before.json" '.platform.quit == false' "the app quit before 0.75 s"
check_json "$dir/after.json" '.platform.quit == true' "the app had not quit 0.8 s after the tap"
t_after=$(json_value "$dir/after.json" '.time')
t_later=$(json_value "$dir/later.json" '.time')
[ "$t_after" = "$t_later" ] || fail "the game ran on after quitting ($t_after, then $t_later)"
check_json "$dir/after.json" 'any(.platform.sounds[]; .clip == "WrongClickSFX")' "exit played no cue"

# --scene 2: the mode menu, with the switches, the free tries and the ad service of a start.
printf 'frames 1\ndump %s/scene.json\n' "$dir" > "$dir/scene.txt"
"$bin" --headless --script "$dir/scene.txt" --data-dir "$dir/fresh" --scene 2 --mode Mirror 2>"$dir/err"
status=$?
[ "$status" -eq 0 ] || fail "--scene 2 exited $status"
check_json "$dir/scene.json" '.scene.index == 2' "--scene 2 is not at scene 2"
check_json "$dir/scene.json" 'any(.objects[]; .path == "AdManager")' "--scene 2 has no ad service"
check_json "$dir/scene.json" '.stores.MyUtility.Sound == true' "--scene 2 did not load the switches"
check_json "$dir/scene.json" '.stores.MyUtility.MirrorFreeGames == 1' "--scene 2 did not load the free tries"
check_json "$dir/scene.json" 'any(.objects[]; .text == "MIRROR FIFTY")' "--mode Mirror did not reach the mode menu"

# Without a script, a headless run also ends on the quit request: here, none comes.
"$bin" --headless --frames 30 --data-dir "$dir/data" 2>"$dir/err"
status=$?
[ "$status" -eq 0 ] || fail "a plain headless run exited $status"
echo "menus: exit quits cleanly after 0.75 s; --scene N starts from a player's start"
