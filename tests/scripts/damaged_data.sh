#!/usr/bin/env bash
# What the game does with data it cannot write or should not trust, through the real executable:
# a full disk in the middle of play keeps the history file as it is, keeps the games that could
# not be written until they can be, tells the player once and fails the run; only a damaged file
# or a table that is not ours is set aside; a second copy of the game on the same folder saves
# nothing and says so; a preferences file the player may not read is left alone; one that went
# through an editor (CRLF, a byte-order mark) is read; the export only reads, never writes over the
# game's own files and fails with one line when there is nothing to read.
# Usage: damaged_data.sh QUORREL_BINARY SOURCE_DIR
source "$(dirname "$0")/lib.sh" "$@"
on_exit 'chmod -R u+w "$dir" 2>/dev/null; [ -n "${first:-}" ] && kill "$first" 2>/dev/null'

game() { # a whole game of Normal, tapped fast, from the countdown to the result screen
  echo "wait 5"
  for i in $(seq 1 50); do printf 'tap Board>text=%02d\nwait 0.02\n' "$i"; done
  echo "wait 6"
}
again() { game; echo 'tap PlayAgainButton'; echo 'wait 2'; }
play() { # play DATA SCRIPT [options]: a run from the play scene; its status in $status
  local data=$1 script=$2; shift 2
  "$bin" --headless --offline --ads fail --seed 2 --scene 3 --mode Normal --data-dir "$data" --script "$script" "$@" \
    >"$dir/out" 2>"$dir/err"
  status=$?
}
rows() { python3 -c 'import sqlite3,sys; print(sqlite3.connect(sys.argv[1]).execute("select count(*) from games").fetchone()[0])' "$1"; }
set_aside() { ls "$1" | grep -c unreadable; }

{ again; again; again; game; } >"$dir/four.txt"
{ game; echo "dump $dir/one.json"; } >"$dir/one.txt"

# A full disk (the file size limit, as a disk that fills up would refuse the writes) in the
# middle of play: the history and the record stay as they were, the player is told once, and the
# run fails with a line that says so. The next run, with room again, keeps going on the same file.
data=$dir/full
play "$data" "$dir/one.txt"
[ "$status" -eq 0 ] || fail "the first game exited $status"
before=$(rows "$data/history.sqlite3")
# Room for the database and its shared-memory index (32 KiB), not for more than two games in its log.
(trap '' XFSZ; ulimit -f 36; play "$data" "$dir/four.txt"; exit "$status"); status=$?
[ "$status" -eq 1 ] || fail "a run on a full disk exited $status"
grep -q "could not be kept in the history" "$dir/err" || fail "a full disk did not say games were lost"
[ "$(set_aside "$data")" -eq 0 ] || fail "a full disk set the history aside"
[ "$(rows "$data/history.sqlite3")" -gt "$before" ] || fail "no game was written before the disk was full"
# (The note itself is a unit test's: headless play outruns the disk, so the writes fail after the last frame.)
[ "$(grep -c "Saving failed" "$dir/err")" -le 1 ] || fail "the player was told more than once that saving failed"
play "$data" "$dir/one.txt"
[ "$status" -eq 0 ] || fail "the run after the full disk exited $status"
[ "$(set_aside "$data")" -eq 0 ] && [ "$(rows "$data/history.sqlite3")" -gt "$before" ] ||
  fail "the history did not go on after the full disk"

# Not damage: a link to a device, a folder in the file's place, a file of a later version. Each
# stays as it is; a run that played a game there fails and says why.
for kind in device folder later; do
  data=$dir/$kind; mkdir -p "$data"
  case $kind in
    device) ln -s /dev/null "$data/history.sqlite3" ;;
    folder) mkdir "$data/history.sqlite3" ;;
    later) play "$data" "$dir/one.txt"; python3 -c 'import sqlite3,sys; c=sqlite3.connect(sys.argv[1]); c.execute("pragma user_version=9"); c.commit()' "$data/history.sqlite3" ;;
  esac
  play "$data" "$dir/one.txt"
  [ "$status" -eq 1 ] || fail "a game played with a $kind for a history exited $status"
  grep -q "1 game could not be kept in the history" "$dir/err" || fail "the $kind: the lost game was not named"
  [ "$(set_aside "$data")" -eq 0 ] || fail "the $kind was set aside"
done
[ -L "$dir/device/history.sqlite3" ] && [ -d "$dir/folder/history.sqlite3" ] || fail "a device link or a folder was replaced"

# Damage and a table that is not ours are set aside, and a fresh history keeps the game.
data=$dir/foreign; mkdir -p "$data"
python3 -c 'import sqlite3,sys; c=sqlite3.connect(sys.argv[1]); c.execute("create table games (id integer primary key, name text)"); c.execute("pragma user_version=1"); c.commit()' "$data/history.sqlite3"
play "$data" "$dir/one.txt"
[ "$status" -eq 0 ] || fail "a run on a history that is not ours exited $status"
[ "$(set_aside "$data")" -eq 1 ] && [ "$(rows "$data/history.sqlite3")" -eq 1 ] || fail "a foreign games table was not set aside"
grep -q "not the game's" "$dir/err" || fail "a foreign table was not named as such"

