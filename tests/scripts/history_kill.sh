#!/usr/bin/env bash
# Kills a process that writes finished games to the history at random moments, again and again,
# and checks after every kill that the database opens whole and still holds every game whose
# write had completed (each id the writer printed).  Usage: history_kill.sh QUORREL_BINARY SOURCE_DIR [KILLS]
source "$(dirname "$0")/lib.sh" "$@"
bin_dir=$(dirname "$bin")
tool="$bin_dir/history_writeloop"
kills=${3:-${QUORREL_KILLS:-40}}
: > "$dir/written"
for ((i = 1; i <= kills; i++)); do
  "$tool" write "$dir/data" >> "$dir/written" &
  pid=$!
  # 5 to 150 ms: some runs die while opening, most with games queued and one being written.
  sleep "0.$(printf '%03d' $(( RANDOM % 146 + 5 )))"
  kill -9 "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  if ! "$tool" check "$dir/data" > "$dir/present"; then
    echo "kill $i: the history did not open whole"
    exit 1
  fi
  # Every id printed as written must be in the file (a kill may cut the last line short).
  missing=$(sort -u "$dir/written" | grep -x '[0-9]\+' | comm -23 - <(sort -u "$dir/present") | head -3)
  if [ -n "$missing" ]; then
    echo "kill $i: games written before the kill are gone: $missing"
    exit 1
  fi
done
if ls "$dir/data" | grep -q unreadable; then
  echo "a history file was set aside as unreadable"
  exit 1
fi
echo "survived $kills kills; $(wc -l < "$dir/present") games in the history, every completed write kept"
