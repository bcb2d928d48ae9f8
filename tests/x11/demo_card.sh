#!/usr/bin/env bash
# The demo card in the real window: on the chooser of a home with no save, TRY THE DEMO SAVE,
# clicked by hand, makes the demo save in the state folder and opens it, the window showing the
# same main screen as the headless run of the same click.
# Arguments: quartermaster, quartermaster-replay, quartermaster-demo-save.
set -u
# shellcheck source=lib.bash
source "$(dirname "$0")/lib.bash"
take_programs "$@"
needs_display_and xdotool xprop import convert compare

begin_x_test
mkdir -p "$work/home"
export HOME="$work/home"

# The second card, under the line that says what a save folder is.
click_chooser_as_headless 100 47 ||
  fail "the demo save's main screen differs from the headless one in $(differing "$work/shots/main.png") pixels"
title_is "Quartermaster — $work/state-window/quartermaster/demo-save" || fail "the title is '$(window_title)'"
cmp -s "$work/state-headless/quartermaster/demo-save/BASE.DAT" "$work/state-window/quartermaster/demo-save/BASE.DAT" ||
  fail "the window's demo save differs from the headless one"
exit "$failed"
