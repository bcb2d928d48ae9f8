#!/usr/bin/env bash
# Ctrl+Q in the real window under the window manager, held as a hand holds it: on the main
# screen with nothing unsaved it ends the program at once; with a change unsaved it raises the
# unsaved-changes question, the frame as the headless one shows it, and NO then ends the program
# without writing. Each time the save is left as it was.
# Arguments: quartermaster, quartermaster-replay, quartermaster-demo-save.
set -u
quartermaster=$(realpath "$1")
replay=$(realpath "$2")
demo_save=$(realpath "$3")
# shellcheck source=lib.bash
source "$(dirname "$0")/lib.bash"
needs_display_and xdotool import convert compare
needs_window_manager

begin_x_test
export XDG_STATE_HOME="$work/state"
"$demo_save" "$work/save" >/dev/null || { echo "no demo save"; exit 1; }
cp -r "$work/save" "$work/before"
cd "$work/save" || exit 1

# The question as the runner draws it after the same change, the pointer where the window's is.
printf 'wait 5\nclick 294 177\nwait 2\ntype XYZZY\nwait 2\nclick 100 100\nwait 5\nkey ctrl+q\nwait 5\nshot asked\n' \
  >"$work/script"
(XDG_STATE_HOME="$work/state-headless" timeout 60 "$replay" --shots "$work/shots" "$work/script" >/dev/null \
  2>"$work/replay.err")
[ -f "$work/shots/asked.png" ] || { echo "no headless frame: $(cat "$work/replay.err")"; exit 1; }

ended() { ! kill -0 "$pid" 2>/dev/null; }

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
