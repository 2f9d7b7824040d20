#!/usr/bin/env bash
# A rewarded advertisement through the real executable: on the Mirror mode menu with no free try
# left, a tap on the play button puts the advertisement on screen; watched to its end it grants
# three tries and the reloaded screen shows them; closed early it grants nothing.
# Usage: ads_reward.sh QUORREL_BINARY SOURCE_DIR
set -u
bin=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*"; [ -f "$dir/err" ] && cat "$dir/err"; exit 1; }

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
grep -q '"kind": "rewarded"' "$dir/watch-shown.json" || fail "no rewarded advertisement on screen"
grep -q '"MirrorFreeGames": 0,' "$dir/watch-shown.json" || fail "tries granted before the advertisement ended"
grep -q '"call": "show"' "$dir/watch-shown.json" || fail "the dump lists no show call"
grep -q '"advert": null' "$dir/watch-after.json" || fail "the advertisement is still on screen"
grep -q '"MirrorFreeGames": 3,' "$dir/watch-after.json" || fail "the reward did not grant three tries"
grep -q '"RomanFreeGames": 1,' "$dir/watch-after.json" || fail "another game's tries changed"
grep -q '"MirrorFGCK": 3' "$dir/watch-prefs.json" || fail "the new count is not stored"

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
grep -q '"advert": null' "$dir/close-after.json" || fail "the close button left the advertisement on screen"
grep -q '"MirrorFreeGames": 0,' "$dir/close-after.json" || fail "an early close granted tries"

# Without fill there is nothing to show: the tap leaves the screen as it was.
cat > "$dir/nofill.txt" <<SCRIPT
ads rewarded fail
wait 2
tap PlayButtonObject
dump $dir/nofill.json
SCRIPT
run nofill
[ "$status" -eq 0 ] || fail "no-fill scenario exited $status"
grep -q '"advert": null' "$dir/nofill.json" || fail "an advertisement showed without fill"
grep -q '"rewarded": "fail"' "$dir/nofill.json" || fail "the dump does not show the fill setting"
echo "ok"
