#!/usr/bin/env bash
# Undo and redo in the real window under the window manager, the keys held as a hand holds them:
# Ctrl+Z takes a change made on the funding screen back, Ctrl+Y and Ctrl+Shift+Z (Shift held
# down with Ctrl) make it again; each time the window shows what the headless runner shows after
# the same keys, the title says what was undone, and the save written at the end holds what the
# runner's does.
# Arguments: quartermaster, quartermaster-replay, quartermaster-demo-save.
set -u
# shellcheck source=lib.bash
source "$(dirname "$0")/lib.bash"
take_programs "$@"
needs_display_and xdotool import convert compare
needs_window_manager

begin_demo_save_test headless

# The same steps on the runner: a click on the first country's Funding up arrow, then the keys.
headless_frames "$work/headless" undone 'wait 5' 'click 250 128' 'wait 5' 'click 122 44' 'wait 3' 'shot changed' \
  'key ctrl+z' 'wait 3' 'shot undone' 'key ctrl+y' 'wait 3' 'key ctrl+z' 'wait 3' 'key ctrl+shift+z' 'wait 3' \
  'click 150 175' 'wait 3' 'click 280 140' 'wait 3' 'click 200 140' 'wait 3'

start_program
click_at 250 128
sleep 0.3
click_at 122 44
await same_as "$work/shots/changed.png" || fail "the change differs from the headless one in $(differing "$work/shots/changed.png") pixels"
chord ctrl z
await same_as "$work/shots/undone.png" || fail "Ctrl+Z did not show the figure as it was: $(differing "$work/shots/undone.png") pixels differ"
title=$(window_title)
case $title in
  "Quartermaster — $(pwd -P) (undone: Funding of country 1, "*" → "*") *") ;;
  *) fail "the title after Ctrl+Z is '$title'" ;;
esac
chord ctrl y
await same_as "$work/shots/changed.png" || fail "Ctrl+Y did not make the change again"
chord ctrl z
await same_as "$work/shots/undone.png" || fail "a second Ctrl+Z did not take it back"
chord ctrl shift z
await same_as "$work/shots/changed.png" || fail "Ctrl+Shift+Z did not make the change again"
click_at 150 175
sleep 0.3
click_at 280 140
sleep 0.3
click_at 200 140
await ended || fail "EXIT did not end the program"
pid=""
diff -r "$work/headless" "$work/save" >/dev/null || fail "the save written differs from the runner's"
exit "$failed"
