#!/usr/bin/env bash
# A player's first run, through the menus only: main menu, game selection, Infinite, whose
# instructions open by themselves; close them, play the one free try, leave the game from the
# pause menu, and the mode menu offers an advertisement; watching it to its end gives 3 tries.
# Usage: menus_fresh_install.sh QUORREL_BINARY SOURCE_DIR
source "$(dirname "$0")/lib.sh" "$@"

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
check_json "$dir/play.json" '.scene.index == 3' "play did not open the play scene"
check_json "$dir/back.json" '.stores.MyUtility.InfiniteFreeGames == 0' "the one free try was not used"
check_json "$dir/after.json" '.scene.index == 2' "the reward did not come back to the mode menu"
check_json "$dir/after.json" '.stores.MyUtility.InfiniteFreeGames == 3' "watching the advertisement did not give 3 tries"
check_json "$dir/after.json" '.stores.MyUtility.RomanFreeGames == 1' "another game's tries changed"
check_json "$dir/prefs.json" '.FirstInfinite == 0' "the first visit was not remembered"
check_json "$dir/prefs.json" '.InfiniteFGCK == 3' "the new tries were not stored"
echo "fresh install: menus, instructions, one free try, an advertisement for three more"
