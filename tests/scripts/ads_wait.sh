#!/usr/bin/env bash
# The mode menu's wait for a rewarded advertisement through the real executable, on the Mirror
# mode menu with no free try left, no advertisement ready and a connection that the probe (a
# loopback server of this script) reports:
# - an advertisement that loads during the wait is shown, and watched to its end it grants three
#   tries and the reloaded screen shows them;
# - opening the instructions during the wait ends it with its pulse, and the play button takes
#   the next tap.
# Usage: ads_wait.sh QUORREL_BINARY SOURCE_DIR
source "$(dirname "$0")/lib.sh" "$@"
server=""
on_exit '[ -n "$server" ] && kill "$server" 2>/dev/null'

command -v python3 >/dev/null || fail "python3 is needed for the loopback probe server"
# Answers every request with 204 on a free loopback port, which it writes to a file.
python3 -c '
import http.server, sys
class Answer(http.server.BaseHTTPRequestHandler):
    def do_GET(self):
        self.send_response(204)
        self.end_headers()
    def log_message(self, *args):
        pass
s = http.server.HTTPServer(("127.0.0.1", 0), Answer)
with open(sys.argv[1] + ".tmp", "w") as f:
    f.write(str(s.server_address[1]))
__import__("os").rename(sys.argv[1] + ".tmp", sys.argv[1])
s.serve_forever()
' "$dir/port" &
server=$!
for _ in $(seq 1 100); do [ -s "$dir/port" ] && break; sleep 0.05; done
[ -s "$dir/port" ] || fail "the probe server did not start"
probe="http://127.0.0.1:$(cat "$dir/port")/"

run() { # run NAME; runs $dir/NAME.txt at the Mirror mode menu with no Mirror try left
  rm -rf "$dir/data-$1"
  mkdir -p "$dir/data-$1"
  # Instructions seen, no interstitial due, no Mirror try left.
  printf 'quorrel-preferences 1\ni\tFirstMirror\t0\ni\tInterstetialCountString\t10\ni\tMirrorFGCK\t0\nend\t3\n' \
    > "$dir/data-$1/preferences.txt"
  "$bin" --headless --script "$dir/$1.txt" --scene 2 --mode Mirror --seed 3 --data-dir "$dir/data-$1" \
    --probe-url "$probe" --ads-latency 1 2>"$dir/err"
  status=$?
}

# No fill at first, so nothing is ready when the player taps; the network fills again as the
# wait begins, and the first advertisement to load is shown while the wait's later requests
# are still on their way.
cat > "$dir/reward.txt" <<SCRIPT
ads rewarded fail
wait 2
dump $dir/reward-start.json
ads rewarded fill
tap PlayButtonObject
frames 1
expect PlayButtonObject text == "LOADING YOUR AD\n<size=40%>THIS MAY TAKE UPTO 30 <lowercase>s"
wait 1.5
expect PlayButtonObject text == "WATCH AD\n<size=40%>You Get 3 FREE TRIES"
dump $dir/reward-shown.json
ad-watch
expect PlayButtonObject text == "PLAY\n<size=40%>You Have 3 FREE TRIES"
dump $dir/reward-after.json
prefs $dir/reward-prefs.json
SCRIPT
run reward
[ "$status" -eq 0 ] || fail "reward scenario exited $status"
check_json "$dir/reward-start.json" '.stores.MyUtility.NetConnection == true' "the probe did not report a connection"
check_json "$dir/reward-start.json" '.stores.MyUtility.RewardedAdLoaded == false' "an advertisement was ready before the tap"
check_json "$dir/reward-shown.json" '.platform.advert.kind == "rewarded"' "no rewarded advertisement on screen"
check_json "$dir/reward-after.json" '.platform.advert == null' "the advertisement is still on screen"
check_json "$dir/reward-after.json" '.stores.MyUtility.MirrorFreeGames == 3' "the watched advertisement did not grant three tries"
check_json "$dir/reward-prefs.json" '.MirrorFGCK == 3' "the new count is not stored"

# The wait stopped by the instructions: no pulse afterwards, and the next tap starts a new wait
# (its cue is the third right-tap cue: play, instructions, play).
cat > "$dir/pulse.txt" <<SCRIPT
ads rewarded fail
wait 2
tap PlayButtonObject
wait 1
tap InstructionsButton
wait 0.5
expect PlayButtonObject scale.x == 1
wait 0.8
expect PlayButtonObject scale.x == 1
wait 1
tap InstructionsClose
wait 2
expect PlayButtonObject scale.x == 1
tap PlayButtonObject
wait 0.5
expect PlayButtonObject scale.x > 1.001
dump $dir/pulse.json
SCRIPT
run pulse
[ "$status" -eq 0 ] || fail "pulse scenario exited $status"
check_json "$dir/pulse.json" '[.platform.sounds[] | select(.clip == "RightClickSFX")] | length == 3' "the play button did not take the tap"
echo "ok"
