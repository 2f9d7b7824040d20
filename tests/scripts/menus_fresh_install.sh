#!/usr/bin/env bash
# A player's first run, through the menus only: main menu, game selection, Infinite, whose
# instructions open by themselves; close them, play the one free try, leave the game from the
# pause menu, and the mode menu offers an advertisement; watching it to its end gives 3 tries.
# Usage: menus_fresh_install.sh QUORREL_BINARY SOURCE_DIR
set -u
bin=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*"; [ -f "$dir/err" ] && cat "$dir/err"; exit 1; }

cat > "$dir/flow.txt" <<SCRIPT
wait 0.6
expect Play text == "PLAY"
tap Play
wait 2.2
expect safeAreaPanel position.x == 540
tap Infinite
wait 1.2
# Entering a mode menu is a point where an interstitial may show; a fresh install's counter is 0.
ad-close
wait 1.8
expect ModeTitle text == "INFINITE SECOND"
expect InstructionsPanel scale.x == 1
expect Instructions text contains "You get 0 wrong clicks, 1st wrong click ends the game."
tap InstructionsClose
wait 1.7
expect PlayButtonObject text == "PLAY\n<size=40%>You Have 1 FREE TRIES"
tap PlayButtonObject
wait 1
dump $dir/play.json
wait 6
tap PauseButtonObject
wait 1.5
tap ExitButton
wait 2.5
dump $dir/back.json
expect PlayButtonObject text == "WATCH AD\n<size=40%>You Get 3 FREE TRIES"
expect PlayButtonObject color.g == 0.392
tap PlayButtonObject
wait 0.5
ad-watch
wait 1
expect PlayButtonObject text == "PLAY\n<size=40%>You Have 3 FREE TRIES"
dump $dir/after.json
prefs $dir/prefs.json
SCRIPT

"$bin" --headless --script "$dir/flow.txt" --data-dir "$dir/data" 2>"$dir/err"
status=$?
[ "$status" -eq 0 ] || fail "the scenario exited $status"
grep -q '"index": 3' "$dir/play.json" || fail "play did not open the play scene"
grep -q '"InfiniteFreeGames": 0' "$dir/back.json" || fail "the one free try was not used"
grep -q '"index": 2' "$dir/after.json" || fail "the reward did not come back to the mode menu"
grep -q '"InfiniteFreeGames": 3' "$dir/after.json" || fail "watching the advertisement did not give 3 tries"
grep -q '"RomanFreeGames": 1' "$dir/after.json" || fail "another game's tries changed"
grep -q '"FirstInfinite": 0' "$dir/prefs.json" || fail "the first visit was not remembered"
grep -q '"InfiniteFGCK": 3' "$dir/prefs.json" || fail "the new tries were not stored"
echo "fresh install: menus, instructions, one free try, an advertisement for three more"
