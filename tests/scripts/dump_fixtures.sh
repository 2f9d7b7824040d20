#!/usr/bin/env bash
# The dump's JSON stays byte for byte what scripts and tests rely on: the play, result and
# mode-menu scenes' dumps from tests/fixtures/dumps are compared with fresh ones (fixed seed, fresh
# data folder, network off, so a run depends on nothing but the game).
# A change that rightly alters a dump (a new object, a new stored field) regenerates the fixtures
# with: UPDATE_FIXTURES=1 bash tests/scripts/dump_fixtures.sh BINARY SOURCE_DIR
# and the diff it leaves in git shows exactly what changed.
# Usage: dump_fixtures.sh QUORREL_BINARY SOURCE_DIR
source "$(dirname "$0")/lib.sh" "$@"
fixtures=$src/tests/fixtures/dumps
failed=0

check() { # check NAME SCENE MODE
  (cd "$dir" && "$bin" --headless --script "$fixtures/$1.txt" --scene "$2" --mode "$3" --seed 5 --offline \
    --data-dir "$dir/data-$1" >"$dir/$1.out" 2>&1) || { echo "FAIL: $1: the script failed"; cat "$dir/$1.out"; failed=1; return; }
  if [ -n "${UPDATE_FIXTURES:-}" ]; then
    cp "$dir/$1.json" "$fixtures/$1.json"
    echo "updated $fixtures/$1.json"
  elif ! cmp -s "$dir/$1.json" "$fixtures/$1.json"; then
    echo "FAIL: $1: the dump differs from tests/fixtures/dumps/$1.json:"
    diff -u "$fixtures/$1.json" "$dir/$1.json" | head -40
    failed=1
  fi
}

check play 3 Normal
check result 3 Timed
check modemenu 2 Mirror
# The progress screen lists its game's date and time in the local time zone.
TZ=UTC check progress 3 Timed
exit $failed
