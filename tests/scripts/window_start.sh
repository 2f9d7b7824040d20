#!/usr/bin/env bash
# The window on a virtual display (Xvfb): with no sound device the start prints one line, "no
# sound device: playing silent", and nothing of the sound library's own probing; and SIGTERM
# closes the window as a quit does (status 0, what a clean quit saves is saved).
# Usage: window_start.sh QUORREL_BINARY SOURCE_DIR
source "$(dirname "$0")/lib.sh" "$@"
xvfb=
pid=
on_exit '[ -n "$pid" ] && kill -KILL "$pid" 2>/dev/null; [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null'
command -v Xvfb >/dev/null || fail "Xvfb is missing (bash .ci/deps installs it)"
# Under the sanitizers, the X and GL libraries' own leaks at exit are not the game's.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

# Xvfb picks a free display and writes its number, so runs side by side never share one.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$dir/display" 2>/dev/null &
xvfb=$!
for _ in $(seq 50); do [ -s "$dir/display" ] && break; sleep 0.1; done
[ -s "$dir/display" ] || fail "Xvfb did not start"
export DISPLAY=":$(head -1 "$dir/display")"

# No sound device: ALSA asked for a device that does not exist, which it reports at length.
SDL_AUDIODRIVER=alsa AUDIODEV=quorrel-no-such-device \
  "$bin" --screenshot "$dir/shot.png" --data-dir "$dir/data" --offline 2>"$dir/err" >/dev/null
status=$?
[ "$status" -eq 0 ] || fail "the window run exited $status"
[ -s "$dir/shot.png" ] || fail "the window run took no screenshot"
[ "$(grep -c 'sound' "$dir/err")" -ge 1 ] || fail "nothing said about the sound"
[ "$(grep -cx 'no sound device: playing silent' "$dir/err")" -eq 1 ] || fail "not one line \"no sound device: playing silent\""
grep -qi 'alsa lib\|snd_' "$dir/err" && fail "the sound library's own messages reached standard error"

# SIGTERM closes the window like a quit: status 0, the mode menu's unsaved first-visit entry saved.
rm -rf "$dir/data"
SDL_AUDIODRIVER=dummy "$bin" --data-dir "$dir/data" --offline --scene 2 --mode Roman 2>"$dir/err" >/dev/null &
pid=$!
sleep 1.5
kill -0 "$pid" 2>/dev/null || fail "the window ended by itself"
kill -TERM "$pid"
for _ in $(seq 30); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$pid" 2>/dev/null && fail "the window ignored SIGTERM"
wait "$pid"
status=$?
pid=
[ "$status" -eq 0 ] || fail "the window exited $status on SIGTERM"
grep -q "FirstRoman	0" "$dir/data/preferences.txt" 2>/dev/null || fail "the window did not save on SIGTERM"
echo "window: one line for no sound device; SIGTERM quits and saves"
