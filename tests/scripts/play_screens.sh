#!/usr/bin/env bash
# Pictures of the play screen through the real executable: mid-game, in focus mode, paused, and a
# Roman board, each a whole virtual screen as a PNG. With QUORREL_UPDATE_DOCS=1 they replace the
# pictures in docs/ (docs/play-*.png).
# Usage: play_screens.sh QUORREL_BINARY SOURCE_DIR
source "$(dirname "$0")/lib.sh" "$@"

shoot() { # shoot MODE SCRIPT_TEXT
  printf '%b' "$2" > "$dir/script.txt"
  rm -rf "$dir/data"
  "$bin" --headless --script "$dir/script.txt" --scene 3 --mode "$1" --seed 3 --data-dir "$dir/data" 2>"$dir/err" \
    || fail "the $1 script exited $?"
}

# The PNG signature, then the header chunk's width and height (big-endian) at bytes 16 to 23.
check_png() { # check_png FILE
  [ -s "$1" ] || fail "$1 was not written"
  [ "$(od -An -tx1 -N8 "$1" | tr -d ' \n')" = "89504e470d0a1a0a" ] || fail "$1 is not a PNG"
  local size
  size=$(od -An -tu1 -j16 -N8 "$1" | awk '{print $3*256+$4 "x" $7*256+$8}')
  [ "$size" = "1080x2340" ] || fail "$1 is $size, not the whole 1080x2340 screen"
}

start="frames 1\nwait 4.5\ntap Board>text=01\ntap Board>text=02\ntap Board>text=03\ntap Board>text=04\nwait 1.5\n"
shoot Normal "${start}screenshot $dir/play-midgame.png\ntap FocusButton\nwait 0.5\nscreenshot $dir/play-focus.png\ntap FocusButton\nwait 0.5\ntap PauseButtonObject\nwait 0.5\nscreenshot $dir/play-paused.png\n"
shoot Roman "frames 1\nwait 4.5\ntap Board>text=I\ntap Board>text=II\nwait 1\nscreenshot $dir/play-roman.png\n"

for name in play-midgame play-focus play-paused play-roman; do check_png "$dir/$name.png"; done
# Focus mode leaves only the numbers: the picture holds less than the full screen does.
[ "$(stat -c %s "$dir/play-focus.png")" -lt "$(stat -c %s "$dir/play-midgame.png")" ] ||
  fail "the focus-mode picture is not simpler than the full screen"

if [ "${QUORREL_UPDATE_DOCS:-0}" = 1 ]; then
  cp "$dir"/play-*.png "$src/docs/" || fail "cannot write to $src/docs"
  echo "updated $src/docs/play-*.png"
fi
echo "play screens drawn"
