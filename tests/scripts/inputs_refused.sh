#!/usr/bin/env bash
# Numbers and files the game refuses instead of running as nothing: non-finite or uncountable
# numbers exit 2 with one line; an unwritable --log exits 2 at start, an unwritable --frame-log
# and a failed final save fail the run at its end; a script's run-time messages stay one line;
# screenshots and dumps write only to a regular file or a new path; leftover temporary files of
# dead saves go at start, nothing else does.
# Usage: inputs_refused.sh QUORREL_BINARY SOURCE_DIR
source "$(dirname "$0")/lib.sh" "$@"
on_exit 'chmod -R u+w "$dir" 2>/dev/null'
q() { "$bin" --headless --offline --data-dir "$dir/data" "$@" >"$dir/out" 2>"$dir/err"; status=$?; }
script() { # script TEXT [options...]
  local text=$1; shift
  printf '%b' "$text" >"$dir/s.txt"
  q --script "$dir/s.txt" "$@"
}
one_line() { # the run said exactly one line on standard error, holding $1
  [ "$(wc -l <"$dir/err")" -eq 1 ] && grep -qF -- "$1" "$dir/err"
}

# Numbers that cannot be run: exit 2, one line, nothing run.
for opt in "--frame-step nan" "--frame-step inf" "--frame-step -inf" "--ads-latency nan" "--ads-latency 1e999"; do
  # shellcheck disable=SC2086
  q --frames 2 $opt
  [ "$status" -eq 2 ] || fail "$opt exited $status"
  one_line "${opt%% *}" || fail "$opt did not say one line naming the option"
done
for line in "wait 1e308" "wait nan" "wait inf" "frames 1e300" "tapxy 1e39 10"; do
  script "$line\n"
  [ "$status" -eq 2 ] || fail "\"$line\" exited $status"
  one_line "s.txt:1:" || fail "\"$line\" did not say one line naming its line"
  [ ! -e "$dir/data" ] || fail "\"$line\" ran before refusing"
done
script "wait 0.5\n"
[ "$status" -eq 0 ] || fail "a plain wait exited $status"

# --log that cannot be written: exit 2 before anything runs.
for log in "$dir/no/such/folder/log.txt" "$dir"; do
  q --frames 2 --log "$log"
  [ "$status" -eq 2 ] || fail "--log $log exited $status"
  one_line "--log" || fail "--log $log did not say one line"
done
# --frame-log that cannot be written: the run fails at its end.
q --frames 2 --frame-log "$dir/no/such/folder/frames.txt"
[ "$status" -ne 0 ] || fail "an unwritable --frame-log exited 0"
grep -q -- "--frame-log" "$dir/err" || fail "an unwritable --frame-log said nothing"

# A final save that fails: the headless run and the script exit 1.
if [ "$(id -u)" -ne 0 ]; then locked="$dir/locked"; mkdir -p "$locked"; chmod 555 "$locked"; else locked=/proc/quorrel-locked; fi
"$bin" --headless --offline --frames 5 --scene 3 --data-dir "$locked" >/dev/null 2>"$dir/err"; status=$?
[ "$status" -eq 1 ] || fail "a headless run whose save failed exited $status"
grep -q "could not be saved" "$dir/err" || fail "a failed final save said nothing"
printf 'wait 0.1\n' >"$dir/s.txt"
"$bin" --headless --offline --scene 3 --script "$dir/s.txt" --data-dir "$locked" >/dev/null 2>"$dir/err"; status=$?
[ "$status" -eq 1 ] || fail "a script whose save failed exited $status"

# A message raised while the script runs stays one line, whatever the script quoted.
script 'tap "Play\\nButton"\n'
[ "$status" -eq 1 ] || fail "a tap on nothing exited $status"
# (The game's own log lines go to standard error too: look at the message's line only.)
grep -q 's.txt:1: tap: nothing on screen matches Play\\nButton$' "$dir/err" && ! grep -q '^Button' "$dir/err" ||
  fail "a run-time message broke its line"

# Writes go only to a regular file or a new path.
mkfifo "$dir/fifo"
mkdir "$dir/folder"
for cmd in screenshot dump prefs; do
  for target in /dev/null "$dir/fifo" "$dir/folder"; do
    script "$cmd \"$target\"\n" --draw
    [ "$status" -eq 1 ] || fail "$cmd $target exited $status"
    grep -q "is a \(device\|FIFO\|folder\), not a file" "$dir/err" || fail "$cmd $target: no clear error"
  done
  [ -c /dev/null ] || fail "$cmd replaced /dev/null"
  [ -p "$dir/fifo" ] && [ -d "$dir/folder" ] || fail "$cmd replaced its target"
  echo old >"$dir/file"
  script "$cmd \"$dir/file\"\n$cmd \"$dir/new-$cmd\"\n" --draw
  [ "$status" -eq 0 ] || fail "$cmd to a regular file and a new path exited $status"
  ! grep -qx old "$dir/file" && [ -s "$dir/new-$cmd" ] || fail "$cmd did not write its files"
