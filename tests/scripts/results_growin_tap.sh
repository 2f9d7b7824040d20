#!/usr/bin/env bash
# A button tapped while the result or highscores screen is still growing in works and ends at
# full size: Share, tapped a tenth of a second into each screen, shares, and the button is back
# at scale 1 when its shake is over.
# Usage: results_growin_tap.sh QUORREL_BINARY SOURCE_DIR
source "$(dirname "$0")/lib.sh" "$@"

for scene in 4 5; do
  cat > "$dir/tap.txt" <<SCRIPT
frames 6
expect SafeAreaPanel scale.x < 0.5
tap ShareButton
wait 1.5
expect ShareButton scale.x == 1
expect ShareButton scale.y == 1
expect ShareButton activeInHierarchy == true
dump $dir/after-$scene.json
SCRIPT
  "$bin" --headless --script "$dir/tap.txt" --scene "$scene" --mode Normal --seed 3 --offline \
    --data-dir "$dir/data-$scene" >/dev/null 2>"$dir/err" || fail "scene $scene: the tap during the grow-in"
  check_json "$dir/after-$scene.json" '.platform.shares | length == 1' "scene $scene: the tap shared nothing"
done
echo "ok"
