#!/usr/bin/env bash
# The Debian package of this build passes Debian's own checker: `cpack -G DEB` from the build
# folder, then lintian with no error and no warning; the AppStream entry validates; the package
# holds the game in /usr/games, the copyright file (MIT, naming the fonts' licence) and the
# changelog, and its description keeps within 80 columns.
# Usage: package_lintian.sh QUORREL_BINARY SOURCE_DIR
source "$(dirname "$0")/lib.sh" "$@"
build=$(dirname "$bin")
for tool in cpack lintian appstreamcli dpkg-deb; do
  command -v "$tool" >/dev/null || fail "$tool is missing (bash .ci/deps installs it)"
done

appstreamcli validate --no-net "$build/packaging/org.quorrel.quorrel.metainfo.xml" >"$dir/err" 2>&1 ||
  fail "appstreamcli does not accept the metainfo file"

(cd "$dir" && cpack -G DEB -B "$dir/out" --config "$build/CPackConfig.cmake") >"$dir/err" 2>&1 || fail "cpack failed"
deb=$(ls "$dir"/out/quorrel_*.deb 2>/dev/null | head -1)
[ -n "$deb" ] || fail "cpack wrote no package"

dpkg-deb -c "$deb" > "$dir/contents"
for f in ./usr/games/quorrel ./usr/share/doc/quorrel/copyright ./usr/share/doc/quorrel/changelog.gz \
         ./usr/share/metainfo/org.quorrel.quorrel.metainfo.xml ./usr/share/applications/quorrel.desktop \
         ./usr/share/man/man6/quorrel.6.gz; do
  grep -q " $f\$" "$dir/contents" || fail "the package has no $f"
done
dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/share/doc/quorrel/copyright > "$dir/copyright"
grep -q '^License: MIT$' "$dir/copyright" || fail "the copyright file names no MIT licence"
grep -q 'The Quorrel developers' "$dir/copyright" || fail "the copyright file names no holder"
grep -q 'DejaVu' "$dir/copyright" || fail "the copyright file says nothing of the fonts"
dpkg-deb -f "$deb" Description | awk 'length > 80 { bad = 1 } END { exit bad }' || fail "a description line is over 80 columns"

# lintian refuses to run as root without this note; the verdict is the same.
lintian --fail-on error,warning "$deb" >"$dir/err" 2>&1
status=$?
grep -E '^[EW]: ' "$dir/err" && fail "lintian reports errors or warnings"
[ "$status" -eq 0 ] || fail "lintian exited $status"
echo "package: lintian reports no error and no warning; AppStream entry valid"
