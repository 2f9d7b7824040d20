#!/usr/bin/env bash
# Kills a process that saves preferences in a loop at random moments, again and again, and checks
# after every kill that the file reads back whole: the old generation or a newer one, never a mix,
# never a reset.  Usage: prefs_kill.sh QUORREL_BINARY SOURCE_DIR [KILLS]
source "$(dirname "$0")/lib.sh" "$@"
bin_dir=$(dirname "$bin")
tool="$bin_dir/prefs_saveloop"
kills=${3:-${QUORREL_KILLS:-60}}
last=0
for ((i = 1; i <= kills; i++)); do
  "$tool" write "$dir" &
  pid=$!
  # Before the first save there is nothing to protect: wait for it (a loaded machine starts slowly).
  for ((w = 0; w < 1000; w++)); do [ -e "$dir/preferences.txt" ] && break; sleep 0.01; done
  # 5 to 60 ms: long enough for some saves, short enough to land inside one.
  sleep "0.0$(( RANDOM % 55 + 5 ))" 2>/dev/null || sleep 0.02
  kill -9 "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  if ! gen=$("$tool" check "$dir"); then
    echo "kill $i: the preferences file did not read back whole"
    exit 1
  fi
  if (( gen < last )); then
    echo "kill $i: generation went back from $last to $gen"
    exit 1
  fi
  last=$gen
done
echo "survived $kills kills; last generation $last"
