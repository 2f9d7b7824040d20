#!/usr/bin/env bash
# Takes the same screenshots with two builds and compares them pixel for pixel: every screen, on
# every phone shape, once its entrance is over (the mode menu with its instructions open, as on a
# first visit, and again with them closed).
# Usage: bash bench/same_screens.sh BUILD_BEFORE BUILD_AFTER   (BUILD_AFTER needs -DQUORREL_BENCH=ON)
set -uo pipefail
before=$(cd "${1:?usage: bash bench/same_screens.sh BUILD_BEFORE BUILD_AFTER}" && pwd)
after=$(cd "${2:?usage: bash bench/same_screens.sh BUILD_BEFORE BUILD_AFTER}" && pwd)
diff=$after/bench/quorrel_screendiff
[ -x "$diff" ] || { echo "same_screens.sh: $diff is missing (build with -DQUORREL_BENCH=ON)" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
shots=0 failed=0
shoot() { # shoot BUILD NAME ARGS...
  local build=$1 name=$2; shift 2
  rm -rf "$work/data"
  "$build/quorrel" --headless --offline --seed 7 --data-dir "$work/data" "$@" --screenshot "$work/$name.png" \
    >/dev/null 2>>"$work/log" || { echo "$name: the run failed" >&2; cat "$work/log" >&2; return 1; }
}
for device in phone phone-flat phone-16x9 phone-small phone-wide-notch; do
  for case in "0" "1" "2 --frames 150" "2 --frames 600" "3" "4" "5"; do
    read -r scene extra <<<"$case"
    name="$device-scene$scene${extra:+-${extra##* }}"
    args=(--device "$device" --scene "$scene" --mode Normal ${extra:---frames 240})
    shoot "$before" "$name-before" "${args[@]}" && shoot "$after" "$name-after" "${args[@]}" || { failed=$((failed + 1)); continue; }
    shots=$((shots + 1))
    if ! result=$("$diff" "$work/$name-before.png" "$work/$name-after.png"); then
      echo "$name: $result"
      failed=$((failed + 1))
    fi
  done
done
echo "$shots screens compared, $failed differ or failed"
[ "$failed" -eq 0 ]
