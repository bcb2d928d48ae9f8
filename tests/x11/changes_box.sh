#!/usr/bin/env bash
# F2 in the real window under the window manager: a box of its own, parented to the window,
# lists the changes not yet saved; once the box is answered the editor goes on where it was, the
# change still unsaved, and F2 on the hidden screen is a key like any other there.
# Arguments: quartermaster, quartermaster-replay, quartermaster-demo-save.
set -u
# shellcheck source=lib.bash
source "$(dirname "$0")/lib.bash"
take_programs "$@"
needs_display_and xdotool xprop import convert compare
needs_window_manager

begin_demo_save_test before

# The main screen with the pointer on the spot that opens the hidden screen ("Secret Area!"), and
# the hidden screen it opens, as the runner draws them.
headless_frames . hidden 'wait 5' 'move 294 177' 'wait 5' 'shot spot' 'click 294 177' 'wait 5' 'shot hidden'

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
