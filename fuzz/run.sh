#!/usr/bin/env bash
# Runs every fuzz target for a fixed time on its seed corpus (a copy, so the tree stays clean).
# Usage: fuzz/run.sh BUILD_DIR [SECONDS_EACH]. A crash leaves its input in BUILD_DIR/fuzz-crashes/;
# add it to fuzz/corpus/<target>/ as a regression case once fixed.
set -euo pipefail
build=$1
seconds=${2:-30}
src=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$build/fuzz-crashes"
status=0
for target in richtext prefs script challenge; do
  bin="$build/fuzz/fuzz_$target"
  [ -x "$bin" ] || continue
  work=$(mktemp -d)
  cp -r "$src/corpus/$target/." "$work/" 2>/dev/null || true
  maxlen=4096
  [ "$target" = richtext ] && maxlen=512 # its layout is quadratic in the worst case; short texts find the same faults
  echo "== fuzz_$target for ${seconds}s"
  if ! "$bin" "$work" -max_total_time="$seconds" -max_len="$maxlen" -timeout=10 -print_final_stats=1 \
        -artifact_prefix="$build/fuzz-crashes/$target-" 2>"$build/fuzz-$target.log"; then
    echo "fuzz_$target found a fault:"; tail -40 "$build/fuzz-$target.log"; status=1
  else
    grep -E "stat::number_of_executed_units|Done" "$build/fuzz-$target.log" | tail -2
  fi
  rm -rf "$work"
done
exit $status
