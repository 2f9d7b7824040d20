#!/usr/bin/env bash
# The scenario runner through the real executable: a script runs headless on the game's scenes,
# the same script and seed give the same dump, a failed expectation exits 1 naming its line, and
# a malformed script exits 2 with a one-line message and runs nothing.
# Usage: scenario_cli.sh QUORREL_BINARY SOURCE_DIR
source "$(dirname "$0")/lib.sh" "$@"

run() { # run SCRIPT_TEXT [options...]; sets $status
  local script=$1; shift
  printf '%b' "$script" > "$dir/script.txt"
  "$bin" --headless --script "$dir/script.txt" "$@" 2>"$dir/err"
  status=$?
}

# A passing script: a dump and the preferences, from the player's start.
for out in a b; do
  rm -rf "$dir/data"
  run "# set the clock going\n\nwait 0.5\nframes 3   # three more\ndump \"$dir/$out.json\"\nprefs $dir/p.json\n" \
      --data-dir "$dir/data" --seed 5 --offline # the ad service's probe then fails the same way each run
  [ "$status" -eq 0 ] || fail "passing script exited $status"
done
check_json "$dir/a.json" '.scene.index == 0' "the dump does not name scene 0"
check_json "$dir/a.json" '.frame == 33' "wait 0.5 and frames 3 are not 33 frames"
check_json "$dir/a.json" '.time == 0.55' "33 frames are not 0.55 s"
check_json "$dir/a.json" '.stores | type == "object"' "the dump has no stores"
check_json "$dir/a.json" '.platform.quit == false' "the dump has no platform section"
cmp -s "$dir/a.json" "$dir/b.json" || fail "the same script and seed gave different dumps"
[ -f "$dir/p.json" ] || fail "prefs wrote nothing"

# --scene starts the script at another scene.
run "dump $dir/play.json\n" --data-dir "$dir/data" --scene 3
[ "$status" -eq 0 ] || fail "--scene 3 exited $status"
check_json "$dir/play.json" '.scene.index == 3' "the dump does not name scene 3"
check_json "$dir/play.json" '.scene.name == "Play"' "the dump does not name the Play scene"

# A failed expectation: status 1, its line named, the script carried on to the end.
run "wait 0.1\nexpect NoSuchObject active == true\ndump $dir/c.json\n" --data-dir "$dir/data"
[ "$status" -eq 1 ] || fail "failed expectation exited $status"
grep -q "script.txt:2: expected NoSuchObject active == true" "$dir/err" || fail "the failed line is not named"
[ -f "$dir/c.json" ] || fail "the script stopped at the failed expectation"

# A malformed script: status 2, one line naming line 3, nothing run, the platform untouched.
run "dump $dir/m.json\n# fine so far\nwait for-ever\n" --data-dir "$dir/fresh"
[ "$status" -eq 2 ] || fail "malformed script exited $status"
[ "$(wc -l < "$dir/err")" -eq 1 ] || fail "more than one line for a malformed script"
grep -q "script.txt:3: wait:" "$dir/err" || fail "the malformed line is not named"
[ ! -e "$dir/m.json" ] || fail "a malformed script ran its first line"
[ ! -e "$dir/fresh" ] || fail "a malformed script touched the data folder"

# A screenshot: the whole virtual screen as an 8-bit RGB PNG.
run "wait 0.2\nscreenshot $dir/s.png\n" --data-dir "$dir/data"
[ "$status" -eq 0 ] || fail "screenshot script exited $status"
[ "$(od -An -tx1 -N4 "$dir/s.png" | tr -d ' \n')" = "89504e47" ] || fail "the screenshot is no PNG"
[ "$(od -An -tx1 -j16 -N10 "$dir/s.png" | tr -d ' \n')" = "00000438000009240802" ] || fail "the screenshot is not 1080 x 2340 RGB"

echo "scenario runner: exit statuses 0, 1 and 2 as documented; dumps repeat; screenshots"
