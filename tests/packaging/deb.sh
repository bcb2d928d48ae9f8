#!/usr/bin/env bash
# The Debian package: made by CPack from this build, installed into a scratch root, and checked
# for the programs, their desktop entry, icon, manuals, software centres' metadata, copyright and
# changelog, for worked-out dependencies, and by lintian (no error, no warning, none of the
# hardening and stripping notes), desktop-file-validate and appstreamcli. The desktop entry must
# start the program by a path that is there, whatever the prefix, and never become the program
# that opens folders.
# Arguments: the build folder, and its build type.
set -euo pipefail
build=$1
config=${2:-}
for tool in dpkg-deb lintian desktop-file-validate appstreamcli xdg-mime; do
  command -v "$tool" >/dev/null || { echo "skipped: no $tool (scripts/install-deps installs it)"; exit 77; }
done
fail() { echo "$1"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
(cd "$build" && cpack -G DEB -B "$work/out" >/dev/null)
deb=$(ls "$work"/out/*.deb)
root="$work/root"
dpkg-deb -x "$deb" "$root"
id=org.example.quartermaster
desktop="$root/usr/share/applications/$id.desktop"
for f in usr/games/quartermaster usr/games/quartermaster-demo-save usr/share/applications/$id.desktop \
         usr/share/metainfo/$id.metainfo.xml usr/share/man/man6/quartermaster.6.gz \
         usr/share/man/man6/quartermaster-demo-save.6.gz usr/share/icons/hicolor/256x256/apps/quartermaster.png \
         usr/share/icons/hicolor/32x32/apps/quartermaster.png usr/share/doc/quartermaster/copyright \
         usr/share/doc/quartermaster/changelog.gz; do
  [ -e "$root/$f" ] || fail "missing in the package: $f"
done
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
grep -q libsdl2 <<<"$depends" || fail "the package does not depend on SDL2"
grep -q '^Maintainer: Quartermaster developers <' <(dpkg-deb -f "$deb") || fail "the maintainer is not the project"
grep -q '^License: GPL-3.0-or-later$' "$root/usr/share/doc/quartermaster/copyright" ||
  fail "the copyright file gives no licence"

"$root/usr/games/quartermaster" --version | grep -q '^quartermaster ' || fail "the program in the package does not run"
"$root/usr/games/quartermaster" --help | tail -n 1 | grep -q 'man 6 quartermaster' || fail "--help does not name the manual"
"$root/usr/games/quartermaster-demo-save" "$work/demo" >/dev/null && [ -f "$work/demo/BASE.DAT" ] ||
  fail "the demo-save maker in the package makes no save"

desktop-file-validate "$desktop"
grep -qx 'StartupWMClass=quartermaster' "$desktop" || fail "the desktop entry names no window class"
grep -q '^MimeType=' "$desktop" && fail "the desktop entry claims a kind of file: $(grep '^MimeType=' "$desktop")"
grep -q '^Exec=.*%f' "$desktop" || fail "the desktop entry takes no folder dropped on it"
# Exec's program as a path in the root it was installed into: absolute, there, and running.
exec_program() { sed -n 's/^Exec="\{0,1\}\([^" ]*\)"\{0,1\} .*/\1/p' "$1"; }
program=$(exec_program "$desktop")
[ "$program" = /usr/games/quartermaster ] || fail "the desktop entry starts '$program', not /usr/games/quartermaster"
"$root$program" --version >/dev/null || fail "the desktop entry's program does not run"

# Nothing on a desktop without a file manager makes the program the one for folders.
mkdir -p "$work/home" "$work/config" "$work/data"
default=$(env -i PATH="$PATH" HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" \
            XDG_DATA_DIRS="$root/usr/share" xdg-mime query default inode/directory)
[ -z "$default" ] || fail "xdg-mime opens folders with '$default'"

appstreamcli validate --no-net "$root/usr/share/metainfo/$id.metainfo.xml"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$root/usr/share/metainfo/$id.metainfo.xml" ||
  fail "the metadata does not name the desktop entry"

# Installed elsewhere, the entry names the program there.
DESTDIR="$work/staged" cmake --install "$build" --prefix "/opt/qm games" >/dev/null
program=$(sed -n 's/^Exec="\(.*\)" --choose %f$/\1/p' "$work/staged/opt/qm games/share/applications/$id.desktop")
[ "$program" = "/opt/qm games/games/quartermaster" ] || fail "installed under /opt/qm games, the entry starts '$program'"
[ -x "$work/staged$program" ] || fail "the entry's program is not installed at $program"

# Errors and warnings fail, and so do the notes of a program built without the distribution's
# hardening or stripped with sections left over.
lintian --fail-on error,warning --display-info "$deb" | tee "$work/lintian"
tags=(hardening-no-bindnow hardening-no-relro binary-has-unneeded-section)
# The checked functions come only with the compiler's optimisation, which a debugging build has not.
[ "$config" = Debug ] || tags+=(hardening-no-fortify-functions)
for tag in "${tags[@]}"; do
  grep -q " $tag " "$work/lintian" && fail "lintian: $tag"
done
exit 0