done
q --frames 2 --screenshot "$dir/fifo"
[ "$status" -eq 1 ] && grep -q "is a FIFO" "$dir/err" || fail "--screenshot onto a FIFO: exit $status"

# Leftover temporary files: those of processes that no longer run go at start, with a log line.
rm -rf "$dir/data"; mkdir -p "$dir/data"
sh -c 'exit 0' & dead=$!; wait "$dead"
echo half >"$dir/data/preferences.txt.tmp-$dead"
echo mine >"$dir/data/preferences.txt.tmp-$$"        # this test's shell runs: kept
echo other >"$dir/data/preferences.txt.tmp-${dead}b" # not our naming: kept
q --frames 2
[ "$status" -eq 0 ] || fail "the start with leftovers exited $status"
[ ! -e "$dir/data/preferences.txt.tmp-$dead" ] || fail "a dead save's temporary file was left"
grep -q "Removed .*preferences.txt.tmp-$dead," "$dir/err" || fail "no log line for the removed file"
[ -e "$dir/data/preferences.txt.tmp-$$" ] && [ -e "$dir/data/preferences.txt.tmp-${dead}b" ] || fail "removed a file not ours to remove"
# Empty values are mistakes, never the same as no option; a mistyped option beside --version is
# still one.
for opt in --mode --device --screenshot --data-dir --probe-url --log --export-history --frame-log; do
  "$bin" --headless --offline --frames 2 "$opt" "" >"$dir/out" 2>"$dir/err"; status=$?
  [ "$status" -eq 2 ] && one_line "$opt" || fail "$opt \"\" exited $status"
done
"$bin" --version --bogus >"$dir/out" 2>"$dir/err"; status=$?
[ "$status" -eq 2 ] && [ ! -s "$dir/out" ] || fail "--version --bogus exited $status"
"$bin" --version >"$dir/out" 2>"$dir/err"; status=$?
[ "$status" -eq 0 ] && grep -q '^quorrel [0-9]' "$dir/out" || fail "--version exited $status"
# A log or a frame log that would block (a FIFO without a reader) or lose every line (/dev/full)
# is refused at start.
for target in "--log $dir/fifo" "--frame-log $dir/fifo" "--log /dev/full" "--export-history $dir/fifo"; do
  # shellcheck disable=SC2086
  timeout 20 "$bin" --headless --offline --frames 2 --data-dir "$dir/data" $target >"$dir/out" 2>"$dir/err"; status=$?
  [ "$status" -eq 2 ] && one_line "is a " || fail "$target exited $status"
done
# A script's numbers are as strict as the command line's, and capped as they are there.
for line in "frames 1e3" "wait 1e9" "wait 0x10" "wait 1000000000" "ads latency 1e308" "ads latency 601" "frames 100000001"; do
  script "$line\n"
  [ "$status" -eq 2 ] && one_line "s.txt:1:" || fail "\"$line\" exited $status"
done
script "ads latency 600\nframes 3\nwait 0.25\n"
[ "$status" -eq 0 ] || fail "numbers at the caps exited $status"
# Bytes that are not UTF-8 are shown escaped, never echoed raw.
"$bin" --headless --mode $'Nor\xffmal' >"$dir/out" 2>"$dir/err"; status=$?
[ "$status" -eq 2 ] && grep -qF 'Nor\xffmal' "$dir/err" && ! LC_ALL=C grep -qaP '\xff' "$dir/err" || fail "invalid UTF-8 was echoed raw ($status)"
# Without a home the game names no folder of its own: never a shared temporary one.
env -u HOME -u XDG_DATA_HOME "$bin" --headless --offline --frames 2 >"$dir/out" 2>"$dir/err"; status=$?
[ "$status" -eq 2 ] && one_line "--data-dir" || fail "a run without HOME exited $status"
env -u HOME -u XDG_DATA_HOME "$bin" --export-history "$dir/x.csv" >"$dir/out" 2>"$dir/err"; status=$?
[ "$status" -eq 2 ] && one_line "--data-dir" || fail "an export without HOME exited $status"
# A relative XDG_DATA_HOME is ignored, as the XDG rules say.
mkdir -p "$dir/home" "$dir/cwd"
(cd "$dir/cwd" && HOME=$dir/home XDG_DATA_HOME=rel "$bin" --headless --offline --frames 2 --scene 3 >/dev/null 2>"$dir/err"); status=$?
[ "$status" -eq 0 ] && [ -e "$dir/home/.local/share/quorrel/preferences.txt" ] && [ ! -e "$dir/cwd/rel" ] ||
  fail "a relative XDG_DATA_HOME was used ($status)"
echo "inputs refused, writes kept to files, leftovers cleaned"
