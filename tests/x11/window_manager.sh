#!/usr/bin/env bash
# The window as a user meets it under a window manager (keys typed, not sent to the window, so
# they go where the manager put the focus):
# - it opens with the keyboard's focus, under the title it asks for, which the manager shows;
# - Alt+Enter and --fullscreen make it fill the screen, the picture whole-pixel scaled, centred
#   and framed in black; Alt+Enter again gives back the window it was, where it was;
# - a size the user drags its frame to, and fullscreen, are what it remembers at close (not the
#   size it had maximized), and the next start opens so;
# - closed by the manager (Alt+F4) with a change unsaved, it asks, as the headless close does,
#   and YES writes the change; the title shows the change's mark.
# Arguments: quartermaster, quartermaster-replay, quartermaster-demo-save.
set -u
# shellcheck source=lib.bash
source "$(dirname "$0")/lib.bash"
take_programs "$@"
needs_display_and xdotool xprop xwininfo import convert compare
needs_window_manager

begin_x_test
# A state folder of its own: a window size that another run left there would change this one.
export XDG_STATE_HOME="$work/state"

"$demo_save" "$work/original" >/dev/null || { echo "no demo save"; exit 1; }
settings="$XDG_STATE_HOME/quartermaster/window"

# Where things are on the main screen, in screen pixels.
off_grid="250 100"
inventory="250 76"
row_up="238 59"
inventory_ok="158 181"
yes="199 79"

# The main screen with the pointer off the grid; and the question that the close request asks
# after a change, answered YES.
cp -r "$work/original" "$work/headless"
printf 'wait 5\nmove %s\nwait 5\nshot main\nclick %s\nclick %s\nclick %s\nmove %s\nwait 5\nclose\nwait 5\nshot question\nclick %s\n' \
  "$off_grid" "$inventory" "$row_up" "$inventory_ok" "$off_grid" "$yes" >"$work/script"
(cd "$work/headless" && timeout 60 "$replay" --shots "$work/shots" "$work/script" >/dev/null 2>"$work/replay.err")
[ -f "$work/shots/question.png" ] || { echo "no headless frames: $(cat "$work/replay.err")"; exit 1; }

# Where the window's own pixels lie on the screen: "X Y WIDTH HEIGHT".
placed() {
  xwininfo -id "$window" | awk '/Absolute upper-left X/ { x = $4 } /Absolute upper-left Y/ { y = $4 }
    /Width:/ { w = $2 } /Height:/ { h = $2 } END { print x, y, w, h }'
}
is_placed() { [ "$(placed)" = "$1" ]; }  # "X Y WIDTH HEIGHT"
is_fullscreen() { xprop -id "$window" _NET_WM_STATE | grep -q '_NET_WM_STATE_FULLSCREEN'; }
is_maximized() { xprop -id "$window" _NET_WM_STATE | grep -q '_NET_WM_STATE_MAXIMIZED_VERT'; }
# The title the manager shows for the window.
shown_title() {
  LC_ALL=C.UTF-8 xprop -id "$window" -notype _NET_WM_VISIBLE_NAME 2>/dev/null |
    sed -n 's/^_NET_WM_VISIBLE_NAME = "\(.*\)"$/\1/p'
}
shows_title() { [ "$(shown_title)" = "$1" ]; }  # TITLE
has_focus() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$window" ]; }
remembers() {  # WIDTH HEIGHT FULLSCREEN
  [ "$(cat "$settings" 2>/dev/null)" = "$(printf 'quartermaster window 1\nsize %s %s\nfullscreen %s' "$@")" ]
}

start() {  # DIR ARGUMENT...
  local dir=$1
  shift
  await_display
  (cd "$dir" && exec "$quartermaster" "$@" >"$work/out" 2>"$work/err") &
  pid=$!
  window=$(window_of "$pid") || { fail "no window with '$*': $(cat "$work/err")"; exit 1; }
  await has_focus || fail "started with '$*', the focus is on $(xdotool getactivewindow 2>/dev/null), not the window"
}
# Waits up to ten seconds for the program to end and sets status to its exit status.
await_end() {
  await eval '! kill -0 "$pid" 2>/dev/null' || kill -KILL "$pid"
  wait "$pid"
  status=$?
  pid=""
}
close_by_manager() {
  chord alt F4
  await_end
  [ "$status" = 0 ] || fail "closed by the window manager, it ended with $status: $(cat "$work/err")"
}

# Fullscreen on the screen of 1920 × 1080: the picture at scale 5, 1600 × 1000 at (160, 40), is
# the headless frame PNG with every pixel made a square of 5, and all around it is black.
fills_screen_with() {  # PNG
  is_placed "0 0 1920 1080" && is_fullscreen || return 1
  timeout 10 import -window root "$work/screen.png" 2>/dev/null || return 1
  convert "$1" -sample 1600x1000 "$work/scaled.png" &&
    [ "$(convert "$work/screen.png" -crop 1600x1000+160+40 +repage "$work/picture.png" &&
      compare -metric AE "$work/picture.png" "$work/scaled.png" null: 2>&1)" = 0 ] &&
    [ "$(convert "$work/screen.png" -fill black -draw 'rectangle 160,40 1759,1039' -format '%[max]' info:)" = 0 ]
}
# Ten tries for a check that takes a good part of a second itself, where await's hundred would
# keep a failing test for minutes.
await_few() {
  for _ in $(seq 10); do
    "$@" && return 0
    sleep 0.2
  done
  return 1
}
# The pointer over screen pixel (X, Y) of the picture at scale 5 on the whole screen.
point_at_fullscreen() { xdotool mousemove $((160 + 5 * $1 + 2)) $((40 + 5 * $2 + 2)); }  # X Y

