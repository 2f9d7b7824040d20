#!/usr/bin/env bash
# Pictures of the menus as a player sees them on the default phone: the main menu, its settings,
# its about card, the game selection, and a mode menu with its instructions open (they open by
# themselves on a first visit) and closed. Checks each is a full-screen PNG.
# Usage: menus_screens.sh QUORREL_BINARY SOURCE_DIR [OUTPUT_DIR]
#   With OUTPUT_DIR (e.g. SOURCE_DIR/docs) the pictures are kept there as menu-*.png.
source "$(dirname "$0")/lib.sh" "$@"
out=${3:-$dir/out}
mkdir -p "$out"

run() { # run SCRIPT_TEXT [options...]
  local script=$1; shift
  printf '%b' "$script" > "$dir/script.txt"
  "$bin" --headless --script "$dir/script.txt" "$@" 2>"$dir/err" || fail "a picture script exited $?"
}

run "wait 0.8\nscreenshot $out/menu-main.png\ntap SettingsButton\nwait 1.7\nscreenshot $out/menu-settings.png\n\
tap settingsPanel>BackButton\nwait 1.8\ntap ExtrasButton\nwait 1.7\ntap AboutButton\nwait 1.9\n\
screenshot $out/menu-about.png\n" --data-dir "$dir/main"
run "wait 1.2\nscreenshot $out/menu-select.png\n" --data-dir "$dir/select" --scene 1
run "wait 2\nscreenshot $out/menu-mode-instructions.png\ntap InstructionsClose\nwait 1.7\nscreenshot $out/menu-mode.png\n" \
    --data-dir "$dir/mode" --scene 2 --mode Infinite

for name in main settings about select mode-instructions mode; do
  png="$out/menu-$name.png"
  [ -f "$png" ] || fail "no picture of $name"
  [ "$(od -An -tx1 -N4 "$png" | tr -d ' \n')" = "89504e47" ] || fail "menu-$name.png is no PNG"
  [ "$(od -An -tx1 -j16 -N8 "$png" | tr -d ' \n')" = "0000043800000924" ] || fail "menu-$name.png is not 1080 x 2340"
done
echo "menus: six pictures of the menus"
