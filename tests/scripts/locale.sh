#!/usr/bin/env bash
# The player's locale: texts take its decimal separator (a German locale shows "11,317 s"), while
# the stored files do not follow it. The same game under C.UTF-8 and de_DE.UTF-8 writes the same
# preferences byte for byte, and dumps that differ only in the separator inside texts; a record
# stored under one locale reads back under the other. The command line keeps its decimal point.
# Usage: locale.sh QUORREL_BINARY SOURCE_DIR
source "$(dirname "$0")/lib.sh" "$@"
locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$' || fail "the de_DE.UTF-8 locale is missing (bash .ci/deps makes it)"

# A completed game of Normal, ending on the result screen with a new record.
{
  echo "wait 5"
  for i in $(seq 1 50); do printf 'tap Board>text=%02d\nwait 0.2\n' "$i"; done
  echo "wait 7"
  echo "dump $dir/result.json"
} > "$dir/game.txt"
for loc in C.UTF-8 de_DE.UTF-8; do
  mkdir -p "$dir/$loc"
  LC_ALL=$loc "$bin" --headless --script "$dir/game.txt" --data-dir "$dir/$loc/data" --seed 3 --ads fail \
      --scene 3 --mode Normal --frame-step 0.0166666667 2>"$dir/err"
  status=$?
  [ "$status" -eq 0 ] || fail "the game under $loc exited $status"
  mv "$dir/result.json" "$dir/$loc/result.json"
done
check_json "$dir/C.UTF-8/result.json" 'any(.objects[].text | strings; test("^[0-9]+\\.[0-9]{3} s$"))' "C.UTF-8 shows no time with a point"
check_json "$dir/de_DE.UTF-8/result.json" 'any(.objects[].text | strings; test("^[0-9]+,[0-9]{3} s$"))' "de_DE.UTF-8 shows no time with a comma"
cmp -s "$dir/C.UTF-8/data/preferences.txt" "$dir/de_DE.UTF-8/data/preferences.txt" ||
  fail "the preferences depend on the locale: $(diff "$dir/C.UTF-8/data/preferences.txt" "$dir/de_DE.UTF-8/data/preferences.txt")"
grep -qE '^f	Normal	[0-9]+\.[0-9]+$' "$dir/de_DE.UTF-8/data/preferences.txt" || fail "no record with a point stored"
# A digit, a comma, a digit appears in a dump only inside a text (JSON's own commas have a space).
sed -E 's/([0-9]),([0-9])/\1.\2/g' "$dir/de_DE.UTF-8/result.json" | cmp -s - "$dir/C.UTF-8/result.json" ||
  fail "the dumps differ in more than the texts' decimal separator"

# The record stored under C reads back under de_DE: the highscores screen shows it with a comma.
printf 'wait 1\nexpect text="%s" active == true\n' \
    "$(json_value "$dir/C.UTF-8/result.json" '[.objects[].text | strings | select(test("^[0-9]+\\.[0-9]{3} s$"))] | last | sub("\\."; ",")')" \
    > "$dir/read.txt"
LC_ALL=de_DE.UTF-8 "$bin" --headless --script "$dir/read.txt" --data-dir "$dir/C.UTF-8/data" --scene 5 --mode Normal 2>"$dir/err"
status=$?
[ "$status" -eq 0 ] || fail "the record stored under C.UTF-8 does not read back under de_DE.UTF-8 ($(cat "$dir/read.txt"))"
echo "locale: texts follow it, the preferences and the dumps' numbers do not"
