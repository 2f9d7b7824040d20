#!/usr/bin/env bash
# A challenge through the real executable: a finished game's share carries a link with the
# challenge; `--challenge LINK` opens that game's lobby on a fresh install, which says what is
# to beat; PLAY deals the challenger's very board; the result says how it went and its share is a
# new challenge on the same board; the history marks the game. A code that is not a challenge is
# refused with a one-line note. The table of deals is the one the browser build must deal too.
# Usage: challenge_flow.sh QUORREL_BINARY SOURCE_DIR
source "$(dirname "$0")/lib.sh" "$@"

# --- Every game's deal for the table of seeds: the native build's, kept as the fixture that the
# browser test compares the WebAssembly build's with (UPDATE_FIXTURES=1 writes it anew).
"$bin" --deal-table >"$dir/deals.txt" 2>"$dir/err" || fail "--deal-table failed"
if [ -n "${UPDATE_FIXTURES:-}" ]; then
  cp "$dir/deals.txt" "$src/tests/fixtures/deals.txt"
elif ! cmp -s "$dir/deals.txt" "$src/tests/fixtures/deals.txt"; then
  diff -u "$src/tests/fixtures/deals.txt" "$dir/deals.txt" | head -20
  fail "the deals differ from tests/fixtures/deals.txt"
fi
[ "$(wc -l <"$dir/deals.txt")" -eq 66 ] || fail "the table has not six games of eleven seeds"

# A whole game of Normal, a tap every PACE seconds, then the result screen's share.
normal_game() { # normal_game PACE OUT_PREFIX
  echo "wait 5"
  echo "dump $2-board.json"
  for i in $(seq 1 50); do printf 'tap Board>text=%02d\nwait %s\n' "$i" "$1"; done
  echo "wait 7"
  echo "dump $2-result.json"
  echo "tap ShareButton"
  echo "wait 1"
  echo "dump $2-shared.json"
}

# --- The challenger: a game of their own, shared.
normal_game 0.2 "$dir/a" >"$dir/a.txt"
"$bin" --headless --script "$dir/a.txt" --ads fail --offline --seed 11 --scene 3 --mode Normal \
  --data-dir "$dir/data-a" 2>"$dir/err" || fail "the challenger's game failed"
check_json "$dir/a-result.json" '[.objects[] | select(.name == "ChallengeCard")] | length == 0' \
  "a game of the player's own showed a challenge card"
link=$(json_value "$dir/a-shared.json" '.platform.shares[0].url')
case "$link" in https://quorrel.example.org/play/\?c=????????????????????????) ;; *) fail "the share's link is \"$link\"" ;; esac
check_json "$dir/a-shared.json" '.platform.shares[0].text | test("^Hey Guys check this out, I reached Tile 50 in [0-9]+\\.[0-9]{3} s\\. In Normal 50 Game\\. Get the game at https://store\\.example\\.org/store/apps/details\\?id=org\\.quorrel\\.game$")' \
  "the share's text is not the game's sentence word for word"

# --- The friend, on a fresh install: the link opens Normal's lobby with what is to beat.
{
  echo "wait 2"
  echo "expect ChallengeText text contains \"A FRIEND'S CHALLENGE\""
  echo "expect ChallengeText text contains \"TO BEAT: \""
  echo "dump $dir/b-lobby.json"
  echo "tap InstructionsClose"
  echo "wait 2"
  echo "tap PlayButtonObject"
  echo "wait 0.5"
  normal_game 0.3 "$dir/b"
} >"$dir/b.txt"
"$bin" --headless --script "$dir/b.txt" --ads fail --offline --challenge "$link" \
  --data-dir "$dir/data-b" 2>"$dir/err" || fail "the friend's game failed"
check_json "$dir/b-lobby.json" '.scene.name == "ModeMenu" and .stores.Modes.Mode == "Normal"' \
  "the challenge did not open Normal's lobby"
[ "$(json_value "$dir/b-board.json" '.stores.GameManager.first25 | map(tostring) | join(" ")')" = \
  "$(json_value "$dir/a-board.json" '.stores.GameManager.first25 | map(tostring) | join(" ")')" ] ||
  fail "the challenge dealt another board"
[ "$(json_value "$dir/b-board.json" '.stores.GameManager.next25 | map(tostring) | join(" ")')" = \
  "$(json_value "$dir/a-board.json" '.stores.GameManager.next25 | map(tostring) | join(" ")')" ] ||
  fail "the challenge queued other numbers"
check_json "$dir/b-result.json" '[.objects[] | select(.name == "ChallengeResult")][0].text | test("^CHALLENGE LOST\n[0-9]+\\.[0-9]{3} s SLOWER$")' \
  "the slower game's result does not say it lost by so much"
again=$(json_value "$dir/b-shared.json" '.platform.shares[0].url')
case "$again" in https://quorrel.example.org/play/\?c=????????????????????????) ;; *) fail "the second share's link is \"$again\"" ;; esac
[ "$again" != "$link" ] || fail "the second share did not carry the new result"

# Its share opens the same board again, with the new result to beat.
printf 'wait 2\ntap InstructionsClose\nwait 2\ntap PlayButtonObject\nwait 5.5\ndump %s\n' "$dir/c-board.json" >"$dir/c.txt"
"$bin" --headless --script "$dir/c.txt" --ads fail --offline --challenge "$again" --data-dir "$dir/data-c" \
  2>"$dir/err" || fail "the second challenge's game failed"
[ "$(json_value "$dir/c-board.json" '.stores.GameManager.first25 | map(tostring) | join(" ")')" = \
  "$(json_value "$dir/a-board.json" '.stores.GameManager.first25 | map(tostring) | join(" ")')" ] ||
  fail "a challenge made from a challenge dealt another board"

# The history marks the friend's game as a challenge, the challenger's as none.
"$bin" --export-history "$dir/a.csv" --data-dir "$dir/data-a" 2>"$dir/err" || fail "export a"
"$bin" --export-history "$dir/b.csv" --data-dir "$dir/data-b" 2>"$dir/err" || fail "export b"
[ "$(head -1 "$dir/b.csv" | tr -d '\r' | awk -F, '{print $NF}')" = challenge ] || fail "the export has no challenge column"
[ "$(sed -n 2p "$dir/a.csv" | tr -d '\r' | awk -F, '{print $NF}')" = 0 ] || fail "the challenger's game is marked a challenge"
[ "$(sed -n 2p "$dir/b.csv" | tr -d '\r' | awk -F, '{print $NF}')" = 1 ] || fail "the friend's game is not marked a challenge"

# --- Codes that are no challenge: one line, status 2, nothing run.
for bad in "" "hello" "https://quorrel.example.org/play/?c=ARAAAAAAAAAABQAyAABbocrh" "AhAAAAAAAAAABQAyAABbocrg"; do
  "$bin" --headless --challenge "$bad" --data-dir "$dir/data-bad" >"$dir/out" 2>"$dir/err"
  status=$?
  [ "$status" -eq 2 ] || fail "--challenge \"$bad\" exited $status"
  [ "$(wc -l <"$dir/err")" -eq 1 ] && grep -q '^quorrel: --challenge: This challenge ' "$dir/err" ||
    fail "--challenge \"$bad\" did not say why in one line"
done
[ ! -e "$dir/data-bad" ] || fail "a refused challenge still started the game"
exit 0
