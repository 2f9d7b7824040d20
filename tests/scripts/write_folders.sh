#!/usr/bin/env bash
# Where a run writes (a script's dump, prefs and screenshot, --screenshot), folders that do not
# exist yet are made; where a file stands in the way of a folder, the run says so and exits 1.
# Usage: write_folders.sh QUORREL_BINARY SOURCE_DIR
source "$(dirname "$0")/lib.sh" "$@"

printf 'wait 0.2\ndump a/b/d.json\nprefs a/c/p.json\nscreenshot a/d/e/s.png\n' > "$dir/s.txt"
(cd "$dir" && "$bin" --headless --script s.txt --data-dir data --offline 2>"$dir/err")
status=$?
[ "$status" -eq 0 ] || fail "writing into new folders exited $status"
for f in a/b/d.json a/c/p.json a/d/e/s.png; do [ -s "$dir/$f" ] || fail "$f was not written"; done

"$bin" --headless --screenshot "$dir/x/y/shot.png" --data-dir "$dir/data" --offline 2>"$dir/err"
status=$?
[ "$status" -eq 0 ] || fail "--screenshot into a new folder exited $status"
[ -s "$dir/x/y/shot.png" ] || fail "--screenshot wrote nothing into a new folder"

# A file where a folder should be: exit 1, the line and the folder named.
touch "$dir/blocked"
printf 'dump %s/blocked/d.json\n' "$dir" > "$dir/b.txt"
"$bin" --headless --script "$dir/b.txt" --data-dir "$dir/data" --offline 2>"$dir/err"
status=$?
[ "$status" -eq 1 ] || fail "a dump under a file exited $status"
grep -q "b.txt:1: dump: cannot make the folder" "$dir/err" || fail "the blocked dump's line is not named"
"$bin" --headless --screenshot "$dir/blocked/s.png" --data-dir "$dir/data" --offline 2>"$dir/err"
status=$?
[ "$status" -eq 1 ] || fail "--screenshot under a file exited $status"
grep -q -- "--screenshot: cannot make the folder" "$dir/err" || fail "the blocked --screenshot says nothing"
echo "write folders: made where missing; a file in the way is an error"
