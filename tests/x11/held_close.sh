#!/usr/bin/env bash
# A close of the real window while an arrow is still held, as a hand does it: the left button
# pressed on the funding screen's first up arrow and held through many steps, then the window
# manager's close (Alt+F4) or the close key (Ctrl+Q) while the button is still down. The steps
# are changes not yet saved from the first one on: the title marks them while the arrow is held,
# the program runs on, and once the button is let go the unsaved-changes question takes the
# answer, NO ending the program without writing and YES writing the steps.
# Arguments: quartermaster, quartermaster-replay, quartermaster-demo-save.
set -u
# shellcheck source=lib.bash
source "$(dirname "$0")/lib.bash"
take_programs "$@"
needs_display_and xdotool xprop
needs_window_manager

begin_demo_save_test before
yes="199 79"
no="228 80"

# The first country's up arrow held for about a second and a half, the close made while it is
# down, the button let go, and the question answered; the program is then to end with status 0.
hold_close_answer() {  # ANSWER KEY...
  local answer=$1 status
  shift
  start_program
  click_at 250 128
  sleep 0.3
  point_at 122 44
  sleep 0.1
  xdotool mousedown 1
  sleep 1.5
  title_is "Quartermaster — $(pwd -P) *" || fail "with the arrow held the title is '$(window_title)'"
  chord "$@"
  sleep 1
  ended && fail "$* with the arrow held ended the program"
  xdotool mouseup 1
  sleep 1
  ended && fail "$* with the arrow held ended the program once the button was let go, without asking"
  diff -r "$work/before" "$work/save" >/dev/null || fail "$*: the save was written before the answer"
  click_at $answer
  await ended || fail "$*: the question took no answer"
  wait "$pid"
  status=$?
  pid=""
  [ "$status" = 0 ] || fail "$*: the answer ended the program with $status: $(cat "$work/err")"
}

hold_close_answer "$no" alt F4
diff -r "$work/before" "$work/save" >/dev/null || fail "NO after Alt+F4 wrote the save"
hold_close_answer "$no" ctrl q
diff -r "$work/before" "$work/save" >/dev/null || fail "NO after Ctrl+Q wrote the save"
hold_close_answer "$yes" alt F4
diff -r "$work/before" "$work/save" >/dev/null && fail "YES after Alt+F4 wrote none of the steps"
exit "$failed"
