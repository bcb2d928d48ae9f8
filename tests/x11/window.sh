#!/usr/bin/env bash
# The windowed program itself: without a display it refuses as a machine without VGA does; under
# a real X server it opens its window at three times the screen (on a desktop of 1920 × 1080),
# remembers its size and fullscreen for the next start, shows the same picture the
# headless backend draws for the same pointer position, and the window's close request (SIGTERM
# takes the same road) ends it cleanly without touching the save.
# Arguments: quartermaster, quartermaster-replay, quartermaster-demo-save.
set -u
quartermaster=$(realpath "$1")
replay=$(realpath "$2")
demo_save=$(realpath "$3")
work=$(mktemp -d)
# A state folder of its own: a window size that another run left there would change this one.
export XDG_STATE_HOME="$work/state"
pid=""
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT
failed=0
# shellcheck source=lib.bash
source "$(dirname "$0")/lib.bash"

"$demo_save" "$work/save" >/dev/null || { echo "skipped: no demo save yet"; exit 77; }
cp -r "$work/save" "$work/before"
cd "$work/save" || exit 1
# The display libraries keep a few allocations to the end of the process; they are not ours, and
# the headless suite checks our own code for leaks.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

out=$(env -u DISPLAY -u WAYLAND_DISPLAY "$quartermaster" 2>"$work/err")
status=$?
[ "$out" = "VGA not detected... exiting" ] || fail "without a display it printed '$out'"
[ "$status" = 1 ] || fail "without a display it ended with $status"
grep -q '^quartermaster: no display' "$work/err" || fail "without a display it said '$(cat "$work/err")'"

# Help and version that cannot be written are no success.
for option in --help --version; do
  "$quartermaster" "$option" >/dev/full 2>"$work/err"
  status=$?
  [ "$status" = 1 ] || fail "$option into a full disk ended with $status"
  grep -q '^quartermaster: cannot write the .*: No space left on device$' "$work/err" ||
    fail "$option into a full disk said '$(cat "$work/err")'"
done

needs_display_and xdotool xprop

await_display
"$quartermaster" >"$work/out" 2>"$work/err" &
pid=$!
window=""
for _ in $(seq 100); do
  window=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | head -n1)
  [ -n "$window" ] && break
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
if [ -z "$window" ]; then
  wait "$pid"
  status=$?
  pid=""
  # Until the main screen exists, the program ends as soon as it has started.
  [ "$status" = 0 ] && { echo "skipped: the program ended before its window could be seen"; exit 77; }
  fail "no window; status $status: $(cat "$work/err")"
  exit 1
fi
xdotool getwindowgeometry "$window" | grep -q 'Geometry: 960x600$' ||
  fail "window is $(xdotool getwindowgeometry "$window")"
# Started in the save's folder, the window is named after it.
title_is "Quartermaster — $(pwd -P)" || fail "title is $(window_title)"

# The window carries the program's icon and the class that its desktop entry names.
xprop -id "$window" WM_CLASS | grep -q '= "quartermaster", "quartermaster"$' || fail "$(xprop -id "$window" WM_CLASS)"
xprop -id "$window" _NET_WM_ICON | grep -q 'Icon (64 x 64)' || fail "the window has no icon of 64 × 64"

# The pointer at screen pixel (250, 100): the window, brought back to 320 × 200, must show what
# the headless backend shows for it, cursor and all.
if command -v import >/dev/null && command -v compare >/dev/null; then
  printf 'move 250 100\nwait 5\nshot same\nclose\n' >"$work/same.script"
  # In a copy of the save: the running program holds its own, and no second editor may open it.
  cp -r "$work/before" "$work/headless"
  (cd "$work/headless" && timeout 60 "$replay" --shots "$work/shots" "$work/same.script" >/dev/null 2>&1)
  xdotool mousemove --window "$window" 751 301
  await same_as "$work/shots/same.png" ||
    fail "the window differs from the headless frame in $(differing "$work/shots/same.png") pixels"
