#!/usr/bin/env bash
# What the README says CI runs is what .ci/run runs: the random play's seeds and events and the
# fuzzers' time, read from .ci/run itself; and the README says the play command needs a display.
# Usage: readme_ci.sh QUORREL_BINARY SOURCE_DIR
source "$(dirname "$0")/lib.sh" "$@"
run=$src/.ci/run
readme=$src/README.md

line=$(grep -E '^for seed in [0-9 ]+; do \./build-asan/quorrel_monkey ' "$run") || fail ".ci/run has no random play loop"
seeds=$(sed -E 's/^for seed in ([0-9 ]+); do.*/\1/' <<<"$line" | xargs)
events=$(grep -oE -- '--events [0-9]+' <<<"$line" | cut -d' ' -f2)
first=${seeds%% *}
last=${seeds##* }
[ "$seeds" = "$(seq -s ' ' "$first" "$last")" ] || fail "the seeds in .ci/run ($seeds) are not a run from $first to $last"
said="seeds $first to $last of $events events each"
[ "$(tr -s ' \n' ' ' < "$readme" | grep -o "$said" | wc -l)" -ge 2 ] ||
  fail "README.md does not say \"$said\" where it tells what CI runs and in Robustness checks"

secs=$(grep -oE '^bash fuzz/run.sh build-fuzz [0-9]+' "$run" | awk '{print $4}')
[ -n "$secs" ] || fail ".ci/run runs no fuzzers"
tr -s ' \n' ' ' < "$readme" | grep -q "each fuzzer for $secs s" || fail "README.md does not say each fuzzer runs $secs s"
tr -s ' \n' ' ' < "$readme" | grep -q "CI runs each for $secs s" || fail "Robustness checks does not say CI runs each fuzzer $secs s"

frames=$(grep -oE '^\./build-release/quorrel --headless --frames [0-9]+' "$run" | awk '{print $4}')
[ -n "$frames" ] || fail ".ci/run starts no Release build"
tr -s ' \n' ' ' < "$readme" | grep -q "run headless for $frames frames" || fail "README.md does not say the Release build runs $frames frames"

sed -n '/^Build and play/,/^```sh/p' "$readme" | tr -s ' \n' ' ' | grep -q "needs a display" ||
  fail "README.md does not say the play command needs a display"
echo "README: CI's random play ($said), fuzzers ($secs s) and Release run ($frames frames) as .ci/run has them"