# --- opened, made fullscreen and given back -----------------------------------------------------
cp -r "$work/original" "$work/save"
start "$work/save"
title="Quartermaster — $work/save"
await shows_title "$title" || fail "the window manager shows the title '$(shown_title)'"
windowed_at=$(placed)
[ "${windowed_at#* * }" = "960 600" ] || fail "the window opened at $windowed_at"
chord alt Return
await is_fullscreen || fail "after Alt+Enter the window is not fullscreen: $(xprop -id "$window" _NET_WM_STATE)"
point_at_fullscreen $off_grid
await is_placed "0 0 1920 1080" && await_few fills_screen_with "$work/shots/main.png" ||
  fail "after Alt+Enter the window is at $(placed), its picture differs from the headless one scaled 5 times in $(compare -metric AE "$work/picture.png" "$work/scaled.png" null: 2>&1) pixels"
chord alt Return
await is_placed "$windowed_at" || fail "back from fullscreen the window is at $(placed), not $windowed_at"
is_fullscreen && fail "back from fullscreen the window manager still has it fullscreen"
point_at $off_grid
await same_as "$work/shots/main.png" || fail "back from fullscreen the window differs from the headless frame in $(differing "$work/shots/main.png") pixels"

# --- a size dragged to, maximized, fullscreen: the size dragged to is kept for the next start ---
# The frame's bottom right corner, taken by hand and moved in steps.
read -r x y width height <<<"$windowed_at"
xdotool mousemove $((x + width - 2)) $((y + height + 2))
sleep 0.2
xdotool mousedown 1
for _ in $(seq 8); do
  sleep 0.05
  xdotool mousemove_relative -- 17 11
done
sleep 0.2
xdotool mouseup 1
sleep 0.3
read -r x y width height <<<"$(placed)"
[ "$width x $height" = "960 x 600" ] && fail "dragging the frame's corner left the window at 960 x 600"
# A double click on the title bar, the frame's top edge, maximizes it.
title_bar=$(xprop -id "$window" _NET_FRAME_EXTENTS | sed -n 's/.* = [0-9]*, [0-9]*, \([0-9]*\), [0-9]*$/\1/p')
xdotool mousemove $((x + width / 2)) $((y - ${title_bar:-0} / 2))
for _ in 1 2; do
  sleep 0.1
  xdotool mousedown 1
  sleep 0.05
  xdotool mouseup 1
done
await is_maximized || fail "a double click on the title bar did not maximize the window"
chord alt Return
await is_fullscreen || fail "maximized, Alt+Enter did not make the window fullscreen"
close_by_manager
remembers "$width" "$height" 1 ||
  fail "dragged to $width x $height, maximized and closed fullscreen, it remembers '$(cat "$settings" 2>/dev/null)'"
start "$work/save"
await is_fullscreen && await is_placed "0 0 1920 1080" || fail "left fullscreen, it starts at $(placed), fullscreen: $(is_fullscreen && echo yes || echo no)"
chord alt Return
await eval '[ "$(placed | cut -d" " -f3-)" = "$width $height" ]' ||
  fail "left fullscreen at $width x $height, back from fullscreen it is at $(placed)"
close_by_manager
remembers "$width" "$height" 0 || fail "closed in a window, it remembers '$(cat "$settings" 2>/dev/null)'"

# --- --fullscreen, with nothing remembered ------------------------------------------------------
rm -rf "$XDG_STATE_HOME"
start "$work/save" --fullscreen
point_at_fullscreen $off_grid
await is_placed "0 0 1920 1080" && await_few fills_screen_with "$work/shots/main.png" ||
  fail "started with --fullscreen, the window is at $(placed) and its picture is not the headless one scaled 5 times, centred in black"
chord alt Return
await eval '[ "$(placed | cut -d" " -f3-)" = "960 600" ]' || fail "started with --fullscreen, back in a window it is at $(placed)"
close_by_manager

# --- closed by the manager with a change unsaved ------------------------------------------------
start "$work/save"
click_at $inventory
click_at $row_up
click_at $inventory_ok
await shows_title "$title *" || fail "with a change unsaved the window manager shows the title '$(shown_title)'"
point_at $off_grid
sleep 0.3
chord alt F4
await same_as "$work/shots/question.png" || fail "after Alt+F4 the window differs from the headless question in $(differing "$work/shots/question.png") pixels"
kill -0 "$pid" 2>/dev/null || fail "Alt+F4 ended the program with a change unsaved"
diff -r "$work/original" "$work/save" >/dev/null || fail "the files changed before the answer"
click_at $yes
await_end
[ "$status" = 0 ] || fail "YES ended the program with $status"
diff -r "$work/headless" "$work/save" >/dev/null || fail "YES did not write the change: $(diff -rq "$work/headless" "$work/save")"
exit "$failed"
