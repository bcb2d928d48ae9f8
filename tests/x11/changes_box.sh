#!/usr/bin/env bash
# F2 in the real window under the window manager: a box of its own, parented to the window,
# lists the changes not yet saved; once the box is answered the editor goes on where it was, the
# change still unsaved, and F2 on the hidden screen is a key like any other there.
# Arguments: quartermaster, quartermaster-replay, quartermaster-demo-save.
set -u
quartermaster=$(realpath "$1")
replay=$(realpath "$2")
demo_save=$(realpath "$3")
# shellcheck source=lib.bash
source "$(dirname "$0")/lib.bash"
needs_display_and xdotool xprop import convert compare
needs_window_manager

begin_x_test
export XDG_STATE_HOME="$work/state"
"$demo_save" "$work/save" >/dev/null || { echo "no demo save"; exit 1; }
cp -r "$work/save" "$work/before"
cd "$work/save" || exit 1

# The main screen with the pointer on the spot that opens the hidden screen ("Secret Area!"), and
# the hidden screen it opens, as the runner draws them.
printf 'wait 5\nmove 294 177\nwait 5\nshot spot\nclick 294 177\nwait 5\nshot hidden\n' >"$work/script"
(XDG_STATE_HOME="$work/state-headless" timeout 60 "$replay" --shots "$work/shots" "$work/script" >/dev/null \
  2>"$work/replay.err")
[ -f "$work/shots/hidden.png" ] || { echo "no headless frames: $(cat "$work/replay.err")"; exit 1; }

start_program
# On the hidden screen F2 is a key like any other: typed inside the key word, it breaks it, and
# no box comes. The click waits for the main screen to answer the pointer, as a hand would.
point_at 294 177
await same_as "$work/shots/spot.png" || fail "the main screen did not show the spot: $(differing "$work/shots/spot.png") pixels differ"
click_at 294 177
await same_as "$work/shots/hidden.png" || fail "the hidden screen did not open: $(differing "$work/shots/hidden.png") pixels differ"
xdotool type --delay 80 XY
xdotool key F2
xdotool type --delay 80 ZZY
sleep 1
[ -z "$(message_box "Changes not saved")" ] || fail "F2 on the hidden screen showed the box"
click_at 100 100
title_is "Quartermaster — $(pwd -P)" || fail "the word broken by F2 still changed the save: '$(window_title)'"

make_unsaved_change
xdotool key F2
if ! box=$(await_message_box "Changes not saved"); then
  fail "F2 showed no box: $(xwininfo -root -tree | grep 0x)"
else
  xprop -id "$box" WM_TRANSIENT_FOR | grep -qi "window id # $(printf '0x%x' "$window")" ||
    fail "the box is not the window's: $(xprop -id "$box" WM_TRANSIENT_FOR)"
  # Its one button is the default: Return answers it, as it does any such box.
  sleep 0.3
  xdotool key Return
  await eval '[ -z "$(message_box "Changes not saved")" ]' || fail "the box did not go when Return was pressed"
fi
title_is "Quartermaster — $(pwd -P) *" || fail "after the box the title is '$(window_title)'"
kill -KILL "$pid"
pid=""
diff -r "$work/before" "$work/save" >/dev/null || fail "the save was written"
exit "$failed"
