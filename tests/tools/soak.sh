#!/usr/bin/env bash
# A long soak beside CI: random play over many seeds under AddressSanitizer and
# UndefinedBehaviorSanitizer, then each fuzzer, for DURATION in all (half each).
#   tests/tools/soak.sh DURATION [JOBS]     DURATION: 90s, 30m, 1h ...; JOBS: parallel runs (4)
# Builds build-asan and build-fuzz under the source tree when they are missing (SOAK_ASAN and
# SOAK_FUZZ name other build folders). Seeds start at SOAK_SEED (default: from the clock, printed).
# Failing runs keep their output in soak-logs/ (SOAK_LOGS); a fuzzer's crash keeps its input there.
# Every run plants faults of the data folder now and then (a full disk, read-only data, a second
# process). Prints the events played, the faults planted, the failing seeds and, per fuzzer, its
# runs and crashes; exits 1 when anything failed.
set -uo pipefail
src=$(cd "$(dirname "$0")/../.." && pwd)
duration=${1:?usage: soak.sh DURATION [JOBS]}
jobs=${2:-4}
case $duration in
  *h) total=$(( ${duration%h} * 3600 )) ;;
  *m) total=$(( ${duration%m} * 60 )) ;;
  *s) total=${duration%s} ;;
  *[0-9]) total=$duration ;;
  *) echo "soak.sh: DURATION is a number with s, m or h (e.g. 1h)" >&2; exit 2 ;;
esac
[[ $total =~ ^[0-9]+$ && $total -ge 2 && $jobs =~ ^[0-9]+$ && $jobs -ge 1 ]] ||
  { echo "soak.sh: DURATION must be at least 2 s and JOBS at least 1" >&2; exit 2; }
asan=${SOAK_ASAN:-$src/build-asan}
fuzz=${SOAK_FUZZ:-$src/build-fuzz}
logs=${SOAK_LOGS:-$src/soak-logs}
seed0=${SOAK_SEED:-$(( $(date +%s) % 100000000 ))}
events=5000
mkdir -p "$logs"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

if [[ ! -x $asan/quorrel_monkey ]]; then
  cmake -S "$src" -B "$asan" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQUORREL_SANITIZE=ON >"$work/cfg.log" 2>&1 &&
    cmake --build "$asan" -j"$jobs" --target quorrel_monkey >"$work/build.log" 2>&1 ||
    { cat "$work/cfg.log" "$work/build.log" 2>/dev/null | tail -30; exit 1; }
fi
if [[ ! -x $fuzz/fuzz/fuzz_prefs ]] && command -v clang++ >/dev/null; then
  cmake -S "$src" -B "$fuzz" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DQUORREL_FUZZ=ON -DQUORREL_TESTS=OFF >"$work/fcfg.log" 2>&1 &&
    cmake --build "$fuzz" -j"$jobs" --target fuzz_all >"$work/fbuild.log" 2>&1 ||
    { cat "$work/fcfg.log" "$work/fbuild.log" 2>/dev/null | tail -30; exit 1; }
fi

play=$(( total / 2 ))
start=$(date +%s)
echo "soak: $duration with $jobs parallel runs; random play for ${play}s from seed $seed0, then the fuzzers"

# One worker plays seeds seed0+w, seed0+w+jobs, ... until its time is up; each line it writes
# is "SEED STATUS EVENTS FAULTS".
worker() {
  local w=$1 deadline=$2 seed=$(( seed0 + $1 )) out
  while (( $(date +%s) < deadline )); do
    out="$work/monkey-$seed.log"
    UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 ASAN_OPTIONS=detect_leaks=1 \
      LSAN_OPTIONS="suppressions=$src/tests/lsan.supp" \
      "$asan/quorrel_monkey" --seed "$seed" --events "$events" >"$out" 2>&1
    local status=$? played=$events faults
    faults=$(sed -n 's/.* \([0-9]*\) planted faults of the data.*/\1/p' "$out" | head -1)
    if (( status != 0 )); then
      played=$(sed -n 's/^monkey: seed [0-9]* event \([0-9]*\).*/\1/p' "$out" | head -1)
      cp "$out" "$logs/monkey-seed-$seed.log"
    fi
    echo "$seed $status ${played:-0} ${faults:-0}" >>"$work/worker-$w"
    seed=$(( seed + jobs ))
  done
}
for (( w = 0; w < jobs; w++ )); do worker "$w" $(( start + play )) & done
wait

runs=0 failed=0 played=0 planted=0
for f in "$work"/worker-*; do
  [[ -e $f ]] || continue
  while read -r seed status n k; do
    runs=$(( runs + 1 )); played=$(( played + n )); planted=$(( planted + k ))
    if (( status != 0 )); then failed=$(( failed + 1 )); echo "  seed $seed failed (exit $status): $logs/monkey-seed-$seed.log"; fi
  done <"$f"
done
echo "random play: $runs seeds, $played events, $planted planted faults of the data, $failed failing runs"

# Each fuzzer runs for the rest of the time, all at once; after a crash it starts again, so the
# time is used to the end, and every crash input is kept.
left=$(( total - ($(date +%s) - start) ))
(( left < 1 )) && left=1
fuzzer() {
  local target=$1 bin="$fuzz/fuzz/fuzz_$1" corpus="$work/corpus-$1" deadline=$(( $(date +%s) + left ))
  local maxlen=4096
  [[ $target == richtext ]] && maxlen=512 # the layout is quadratic in the worst case; short texts find the same faults
  mkdir -p "$corpus"; cp -r "$src/fuzz/corpus/$target/." "$corpus/" 2>/dev/null || true
  local n=0 crashes=0 rest
  while rest=$(( deadline - $(date +%s) )); (( rest > 0 )); do
    "$bin" "$corpus" -max_total_time="$rest" -max_len="$maxlen" -timeout=10 -print_final_stats=1 \
      -artifact_prefix="$logs/$target-" >"$work/fuzz-$target.log" 2>&1 || {
        crashes=$(( crashes + 1 )); cp "$work/fuzz-$target.log" "$logs/fuzz-$target-crash-$crashes.log"; }
    n=$(( n + $(sed -n 's/^stat::number_of_executed_units: *//p' "$work/fuzz-$target.log" | tail -1) + 0 ))
  done
  echo "$target $n $crashes" >"$work/fuzz-result-$target"
}
targets=()
for t in richtext prefs script; do [[ -x $fuzz/fuzz/fuzz_$t ]] && targets+=("$t"); done
for t in "${targets[@]}"; do fuzzer "$t" & done
wait
fcrash=0
for t in "${targets[@]}"; do
  read -r name n crashes <"$work/fuzz-result-$t"
  fcrash=$(( fcrash + crashes ))
  echo "fuzz_$name: $n runs in ${left}s ($(( n / left )) a second), $crashes crashes"
done
(( ${#targets[@]} == 0 )) && echo "no fuzzers (they need clang)"
echo "soak done in $(( $(date +%s) - start ))s: $played events, $(( failed + fcrash )) crashes or failures"
(( failed + fcrash == 0 ))