# Two copies on one folder: the second plays without saving and says so; the first's files are
# the first's alone.
data=$dir/two
play "$data" "$dir/one.txt"
"$bin" --headless --offline --data-dir "$data" --frames 100000000 >/dev/null 2>&1 &
first=$!
sleep 1.5
cp "$data/preferences.txt" "$dir/prefs-two"
n=$(rows "$data/history.sqlite3")
play "$data" "$dir/one.txt"
[ "$status" -eq 1 ] || fail "the second copy exited $status"
grep -q "another copy of the game is using" "$dir/err" || fail "the second copy did not say why it saved nothing"
check_json "$dir/one.json" '[.platform.notes[].text] | any(startswith("This copy cannot save"))' "the second copy did not tell the player"
cmp -s "$data/preferences.txt" "$dir/prefs-two" && [ "$(rows "$data/history.sqlite3")" -eq "$n" ] ||
  fail "the second copy wrote into the first's files"
kill "$first" 2>/dev/null; wait "$first" 2>/dev/null; first=

# Preferences that went through an editor are read whole; one the player may not read is left
# as it is and the run saves nothing.
data=$dir/edited; mkdir -p "$data"
printf '\xef\xbb\xbfquorrel-preferences 1\r\nf\tNormal\t12.5\r\ni\tsound\t0\r\nend\t2\r\n' >"$data/preferences.txt"
printf 'prefs %s\n' "$dir/edited.json" >"$dir/p.txt"
play "$data" "$dir/p.txt"
[ "$status" -eq 0 ] && [ "$(set_aside "$data")" -eq 0 ] || fail "a file with CRLF and a byte-order mark was not read ($status)"
check_json "$dir/edited.json" '.Normal == 12.5 and .sound == 0' "CRLF and a byte-order mark lost entries"
data=$dir/private; mkdir -p "$data"
printf 'quorrel-preferences 1\nf\tNormal\t12.5\nend\t1\n' >"$data/preferences.txt"
chmod 600 "$data/preferences.txt"
as=(); if [ "$(id -u)" -eq 0 ]; then chmod 777 "$dir" "$data"; as=(setpriv --reuid=65534 --regid=65534 --clear-groups); fi
"${as[@]}" "$bin" --headless --offline --ads fail --scene 3 --mode Normal --data-dir "$data" --script "$dir/one.txt" >/dev/null 2>"$dir/err"
status=$?
[ "$status" -eq 1 ] || fail "a game on preferences the player may not read exited $status"
grep -q "cannot be read (Permission denied)" "$dir/err" || fail "unreadable preferences were not named as such"
[ "$(set_aside "$data")" -eq 0 ] && grep -q "12.5" "$data/preferences.txt" || fail "unreadable preferences were moved or changed"
chmod 755 "$dir"

# The export reads only.
data=$dir/full
csv=$dir/export.csv
for own in "$data/history.sqlite3" "$data/preferences.txt"; do
  cp "$own" "$dir/own-before"
  "$bin" --export-history "$own" --data-dir "$data" 2>"$dir/err"; status=$?
  [ "$status" -eq 2 ] && grep -q "one of the game's own files" "$dir/err" || fail "an export onto $own exited $status"
  cmp -s "$own" "$dir/own-before" || fail "an export wrote over $own"
done
mkfifo "$dir/fifo"
timeout 10 "$bin" --export-history "$dir/fifo" --data-dir "$data" 2>"$dir/err"; status=$?
[ "$status" -eq 2 ] && grep -q "is a FIFO" "$dir/err" || fail "an export onto a FIFO exited $status"
echo "earlier" >"$csv"
"$bin" --export-history "$csv" --data-dir "$dir/no-such-folder" 2>"$dir/err"; status=$?
[ "$status" -eq 1 ] && [ "$(wc -l <"$dir/err")" -eq 1 ] || fail "an export from a mistyped folder exited $status"
[ ! -e "$dir/no-such-folder" ] && grep -qx earlier "$csv" || fail "a failed export created a folder or touched its file"
mkdir -p "$dir/notours" "$dir/garbage"
python3 -c 'import sqlite3,sys; c=sqlite3.connect(sys.argv[1]); c.execute("create table games (id integer primary key, name text)"); c.execute("pragma user_version=1"); c.commit()' "$dir/notours/history.sqlite3"
head -c 9000 /dev/urandom >"$dir/garbage/history.sqlite3"
for kind in later notours garbage; do
  ls "$dir/$kind" >"$dir/ls-before"
  "$bin" --export-history "$csv" --data-dir "$dir/$kind" 2>"$dir/err"; status=$?
  [ "$status" -eq 1 ] && [ "$(wc -l <"$dir/err")" -eq 1 ] || fail "an export from the $kind history exited $status"
  ls "$dir/$kind" | cmp -s - "$dir/ls-before" || fail "an export from the $kind history changed its folder"
done
# Rows no game writes are left out, not shown as something they are not.
python3 - "$dir/full/history.sqlite3" <<'PY'
import sqlite3, sys
c = sqlite3.connect(sys.argv[1])
row = c.execute("select * from games order by id limit 1").fetchone()
c.execute("insert into games values (null,'Chess'" + ",?" * (len(row) - 2) + ")", row[2:])
bad = list(row[1:]); bad[3] = 7
c.execute("insert into games values (null" + ",?" * len(bad) + ")", bad)
c.commit()
PY
n=$(rows "$dir/full/history.sqlite3")
"$bin" --export-history "$csv" --data-dir "$dir/full" 2>"$dir/err"; status=$?
[ "$status" -eq 0 ] || fail "the export exited $status"
[ "$(( $(wc -l <"$csv") - 1 ))" -eq $(( n - 2 )) ] && ! grep -q Chess "$csv" || fail "rows no game wrote were exported"
grep -q "2 rows" "$dir/err" || fail "the rows left out were not counted"
echo "damaged_data: ok"
