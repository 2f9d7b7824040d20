#!/usr/bin/env bash
# The game's faces come from fontconfig: with a font configuration that knows no DejaVu at all,
# or only its regular face, the game stops at once with a clear error naming what is missing and
# the package that brings it, and draws nothing.
# Usage: fonts_missing.sh QUORREL_BINARY SOURCE_DIR
source "$(dirname "$0")/lib.sh" "$@"

start() { # start WHAT FONT_FOLDER; runs a headless start that draws under a configuration of that one folder
  mkdir -p "$dir/$1" "$2"
  printf '<?xml version="1.0"?>\n<fontconfig><dir>%s</dir><cachedir>%s/cache</cachedir></fontconfig>\n' "$2" "$dir/$1" \
    > "$dir/$1/fonts.conf"
  FONTCONFIG_FILE="$dir/$1/fonts.conf" "$bin" --headless --frames 1 --offline --data-dir "$dir/$1/data" \
    --screenshot "$dir/$1/shot.png" 2>"$dir/err"
  status=$?
}

start none "$dir/empty"
[ "$status" -ne 0 ] || fail "a start without DejaVu exited 0"
grep -qF "fonts not found: fontconfig knows no DejaVu Sans nor DejaVu Sans Bold (install the package fonts-dejavu-core)" \
  "$dir/err" || fail "the error does not say which faces are missing"
[ -e "$dir/none/shot.png" ] && fail "a picture was drawn without fonts"

regular=$(fc-match -f '%{file}' 'DejaVu Sans:style=Book')
[ -f "$regular" ] || fail "this machine has no DejaVu Sans (bash .ci/deps installs fonts-dejavu-core)"
mkdir -p "$dir/only-regular-fonts"
cp "$regular" "$dir/only-regular-fonts/"
start regular "$dir/only-regular-fonts"
[ "$status" -ne 0 ] || fail "a start without DejaVu Sans Bold exited 0"
grep -qF "fontconfig knows no DejaVu Sans Bold (install the package fonts-dejavu-core)" "$dir/err" ||
  fail "the error does not name the missing bold face"

# And the machine's own configuration finds both.
"$bin" --headless --frames 1 --offline --data-dir "$dir/own/data" --screenshot "$dir/own/shot.png" 2>"$dir/err" ||
  fail "a start with the machine's fonts failed"
[ -s "$dir/own/shot.png" ] || fail "no picture with the machine's fonts"
echo "fonts: found through fontconfig; a missing face is named with the package that brings it"
