#!/usr/bin/env bash
# Ctrl+Q in the real window under the window manager, held as a hand holds it: on the main
# screen with nothing unsaved it ends the program at once; with a change unsaved it raises the
# unsaved-changes question, the frame as the headless one shows it, and NO then ends the program
# without writing. Each time the save is left as it was.
# Arguments: quartermaster, quartermaster-replay, quartermaster-demo-save.
set -u
# shellcheck source=lib.bash
source "$(dirname "$0")/lib.bash"
take_programs "$@"
needs_display_and xdotool import convert compare
needs_window_manager

begin_demo_save_test before

# The question as the runner draws it after the same change, the pointer where the window's is.
headless_frames . asked 'wait 5' 'click 294 177' 'wait 2' 'type XYZZY' 'wait 2' 'click 100 100' 'wait 5' \
  'key ctrl+q' 'wait 5' 'shot asked'

start_program
point_at 100 100
sleep 0.3
chord ctrl q
await ended || fail "Ctrl+Q with nothing unsaved did not end the program"
wait "$pid"
status=$?
pid=""
[ "$status" = 0 ] || fail "Ctrl+Q with nothing unsaved ended with status $status: $(cat "$work/err")"

start_program
make_unsaved_change
chord ctrl q
await same_as "$work/shots/asked.png" ||
  fail "Ctrl+Q with a change unsaved showed no question: $(differing "$work/shots/asked.png") pixels differ"
ended && fail "Ctrl+Q with a change unsaved ended the program without asking"
click_at 228 80
await ended || fail "NO on the question raised by Ctrl+Q did not end the program"
pid=""
diff -r "$work/before" "$work/save" >/dev/null || fail "the save was written"
exit "$failed"
