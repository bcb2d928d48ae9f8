#!/usr/bin/env bash
# What the user must see, in a real window started with no terminal on stderr: a SAVE that could
# keep no backup says so in a message box over the window, parented to it; once the box is
# answered the window goes on, its SAVE made.
# Arguments: quartermaster, quartermaster-replay, quartermaster-demo-save.
set -u
# shellcheck source=lib.bash
source "$(dirname "$0")/lib.bash"
take_programs "$@"
needs_display_and xdotool xprop

begin_demo_save_test
# A file where the backups' folder would be: no backup can be kept.
mkdir -p "$XDG_STATE_HOME/quartermaster"
echo "in the way" >"$XDG_STATE_HOME/quartermaster/backups"

start_program --scale 3
# The key word on the hidden screen, then SAVE.
make_unsaved_change
click_at 280 140

if ! box=$(await_message_box); then
  fail "no message box came: $(xwininfo -root -tree | grep 0x)"
else
  xprop -id "$box" WM_TRANSIENT_FOR | grep -qi "window id # $(printf '0x%x' "$window")" ||
    fail "the box is not the window's: $(xprop -id "$box" WM_TRANSIENT_FOR)"
  grep -q '^quartermaster: no backup was kept: ' "$work/err" || fail "stderr says '$(cat "$work/err")'"
  answer_message_box || fail "the box did not go when its button was pressed"
fi
# The SAVE went ahead: the mark is gone, and the note says what it lost.
title_is_saved "Quartermaster — $(pwd -P)" "no backup was kept" || fail "after the box the title is '$(window_title)'"
kill -KILL "$pid"
pid=""
exit "$failed"