fi

kill -TERM "$pid"
# The close request ends the program as EXIT does when nothing is unsaved.
for _ in $(seq 100); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$pid" 2>/dev/null && { fail "a close request did not end the program"; kill -KILL "$pid"; }
wait "$pid"
status=$?
pid=""
[ "$status" = 0 ] || fail "closed, it ended with $status: $(cat "$work/err")"
[ "$(head -n1 "$work/out")" = "Loading Data Files" ] || fail "printed $(cat "$work/out")"
diff -r "$work/before" "$work/save" >/dev/null || fail "the save changed"

# Closed, it leaves its size for the next start.
settings="$XDG_STATE_HOME/quartermaster/window"
[ "$(cat "$settings" 2>/dev/null)" = "$(printf 'quartermaster window 1\nsize 960 600\nfullscreen 0')" ] ||
  fail "after the first run the window's settings are '$(cat "$settings" 2>/dev/null)'"

has_size() { xdotool getwindowgeometry "$window" | grep -q "Geometry: $1\$"; }  # WxH
start() {  # ARGUMENT...
  "$quartermaster" "$@" >/dev/null 2>"$work/err" &
  pid=$!
  window=$(window_of "$pid") || fail "no window with '$*': $(cat "$work/err")"
}
stop() {
  kill -TERM "$pid"
  wait "$pid"
  pid=""
}

# Resized by hand and then made fullscreen, it is remembered so: fullscreen, and the size it had
# in a window. (On a server without a window manager, a window asked to be fullscreen keeps its
# size, so only the settings can tell.) Started so and closed, it leaves them as they were.
start
await has_size 960x600 || fail "the window is $(xdotool getwindowgeometry "$window")"
xdotool windowsize "$window" 1000 700
await has_size 1000x700 || fail "resized, the window is $(xdotool getwindowgeometry "$window")"
sleep 0.3
xdotool key --window "$window" alt+Return
sleep 0.3
stop
remembered=$(printf 'quartermaster window 1\nsize 1000 700\nfullscreen 1')
[ "$(cat "$settings" 2>/dev/null)" = "$remembered" ] ||
  fail "left fullscreen, the window's settings are '$(cat "$settings" 2>/dev/null)'"
start
fullscreen_size=1000x700
window_manager_runs && fullscreen_size=1920x1080
await has_size "$fullscreen_size" || fail "left fullscreen, it starts at $(xdotool getwindowgeometry "$window")"
stop
[ "$(cat "$settings" 2>/dev/null)" = "$remembered" ] ||
  fail "started fullscreen and closed, the window's settings are '$(cat "$settings" 2>/dev/null)'"

# A scale given wins over what was left; a broken settings file counts as none.
start --scale 2
await has_size 640x400 || fail "at --scale 2 the window is $(xdotool getwindowgeometry "$window")"
stop
printf 'quartermaster window 1\nsize 1000 7' >"$settings"
start
await has_size 960x600 || fail "with a broken settings file the window is $(xdotool getwindowgeometry "$window")"
stop
# A size left on a larger desktop than this one gives way to the one that suits this desktop.
printf 'quartermaster window 1\nsize 2400 1500\nfullscreen 0\n' >"$settings"
start
await has_size 960x600 || fail "left larger than the desktop, the window is $(xdotool getwindowgeometry "$window")"
stop

# A scale too large for the desktop of 1920 × 1080: the largest that fits, 5, said in one line.
start --scale 8
await has_size 1600x1000 || fail "at --scale 8 the window is $(xdotool getwindowgeometry "$window")"
[ "$(cat "$work/err")" = "quartermaster: scale 8 does not fit the desktop of 1920x1080; the window opens at scale 5" ] ||
  fail "at --scale 8 it said '$(cat "$work/err")'"
stop
exit "$failed"
