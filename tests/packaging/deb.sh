#!/usr/bin/env bash
# The Debian package: made by CPack from this build, unpacked into a temporary root, and checked
# for the program, its desktop entry, icon, manual, copyright and changelog, for worked-out
# dependencies, and by lintian, which must find no error and no warning.
# Arguments: the build folder.
set -euo pipefail
build=$1
command -v dpkg-deb >/dev/null || exit 77
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
(cd "$build" && cpack -G DEB -B "$work/out" >/dev/null)
deb=$(ls "$work"/out/*.deb)
dpkg-deb -x "$deb" "$work/root"
for f in usr/games/quartermaster usr/share/applications/quartermaster.desktop \
         usr/share/man/man6/quartermaster.6.gz usr/share/icons/hicolor/256x256/apps/quartermaster.png \
         usr/share/icons/hicolor/32x32/apps/quartermaster.png usr/share/doc/quartermaster/copyright \
         usr/share/doc/quartermaster/changelog.gz; do
  [ -e "$work/root/$f" ] || { echo "missing in the package: $f"; exit 1; }
done
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
grep -q libsdl2 <<<"$depends" || { echo "the package does not depend on SDL2"; exit 1; }
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$work/root/usr/share/applications/quartermaster.desktop"
fi
"$work/root/usr/games/quartermaster" --version | grep -q '^quartermaster '
desktop="$work/root/usr/share/applications/quartermaster.desktop"
grep -qx 'StartupWMClass=quartermaster' "$desktop" || { echo "the desktop entry names no window class"; exit 1; }
grep -qx 'MimeType=inode/directory;' "$desktop" || { echo "the desktop entry does not open folders"; exit 1; }
if command -v lintian >/dev/null; then
  # Errors and warnings fail; what lintian only notes does not.
  lintian --fail-on error,warning "$deb"
else
  echo "no lintian: the package's policy check is left out"
fi
