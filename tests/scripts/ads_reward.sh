#!/usr/bin/env bash
# A rewarded advertisement through the real executable: on the Mirror mode menu with no free try
# left, a tap on the play button puts the advertisement on screen; watched to its end it grants
# three tries and the reloaded screen shows them; closed early it grants nothing.
# Usage: ads_reward.sh QUORREL_BINARY SOURCE_DIR
source "$(dirname "$0")/lib.sh" "$@"

run() { # run NAME; runs $dir/NAME.txt at the Mirror mode menu on a data folder with no Mirror try left
  rm -rf "$dir/data-$1"
  mkdir -p "$dir/data-$1"
  # Instructions seen, no interstitial due, no Mirror try left.
  printf 'quorrel-preferences 1\ni\tFirstMirror\t0\ni\tInterstetialCountString\t10\ni\tMirrorFGCK\t0\nend\t3\n' \
    > "$dir/data-$1/preferences.txt"
  # The probe goes to a closed port of this machine: no traffic leaves it, and it says "no connection".
  "$bin" --headless --script "$dir/$1.txt" --scene 2 --mode Mirror --seed 3 --data-dir "$dir/data-$1" \
    --probe-url http://127.0.0.1:1/ --ads-latency 1 2>"$dir/err"
  status=$?
}

cat > "$dir/watch.txt" <<SCRIPT
wait 2
tap PlayButtonObject
expect AdCountdown text == "REWARD IN 5"
dump $dir/watch-shown.json
wait 1
expect AdCountdown text == "REWARD IN 4"
ad-watch
expect PlayButtonObject text == "PLAY\n<size=40%>You Have 3 FREE TRIES"
dump $dir/watch-after.json
prefs $dir/watch-prefs.json
SCRIPT
run watch
[ "$status" -eq 0 ] || fail "watch scenario exited $status"
check_json "$dir/watch-shown.json" '.platform.advert.kind == "rewarded"' "no rewarded advertisement on screen"
check_json "$dir/watch-shown.json" '.stores.MyUtility.MirrorFreeGames == 0' "tries granted before the advertisement ended"
check_json "$dir/watch-shown.json" 'any(.platform.ads.calls[]; .call == "show")' "the dump lists no show call"
check_json "$dir/watch-after.json" '.platform.advert == null' "the advertisement is still on screen"
check_json "$dir/watch-after.json" '.stores.MyUtility.MirrorFreeGames == 3' "the reward did not grant three tries"
check_json "$dir/watch-after.json" '.stores.MyUtility.RomanFreeGames == 1' "another game's tries changed"
check_json "$dir/watch-prefs.json" '.MirrorFGCK == 3' "the new count is not stored"

cat > "$dir/close.txt" <<SCRIPT
ads rewarded fill
wait 2
tap PlayButtonObject
wait 2
tap AdCloseButton
wait 0.5
dump $dir/close-after.json
SCRIPT
run close
[ "$status" -eq 0 ] || fail "close scenario exited $status"
check_json "$dir/close-after.json" '.platform.advert == null' "the close button left the advertisement on screen"
check_json "$dir/close-after.json" '.stores.MyUtility.MirrorFreeGames == 0' "an early close granted tries"

# Without fill there is nothing to show: the tap leaves the screen as it was.
cat > "$dir/nofill.txt" <<SCRIPT
ads rewarded fail
wait 2
tap PlayButtonObject
dump $dir/nofill.json
SCRIPT
run nofill
[ "$status" -eq 0 ] || fail "no-fill scenario exited $status"
check_json "$dir/nofill.json" '.platform.advert == null' "an advertisement showed without fill"
check_json "$dir/nofill.json" '.platform.ads.settings.rewarded == "fail"' "the dump does not show the fill setting"
echo "ok"
