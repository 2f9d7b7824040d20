#!/usr/bin/env bash
# The rooms' walls: each room's library sees only its own include root and those of the rooms it
# links (cmake/Rooms.cmake), so an include against the arrows does not compile. Two things would
# reach around that: a path that climbs out of the includer's folder ("../menus/UIManager.h") or
# an absolute one, which the compiler takes relative to the file itself. None may exist; and a
# file of the rules that includes a screen's controller must fail to compile where one that
# includes a rule compiles.
# Usage: room_includes.sh QUORREL_BINARY SOURCE_DIR
source "$(dirname "$0")/lib.sh" "$@"

escapes() { # escapes FOLDER...: prints every quoted include that climbs or starts at the root
  grep -rnE --include='*.h' --include='*.cpp' --include='*.in' '^[[:space:]]*#[[:space:]]*include[[:space:]]*"(/|[^"]*\.\./)' "$@"
}

# The check itself catches both forms.
mkdir -p "$dir/probe/game"
printf '#include "../menus/UIManager.h"\n' > "$dir/probe/game/Climbs.cpp"
printf '#  include "/abs/Modes.h"\n' > "$dir/probe/game/Absolute.h"
[ "$(escapes "$dir/probe" | wc -l)" -eq 2 ] || fail "the escape check misses a climbing or absolute include"

cd "$src" || fail "no source folder"
found=$(escapes engine game history records stores audio menus lobby results play progress ads scenes app web tests bench fuzz)
[ -z "$found" ] || fail "includes that reach around the rooms' include roots:
$found"

# The walls themselves: compile two probes with the flags of a file of the rules' room.
commands=$(dirname "$bin")/compile_commands.json
[ -f "$commands" ] || { echo "no $commands: the compile check is skipped"; exit 0; }
compile=$(jq -r --arg file "$src/game/Modes.cpp" '.[] | select(.file == $file) | .command' "$commands")
[ -n "$compile" ] || fail "game/Modes.cpp is not in $commands"
read -ra words <<<"$compile"
flags=()
for w in "${words[@]:1}"; do
  case $w in -I* | -std=* | -D*) flags+=("$w") ;; esac
done
compiler=${words[0]}
[ "$compiler" = "${compiler%ccache}" ] || compiler=${words[1]}
printf '#include "game/Modes.h"\nint main() { return 0; }\n' > "$dir/down.cpp"
printf '#include "menus/UIManager.h"\nint main() { return 0; }\n' > "$dir/up.cpp"
"$compiler" "${flags[@]}" -fsyntax-only "$dir/down.cpp" 2>"$dir/err" || fail "a rule cannot include a rule"
if "$compiler" "${flags[@]}" -fsyntax-only "$dir/up.cpp" 2>"$dir/err"; then
  fail "a file of the rules compiles with an include of a screen's controller"
fi
grep -q 'menus/UIManager.h' "$dir/err" || fail "the controller's include failed for another reason"
echo "rooms hold: no include reaches around them, and one against the arrows does not compile"
