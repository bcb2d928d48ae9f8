#!/usr/bin/env bash
# The Debian package: made by CPack from this build, unpacked into a temporary root, and checked
# for the program, its desktop entry, icon and manual, and for worked-out dependencies.
# Arguments: the build folder.
set -euo pipefail
build=$1
command -v dpkg-deb >/dev/null || exit 77
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
(cd "$build" && cpack -G DEB -B "$work/out" >/dev/null)
deb=$(ls "$work"/out/*.deb)
dpkg-deb -x "$deb" "$work/root"
for f in usr/bin/quartermaster usr/share/applications/quartermaster.desktop \
         usr/share/man/man6/quartermaster.6 usr/share/icons/hicolor/256x256/apps/quartermaster.png \
         usr/share/icons/hicolor/32x32/apps/quartermaster.png; do
  [ -e "$work/root/$f" ] || { echo "missing in the package: $f"; exit 1; }
done
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
grep -q libsdl2 <<<"$depends" || { echo "the package does not depend on SDL2"; exit 1; }
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$work/root/usr/share/applications/quartermaster.desktop"
fi
"$work/root/usr/bin/quartermaster" --version | grep -q '^quartermaster '
