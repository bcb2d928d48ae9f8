#!/usr/bin/env bash
# The save chooser in the real window: a save clicked there opens the main screen with the
# cursor where the desktop's pointer stands (the driver's reset between the two screens moves
# no pointer), the window showing the same frame as the headless one with the pointer there.
# Arguments: quartermaster, quartermaster-replay, quartermaster-demo-save.
set -u
quartermaster=$(realpath "$1")
replay=$(realpath "$2")
demo_save=$(realpath "$3")
# shellcheck source=lib.bash
source "$(dirname "$0")/lib.bash"
needs_display_and xdotool import convert compare

begin_x_test

"$demo_save" "$work/home/demo" >/dev/null || { echo "no demo save"; exit 1; }
export HOME="$work/home"

# The first folder of the browser, the demo save, clicked.
click_chooser_as_headless 250 53 ||
  fail "the main screen after the chooser differs from the headless one in $(differing "$work/shots/main.png") pixels"
exit "$failed"
