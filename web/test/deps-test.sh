#!/usr/bin/env bash
# Tests web/deps as a build is really used: cut short (Ctrl-C, or its shell killed outright while
# a compiler runs on), run again, and run twice at once. It builds two of the libraries (zlib and
# SQLite, the quick ones) into caches of its own in a temporary folder, never the shared one.
#
#   bash web/test/deps-test.sh
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
export QUORREL_WEB_LIBS="zlib sqlite" QUORREL_WEB_JOBS=2
fail() { echo "deps-test: FAILED: $*" >&2; exit 1; }
ok() { echo "deps-test: ok - $*"; }

entry() { ls -d "$1"/emcc-* 2>/dev/null | grep -v '\.lock$' | head -1; }
# Waits until the run's entry has the stamp $2 (or the file $3 under the entry) or the run ends.
wait_for() {
  local cache="$1" pid="$2" path="$3" i
  for i in $(seq 1 1200); do
    local e; e="$(entry "$cache")"
    [ -n "$e" ] && [ -e "$e/$path" ] && return 0
    kill -0 "$pid" 2>/dev/null || return 1
    sleep 0.25
  done
  return 1
}
has_lib() { [ -f "$1/prefix/lib/$2" ]; }

# 1. Interrupted as a closed terminal or a timeout does (SIGTERM to the whole process group), while SQLite builds after zlib.
cache="$tmp/interrupted"
QUORREL_WEB_CACHE="$cache" setsid bash "$root/web/deps" >"$tmp/1.out" 2>"$tmp/1.err" & pid=$!
wait_for "$cache" "$pid" stamp/zlib || { cat "$tmp/1.err"; fail "zlib was not built"; }
wait_for "$cache" "$pid" work/sqlite/build/Makefile || { cat "$tmp/1.err"; fail "SQLite's configure never began"; }
kill -TERM -- -"$pid"
wait "$pid" && fail "web/deps finished although it was interrupted"
e="$(entry "$cache")"
[ -f "$e/stamp/sqlite" ] && fail "an interrupted SQLite got its stamp"
has_lib "$e" libsqlite3.a && fail "an interrupted SQLite entered the prefix"
has_lib "$e" libz.a || fail "zlib, finished before the interruption, is not in the prefix"
ok "an interrupted library leaves no trace in the prefix, the finished one stays"

# Run again: zlib is kept, SQLite is built again from a fresh folder.
touch -d '2000-01-01' "$e/stamp/zlib"
QUORREL_WEB_CACHE="$cache" bash "$root/web/deps" >"$tmp/2.out" 2>"$tmp/2.err" || { cat "$tmp/2.err"; fail "the run after the interruption failed"; }
[ "$(tail -1 "$tmp/2.out")" = "$e/prefix" ] || fail "the second run printed $(tail -1 "$tmp/2.out")"
has_lib "$e" libsqlite3.a || fail "SQLite is missing after the second run"
[ "$(stat -c %Y "$e/stamp/zlib")" -lt 1000000000 ] || fail "zlib was built again"
[ -d "$e/work/sqlite" ] && fail "SQLite's work folder was left behind"
ok "the next run builds only what was cut short, and succeeds"

# 2. Its shell killed outright (kill -9) while SQLite's compiler runs on: the orphan still holds
# the lock, so the next run waits for it, then builds SQLite afresh.
cache="$tmp/killed"
QUORREL_WEB_CACHE="$cache" bash "$root/web/deps" >"$tmp/3.out" 2>"$tmp/3.err" & pid=$!
wait_for "$cache" "$pid" work/sqlite/build/Makefile || { cat "$tmp/3.err"; fail "SQLite's configure never began"; }
kill -KILL "$pid"
wait "$pid" 2>/dev/null || true
e="$(entry "$cache")"
QUORREL_WEB_CACHE="$cache" bash "$root/web/deps" >"$tmp/4.out" 2>"$tmp/4.err" || { cat "$tmp/4.err"; fail "the run after kill -9 failed"; }
has_lib "$e" libsqlite3.a || fail "SQLite is missing after the run that followed kill -9"
ok "after kill -9 the next run waits for what the killed one left running and then succeeds"

# 3. Two runs at once on an empty cache: one builds, the other waits and takes its result.
cache="$tmp/concurrent"
QUORREL_WEB_CACHE="$cache" bash "$root/web/deps" >"$tmp/a.out" 2>"$tmp/a.err" & a=$!
QUORREL_WEB_CACHE="$cache" bash "$root/web/deps" >"$tmp/b.out" 2>"$tmp/b.err" & b=$!
wait "$a" || { cat "$tmp/a.err"; fail "the first of two runs at once failed"; }
wait "$b" || { cat "$tmp/b.err"; fail "the second of two runs at once failed"; }
[ "$(tail -1 "$tmp/a.out")" = "$(tail -1 "$tmp/b.out")" ] || fail "the two runs printed different prefixes"
builds=$(cat "$tmp/a.err" "$tmp/b.err" | grep -c 'building into' || true)
waits=$(cat "$tmp/a.err" "$tmp/b.err" | grep -c 'waiting for it' || true)
[ "$builds" -eq 1 ] && [ "$waits" -eq 1 ] || fail "expected one build and one wait, saw $builds and $waits"
e="$(entry "$cache")"
has_lib "$e" libz.a && has_lib "$e" libsqlite3.a || fail "a library is missing after two runs at once"
ok "two runs at once: one builds, the other waits and finds its libraries"
echo "deps-test: all passed"
