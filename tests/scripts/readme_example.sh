#!/usr/bin/env bash
# The README's scenario example, taken from README.md itself and run exactly as printed: the
# script block (its first line names the file) is written out, and the command block after it
# runs with this build's quorrel first on PATH, in a fresh folder. It must exit 0 and leave the
# dump and the screenshot it names.
# Usage: readme_example.sh QUORREL_BINARY SOURCE_DIR
source "$(dirname "$0")/lib.sh" "$@"
export LC_ALL=C.UTF-8

# The fenced blocks of the README, in order: the script is the block that starts "# NAME.txt:",
# the command is the first block after it whose line starts with "quorrel ".
awk -v dir="$dir" '
  /^```/ { if (inside) { inside = 0; if (kind == "script") close(file); kind = ""; next } inside = 1; first = 1; next }
  inside && first {
    first = 0
    if (!done && match($0, /^# [A-Za-z0-9_.-]+\.txt:/)) { name = substr($0, 3, RLENGTH - 3); file = dir "/" name; kind = "script"; done = 1; print name > (dir "/name") }
    else if (done && !cmd && /^quorrel /) { print > (dir "/command"); cmd = 1; next }
  }
  inside && kind == "script" { print > file }
' "$src/README.md"
[ -s "$dir/name" ] || fail "README.md has no scenario example (a block starting \"# NAME.txt:\")"
[ -s "$dir/command" ] || fail "README.md has no command that runs the example"
name=$(cat "$dir/name")
grep -q -- "--script $name" "$dir/command" || fail "the README's command does not run $name"

mkdir -p "$dir/bin"
ln -s "$(cd "$(dirname "$bin")" && pwd)/$(basename "$bin")" "$dir/bin/quorrel"
mkdir "$dir/run"
mv "$dir/$name" "$dir/run/$name"
(cd "$dir/run" && PATH="$dir/bin:$PATH" bash -e "$dir/command") >"$dir/stdout" 2>"$dir/err"
status=$?
[ "$status" -eq 0 ] || fail "the README's example exited $status: $(cat "$dir/command")"
# Whatever the example says it writes is there.
for f in $(grep -oE '^(dump|screenshot|prefs) [^ ]+' "$dir/run/$name" | cut -d' ' -f2); do
  [ -s "$dir/run/$f" ] || fail "the example did not write $f"
done
echo "README example: $name ran as printed, exit 0"
